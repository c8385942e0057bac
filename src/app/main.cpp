#include "app/application.h"
#include "app/command_line.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    // Answered before Qt starts, so that they need no display.
    if (const auto answer =
            zorbly::AnswerCommandLine(std::vector<std::string>(argv, argv + argc))) {
        std::fputs(answer->text.c_str(), stdout);
        return answer->exitCode;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorbly.zorbly_chess"));
    zorbly::Application program(zorbly::ReadStartOptions(QApplication::arguments()));
    program.start();
    return app.exec();
}
