#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zorbly Chess"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorbly.ZorblyChess"));
    zorbly::Application program(zorbly::ReadStartOptions(QApplication::arguments()));
    program.start();
    return app.exec();
}
