// A feedback page that cannot be reached: the address in the settings store
// points at a port where nothing listens, or at a file that is not there.
// The viewer opens all the same, shows the web engine's own error page, stops
// saying "Working...", opens nothing outside, and opens again on the next
// FeedBack.
#include "../viewer/web_test_environment.h"
#include "support/fakes.h"
#include "viewer/browser_viewer.h"
#include "viewer/feedback_launcher.h"
#include "viewer/frm_browser.h"

#include <QApplication>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineView>

namespace zorbly {

namespace {

// A port on this machine where nothing listens: taken, then given back.
quint16 ClosedPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class UnreachableFeedbackTest : public QObject {
    Q_OBJECT

private slots:
    void unreachablePage_data();
    void unreachablePage();
};

void UnreachableFeedbackTest::unreachablePage_data() {
    QTest::addColumn<QString>("setting");
    const quint16 port = ClosedPort();
    QVERIFY(port != 0);
    QTest::newRow("nothing listens on the port")
        << QStringLiteral("http://127.0.0.1:%1/feedback/index.html").arg(port);
    QTest::newRow("no such file") << QStringLiteral("/nonexistent/zorbly/feedback.html");
}

void UnreachableFeedbackTest::unreachablePage() {
    QFETCH(QString, setting);
    MemorySettingsStore store;
    store.write("Zorbly", "Startup", "feedback", setting.toStdString());
    const QUrl address = FeedbackAddress(store);
    QVERIFY(address.isValid());

    BrowserViewer viewer;
    viewer.setSettingsStore(&store);
    QList<QUrl> openedOutside;
    viewer.setExternalOpener([&](const QUrl &url) { openedOutside << url; });
    QWidget hub;
    hub.resize(300, 200);
    hub.show();

    for (int opening = 1; opening <= 2; ++opening) {
        // FeedBack is chosen from the active hub; the frame's activation
        // opens a browser window on the address.
        hub.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &hub; }));
        viewer.open(address.toString(), &hub);
        QList<frmBrowser *> tried;
        QVERIFY(QTest::qWaitFor([&] {
            tried.clear();
            if (viewer.browserMain())
                for (frmBrowser *browser : viewer.browserMain()->browsers())
                    if (browser->StartingAddress == address.toString())
                        tried << browser;
            return tried.size() == opening;
        }));
        frmBrowser *browser = tried.constLast();
        // The load ends (in the engine's error page), and the busy caption
        // gives way to that page's title.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return !browser->busy() && !browser->windowTitle().isEmpty() &&
                                browser->windowTitle() != QStringLiteral("Working...");
                     },
                     20000),
                 qPrintable(browser->windowTitle()));
        QCOMPARE(browser->brwWebBrowser->url(), address);
        QVERIFY(viewer.browserMain()->isVisible());
        QVERIFY(openedOutside.isEmpty());
    }
}

} // namespace zorbly

int main(int argc, char **argv) {
    QTemporaryDir home;
    zorbly::PrepareWebTestEnvironment(home);
    QApplication app(argc, argv);
    zorbly::UnreachableFeedbackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "unreachable_feedback_test.moc"
