// zorbly-feedback-viewer: the feedback page viewer, started by Zorbly Chess
// when a child first chooses FeedBack and spoken to over its standard input
// and output (see viewer_channel.h). It ends when its frame is closed or when
// the program closes its end of the pipe, as it does by ending.
//
//   zorbly-feedback-viewer [--settings FOLDER] [--documents N]
//                          [--language CODE --translations FOLDER]
#include "language/language.h"
#include "platform/ini_settings_store.h"
#include "viewer/viewer_session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The conversation gets private copies of the standard input and output:
// the web engine's own processes inherit 0, 1 and 2, and what a library
// prints must not pose as a message.
struct Pipes {
    int in = -1;
    int out = -1;
};

Pipes TakePipes() {
    Pipes pipes{fcntl(0, F_DUPFD_CLOEXEC, 3), fcntl(1, F_DUPFD_CLOEXEC, 3)};
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing >= 0) {
        dup2(nothing, 0);
        close(nothing);
    }
    dup2(2, 1);
    return pipes;
}

void WriteAll(int fd, const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // The program is gone; it no longer listens.
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

} // namespace

int main(int argc, char *argv[]) {
    const Pipes pipes = TakePipes();
    // A program that went away must not take the helper down with SIGPIPE
    // in the middle of a write; the end of its input says it all.
    std::signal(SIGPIPE, SIG_IGN);
    // Chromium will not start its sandbox as root. Only then is it switched
    // off; a child's own account keeps it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorbly.zorbly_chess"));
    // Hiding the frame is not the end; closing it is, and that is handled.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser options;
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Folder of the settings files."),
                                      QStringLiteral("folder"));
    const QCommandLineOption documents(QStringLiteral("documents"),
                                       QStringLiteral("Document windows made before."),
                                       QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Language of the texts."),
                                      QStringLiteral("code"));
    const QCommandLineOption translations(QStringLiteral("translations"),
                                          QStringLiteral("Folder of the translations."),
                                          QStringLiteral("folder"));
    options.addOptions({settings, documents, language, translations});
    options.addHelpOption();
    options.process(app);
    if (pipes.in < 0 || pipes.out < 0)
        return 2;
    if (options.isSet(language))
        zorbly::InstallLanguage(options.value(language), {options.value(translations)});

    std::unique_ptr<zorbly::IniSettingsStore> store;
    if (options.isSet(settings))
        store = std::make_unique<zorbly::IniSettingsStore>(options.value(settings));
    const int documentCount = qMax(0, options.value(documents).toInt());

    zorbly::ViewerSession session(
        store.get(), documentCount,
        [out = pipes.out](const QByteArray &line) { WriteAll(out, line); });
    QObject::connect(&session, &zorbly::ViewerSession::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    zorbly::LineSplitter splitter;
    QSocketNotifier input(pipes.in, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t got = read(pipes.in, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        for (const QByteArray &line : splitter.append(QByteArray(buffer, got)))
            if (const auto message = zorbly::DecodeViewerMessage(line))
                session.handle(*message);
    });
    return app.exec();
}
