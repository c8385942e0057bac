// The program exactly as src/app/main.cpp starts it, less the one attribute
// that the feedback viewer's web engine needs up front: shared OpenGL
// contexts. Qt makes the global share context as soon as the application
// object exists, which loads the OpenGL driver (with Mesa's software
// renderer, LLVM). measure.sh times both programs, to show what that costs.
// Without the attribute FeedBack opens the page in the desktop's browser.
#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zorbly Chess"));
    zorbly::Application program;
    program.start();
    return app.exec();
}
