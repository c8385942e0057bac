// The program's side of the viewer: the feedback address, and the plugin
// that brings the web engine in only when the viewer first opens. This
// program links no web engine itself, so /proc/self/maps shows when the
// engine arrives. It also prints what that costs in resident memory.
#include "platform/data_folder.h"
#include "support/fakes.h"
#include "viewer/feedback_launcher.h"
#include "web_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

#include <unistd.h>

namespace zorbly {

namespace {

// A shared library that the process has loaded appears by its path in the process's memory map, so
// searching the map for the file name tells whether the engine is in. An unreadable map also gives
// false.
bool webEngineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

// VmRSS of a process in kB; 0 when it is gone.
long residentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   5120 kB" loses its six-character label, is trimmed to "5120 kB",
    // and its first word gives 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The engine's helper processes: every process below this one.
long helpersResidentKb(qint64 parent) {
    // Each level scans the whole of /proc for processes whose parent is the given one, and adds
    // each child's own memory and that of the child's children. The memory of `parent` itself is
    // not in the sum.
    long sum = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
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
        // With the text cut after the last bracket, "42 (a b) S 7 ..." becomes "S 7 ...", so field
        // 1 is the parent, 7.
        if (fields.value(1).toLongLong() == parent)
            sum += residentKb(pid) + helpersResidentKb(pid);
    }
    return sum;
}

QMdiSubWindow* windowTitled(QWidget* frame, const QString& title) {
    for (QMdiSubWindow* child : frame->findChildren<QMdiSubWindow*>())
        if (child->windowTitle() == title)
            return child;
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order they are declared, so the test that needs a process without
// the engine must stand before the one that loads it.
class ViewerPluginTest : public QObject {
    Q_OBJECT

private slots:
    void feedbackAddress();
    // Runs before the engine is loaded, which cannot be undone.
    void withoutSharedContextsThePageOpensOutside();
    void webEngineComesWithTheFirstOpening();
};

void ViewerPluginTest::feedbackAddress() {
    MemorySettingsStore store;
    const QUrl shipped = FeedbackAddress(store);
    QCOMPARE(shipped, QUrl::fromLocalFile(DataFolder() + QStringLiteral("/feedback/index.html")));
    QVERIFY(QFileInfo(shipped.toLocalFile()).isFile());

    // A setting of blanks alone counts as none, a full address is taken as it is, and a bare path
    // becomes a file address.
    store.write("Zorbly", "Startup", "feedback", "   ");
    QCOMPARE(FeedbackAddress(store), shipped);
    store.write("Zorbly", "Startup", "feedback", "https://zorbly.example/feedback/");
    QCOMPARE(FeedbackAddress(store), QUrl(QStringLiteral("https://zorbly.example/feedback/")));
    store.write("Zorbly", "Startup", "feedback", "/srv/pages/feedback.html");
    QCOMPARE(FeedbackAddress(store), QUrl(QStringLiteral("file:///srv/pages/feedback.html")));
}

void ViewerPluginTest::withoutSharedContextsThePageOpensOutside() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    MemorySettingsStore store;
    FeedbackLauncher launcher(store);
    QList<QUrl> openedOutside;
    launcher.setExternalOpener([&](const QUrl& url) { openedOutside << url; });
    QWidget hub;
    launcher.open(&hub);
    // Put back before the first check, because a failing check returns from the function at once
    // and would leave the attribute off for the next test.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    QVERIFY(!launcher.viewer());
    QVERIFY(!webEngineLoaded());
    QCOMPARE(openedOutside, QList<QUrl>{FeedbackAddress(store)});
    QVERIFY(launcher.errorString().contains(QStringLiteral("AA_ShareOpenGLContexts")));
}

void ViewerPluginTest::webEngineComesWithTheFirstOpening() {
    QWidget hub;
    hub.resize(400, 300);
    hub.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hub));

    MemorySettingsStore store;
    FeedbackLauncher launcher(store);
    QList<QUrl> openedOutside;
    launcher.setExternalOpener([&](const QUrl& url) { openedOutside << url; });
    // These two checks come before the opening, so that the ones after it show what open() itself
    // brought in.
    QVERIFY(!webEngineLoaded());
    QVERIFY(!launcher.viewer());
    const long before = residentKb(getpid());

    launcher.open(&hub);
    QVERIFY2(launcher.viewer(), qPrintable(launcher.errorString()));
    QVERIFY(webEngineLoaded());
    QVERIFY(openedOutside.isEmpty());
    const long loaded = residentKb(getpid());

    // The shipped page, from disk.
    QWidget* frame = launcher.viewer()->frame();
    QVERIFY(frame);
    QVERIFY(QTest::qWaitFor(
        [&] { return windowTitled(frame, QStringLiteral("Tell us about Zorbly Chess")); }, 20000));
    QCOMPARE(launcher.viewer()->documentCount(), 1);
    QVERIFY(windowTitled(frame, QStringLiteral("Document 1")));
    // The title can be there before the page is fully drawn, so the last two readings wait half a
    // second more.
    QTest::qWait(500);
    const long showing = residentKb(getpid());
    const long helpers = helpersResidentKb(getpid());

    qInfo("Resident memory (VmRSS): %ld kB with a window shown; %ld kB once the viewer "
          "plugin and its engine are loaded; %ld kB with the feedback page shown, plus %ld kB "
          "in the engine's helper processes",
          before, loaded, showing, helpers);
}

} // namespace zorbly

int main(int argc, char** argv) {
    // Locals are destroyed in reverse order, so the temporary folder outlasts the application and
    // is removed after it. The environment is prepared before QApplication is built.
    QTemporaryDir home;
    zorbly::PrepareWebTestEnvironment(home);
    QApplication app(argc, argv);
    zorbly::ViewerPluginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewer_plugin_test.moc"
