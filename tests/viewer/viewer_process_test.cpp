// The program's side of the viewer: the feedback address, the messages it
// exchanges with the helper program, and the helper itself, which brings the
// web engine into a process of its own. This test, like the program, links no
// web engine, and /proc shows where the engine is. It also prints what the
// viewer costs in resident memory.
#include "platform/data_folder.h"
#include "support/fakes.h"
#include "viewer/feedback_launcher.h"
#include "viewer/viewer_channel.h"
#include "web_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <unistd.h>

namespace zorbly {

namespace {

bool webEngineLoaded(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

// VmRSS of a process in kB; 0 when it is gone.
long residentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// A process and every process below it.
long treeResidentKb(qint64 top) {
    long sum = residentKb(top);
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toLongLong() == top)
            sum += treeResidentKb(pid);
    }
    return sum;
}

const QString kShippedTitle = QStringLiteral("Tell us about Zorbly Chess");

} // namespace

class ViewerProcessTest : public QObject {
    Q_OBJECT

private slots:
    void feedbackAddress();
    void messagesStayOnTheirLine_data();
    void messagesStayOnTheirLine();
    void linesAcrossReads();
    void withoutTheHelperThePageOpensOutside();
    void theViewerRunsInAProcessOfItsOwn();
};

void ViewerProcessTest::feedbackAddress() {
    MemorySettingsStore store;
    const QUrl shipped = FeedbackAddress(store);
    QCOMPARE(shipped, QUrl::fromLocalFile(DataFolder() + QStringLiteral("/feedback/index.html")));
    QVERIFY(QFileInfo(shipped.toLocalFile()).isFile());

    store.write("Zorbly", "Startup", "feedback", "   ");
    QCOMPARE(FeedbackAddress(store), shipped);
    store.write("Zorbly", "Startup", "feedback", "https://zorbly.example/feedback/");
    QCOMPARE(FeedbackAddress(store), QUrl(QStringLiteral("https://zorbly.example/feedback/")));
    store.write("Zorbly", "Startup", "feedback", "/srv/pages/feedback.html");
    QCOMPARE(FeedbackAddress(store), QUrl(QStringLiteral("file:///srv/pages/feedback.html")));
}

void ViewerProcessTest::messagesStayOnTheirLine_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("text");
    QTest::newRow("no text") << QByteArray("browse") << QString();
    QTest::newRow("address") << QByteArray("open")
                             << QStringLiteral(
                                    "file:///usr/share/zorbly-chess/feedback/index.html");
    QTest::newRow("line ends and a made-up message")
        << QByteArray("page") << QStringLiteral("Hello\nclosed\r\nopen http://x/");
    QTest::newRow("blanks and percent signs") << QByteArray("page") << QStringLiteral(" 100% fun ");
    QTest::newRow("letters beyond ASCII")
        << QByteArray("page") << QStringLiteral("K\u00e4se f\u00fcr alle \U0001F9C0");
}

void ViewerProcessTest::messagesStayOnTheirLine() {
    QFETCH(QByteArray, word);
    QFETCH(QString, text);
    const QByteArray line = EncodeViewerMessage(word, text);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    QCOMPARE(line.count('\r'), 0);
    const auto message = DecodeViewerMessage(line.chopped(1));
    QVERIFY(message);
    QCOMPARE(message->word, word);
    QCOMPARE(message->text, text);
}

void ViewerProcessTest::linesAcrossReads() {
    LineSplitter lines;
    QCOMPARE(lines.append("docu"), QList<QByteArray>());
    QCOMPARE(lines.append("ments 1\npage A"), QList<QByteArray>{"documents 1"});
    QCOMPARE(lines.append("\n\nclosed\n"), (QList<QByteArray>{"page A", "", "closed"}));
    QVERIFY(!DecodeViewerMessage(""));

    // A line far too long is dropped whole, and the next one comes through.
    const QByteArray endless(LineSplitter::kMaxLine + 10, 'x');
    QCOMPARE(lines.append("page " + endless.left(40000)), QList<QByteArray>());
    QCOMPARE(lines.append(endless + "\nbrowse\n"), QList<QByteArray>{"browse"});
}

void ViewerProcessTest::withoutTheHelperThePageOpensOutside() {
    MemorySettingsStore store;
    FeedbackLauncher launcher(store);
    launcher.setHelperProgram(QStringLiteral("/nonexistent/zorbly-feedback-viewer"));
    QList<QUrl> openedOutside;
    launcher.setExternalOpener([&](const QUrl &url) { openedOutside << url; });
    QWidget hub;
    launcher.open(&hub);

    QVERIFY(!launcher.isRunning());
    QCOMPARE(openedOutside, QList<QUrl>{FeedbackAddress(store)});
    QVERIFY(launcher.errorString().contains(QStringLiteral("/nonexistent/")));
}

void ViewerProcessTest::theViewerRunsInAProcessOfItsOwn() {
    QWidget hub;
    hub.resize(400, 300);
    hub.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hub));
    const bool realDisplay = QGuiApplication::platformName() == QStringLiteral("xcb");

    QTemporaryDir settingsFolder;
    MemorySettingsStore store;
    FeedbackLauncher launcher(store);
    launcher.setSettingsFolder(settingsFolder.path());
    QList<QUrl> openedOutside;
    launcher.setExternalOpener([&](const QUrl &url) { openedOutside << url; });
    // The program's rule: only an activation coming from another window is
    // a new one.
    QWidget *lastActive = nullptr;
    QList<QWidget *> asked;
    launcher.setActivationFilter([&](QWidget *w) {
        asked << w;
        const bool isNew = w != lastActive;
        lastActive = w;
        return isNew;
    });
    const long before = residentKb(getpid());

    // The first FeedBack: the helper starts, makes document 1, and the
    // frame's activation opens the shipped page.
    launcher.open(&hub);
    QVERIFY2(launcher.isRunning(), qPrintable(launcher.errorString()));
    const qint64 helper = launcher.processId();
    QVERIFY(QTest::qWaitFor([&] { return launcher.pagesShown().contains(kShippedTitle); }, 30000));
    QCOMPARE(launcher.pagesShown().count(kShippedTitle), 1);
    QCOMPARE(launcher.documentCount(), 1);
    QCOMPARE(asked.value(0), launcher.frameStandIn());
    QVERIFY(webEngineLoaded(helper));
    QVERIFY(!webEngineLoaded(getpid()));
    QVERIFY(openedOutside.isEmpty());
    QTest::qWait(500);
    qInfo("Resident memory (VmRSS): the program's side %ld kB before and %ld kB with the "
          "viewer open; the viewer with the engine's processes %ld kB",
          before, residentKb(getpid()), treeResidentKb(helper));

    if (realDisplay) {
        // Over to the hub and back: the activation adds one more page. The
        // focus goes to the hub as a click in a window manager gives it, at
        // the server's present time, so the helper's request must be newer.
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                   QString::number(hub.winId())}) == 0);
        QVERIFY(QTest::qWaitFor([&] { return hub.isActiveWindow(); }));
        // Qt takes a moment (0.4 s) before it counts a window that lost the
        // focus as no longer active; a child's next click comes later still.
        QTest::qWait(1000);
        lastActive = &hub;
        launcher.open(&hub);
        QVERIFY(QTest::qWaitFor([&] { return launcher.pagesShown().count(kShippedTitle) == 2; },
                                30000));
        QCOMPARE(launcher.processId(), helper);
    }

    // "&Back": the helper keeps the placement and ends by itself.
    launcher.closeViewer();
    QVERIFY(QTest::qWaitFor([&] { return !launcher.isRunning(); }, 15000));
    QVERIFY2(launcher.errorString().isEmpty(), qPrintable(launcher.errorString()));
    const QSettings placement(settingsFolder.filePath(QStringLiteral("Zorbly Chess.ini")),
                              QSettings::IniFormat);
    for (const char *key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        QVERIFY2(placement.contains(QStringLiteral("Settings/") + QLatin1String(key)), key);
    QVERIFY(placement.value(QStringLiteral("Settings/MainWidth")).toInt() > 0);

    // The next FeedBack starts a new helper, which numbers its documents on.
    const int pagesBefore = launcher.pagesShown().count(kShippedTitle);
    lastActive = &hub;
    launcher.open(&hub);
    QVERIFY(launcher.isRunning());
    QVERIFY(launcher.processId() != helper);
    QVERIFY(QTest::qWaitFor(
        [&] { return launcher.pagesShown().count(kShippedTitle) == pagesBefore + 1; }, 30000));
    QCOMPARE(launcher.documentCount(), 2);

    // The program's end closes the pipe, and the helper ends with it.
    QVERIFY(launcher.end(10000));
    QVERIFY(!launcher.isRunning());
}

} // namespace zorbly

int main(int argc, char **argv) {
    QTemporaryDir home;
    zorbly::PrepareWebTestEnvironment(home);
    // The program does not share OpenGL contexts; neither does this test.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    QApplication app(argc, argv);
    zorbly::ViewerProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewer_process_test.moc"
