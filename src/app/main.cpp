#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorbly.zorbly_chess"));
    zorbly::Application program(zorbly::ReadStartOptions(QApplication::arguments()));
    program.start();
    return app.exec();
}
