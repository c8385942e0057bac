#pragma once
// What every web engine test sets before its application object exists:
// throw-away home folders, Chromium without a GPU and without its own
// background traffic, and (as root only) without its sandbox, which it
// cannot start as root. Also the shared OpenGL contexts the engine needs,
// which the viewer's helper program sets up as well.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

namespace zorbly {

inline void PrepareWebTestEnvironment(const QTemporaryDir &home) {
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(name, folder.toLocal8Bit());
    }
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace zorbly
