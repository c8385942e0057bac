#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // The feedback viewer's web engine is loaded only when it is first
    // opened; it shares OpenGL contexts, which must be allowed up front.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zorbly Chess"));
    zorbly::Application program;
    program.start();
    return app.exec();
}
