// The viewer's windows on the real web engine, with pages served on
// 127.0.0.1 by the test itself: what the first "&FeedBack" shows, the
// captions while loading, links that lead away, activation, the banner,
// and the placement kept in the settings store.
#include "local_http_server.h"
#include "platform/data_folder.h"
#include "support/fakes.h"
#include "viewer/browser_viewer.h"
#include "viewer/frm_document.h"
#include "viewer/kid_safe_page.h"
#include "viewer/site_policy.h"
#include "web_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineView>

namespace zorbly {

namespace {

// Each link is a different way out of the page. init() puts the other server's address in place of
// ELSEWHERE, since its port is known only once it listens. The redirect link points at the site
// itself, and only the server's answer leads away.
const QByteArray kHomePage = R"(<!DOCTYPE html>
<html><head><title>Viewer test page</title></head><body>
<a id="same" href="/second.html">on this site</a>
<a id="elsewhere" href="ELSEWHERE">another site</a>
<a id="popup" href="/second.html" target="_blank">a new window</a>
<a id="mail" href="mailto:someone@zorbly.example?subject=Hello">mail</a>
<a id="redirect" href="/away">through a redirect</a>
<a id="note" href="zorbly-note:Kept%20by%20a%20web%20page">keep a note</a>
<p id="text">Nothing but words.</p>
</body></html>)";

// A page that keeps trying to leave for another site.
const QByteArray kWanderingPage = R"(<!DOCTYPE html>
<html><head><title>Wandering page</title></head><body>
<p id="text">Nothing but words.</p>
<script>setInterval(function () { location.href = 'ELSEWHERE'; }, 100);</script>
</body></html>)";

// Both servers hand out this page, as /second.html on the home site and as /other.html on the
// other one, so the tests tell the two apart by address and request count, not by caption.
const QByteArray kSecondPage =
    "<!DOCTYPE html><html><head><title>Second page</title></head><body>two</body></html>";

// These must be the names under which the frame keeps its placement, or the values a test writes
// beforehand would go unread.
const std::string kApp = "Zorbly Chess";
const std::string kSection = "Settings";

// Asking for activation only starts it; the window system answers later. The wait gives up after
// Qt's default time and returns false, which callers turn into a failure with QVERIFY.
bool waitActive(QWidget *window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each data row of
// sameSite(), so no test sees the servers, settings, viewer or documents folder of another. The
// helpers below drive the viewer through its public windows and through scripts run in the page.
class ViewerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameSite_data();
    void sameSite();

    void firstOpenShowsTheFeedbackPage();
    void firstOpenFillsTheScreen();
    void linksKeepTheViewerOnItsSite();
    void onlyAClickTakesTheViewerOutside();
    void everyActivationOpensTheFeedbackPageAgain();
    void bannerPutsTheFrameAway();
    void placementIsKeptUnlessMinimised();
    void firstUseKeepsTheDrawnSize();
    void shippedPageMailsTheNoteToTheSetAddress();
    void shippedPageWithoutAnAddressKeepsTheNoteInDocuments();

private:
    void openViewer();
    frmBrowser *waitForPage(const QString &title);
    QString runScript(frmBrowser *browser, const QString &script);
    void clickElement(frmBrowser *browser, const QString &id);
    frmBrowser *openShippedPage();
    void fillInTheForm(frmBrowser *browser);
    // Ask for the frame afresh after closing and opening: a closed frame is destroyed and the next
    // opening makes another. It can be null, which waitForPage() allows for.
    frmBrowserMain *frame() const { return m_viewer->browserMain(); }

    LocalHttpServer *m_site = nullptr;
    LocalHttpServer *m_otherSite = nullptr;
    MemorySettingsStore *m_store = nullptr;
    BrowserViewer *m_viewer = nullptr;
    QWidget *m_hub = nullptr;
    QList<QUrl> m_openedOutside;
    // The user's documents folder while a test runs.
    QTemporaryDir *m_documents = nullptr;
};

void ViewerTest::init() {
    m_site = new LocalHttpServer;
    m_otherSite = new LocalHttpServer;
    QVERIFY(m_site->isListening() && m_otherSite->isListening());
    m_otherSite->addPage(QStringLiteral("/other.html"), kSecondPage);
    QByteArray home = kHomePage;
    home.replace("ELSEWHERE", m_otherSite->url(QStringLiteral("/other.html")).toEncoded());
    m_site->addPage(QStringLiteral("/index.html"), home);
    QByteArray wandering = kWanderingPage;
    wandering.replace("ELSEWHERE", m_otherSite->url(QStringLiteral("/other.html")).toEncoded());
    m_site->addPage(QStringLiteral("/wander.html"), wandering);
    m_site->addPage(QStringLiteral("/second.html"), kSecondPage);
    m_site->addRedirect(QStringLiteral("/away"), m_otherSite->url(QStringLiteral("/other.html")));

    // Where the desktop says the user's documents go.
    m_documents = new QTemporaryDir;
    QVERIFY(m_documents->isValid());
    // On Linux, Qt looks up the documents folder in this file under XDG_CONFIG_HOME. It is
    // truncated and written anew for each test, so that it names the folder just made and not the
    // one a previous test has deleted.
    QFile userDirs(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(userDirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + m_documents->path().toLocal8Bit() + "\"\n");
    userDirs.close();

    m_store = new MemorySettingsStore;
    m_viewer = new BrowserViewer;
    // The store and the opener are set before anything is opened, so the first frame already reads
    // its placement from memory, and addresses that leave the viewer land in a list instead of on
    // the desktop.
    m_viewer->setSettingsStore(m_store);
    m_openedOutside.clear();
    m_viewer->setExternalOpener([this](const QUrl &url) { m_openedOutside << url; });
    m_hub = new QWidget;
    m_hub->setWindowTitle(QStringLiteral("hub"));
    m_hub->resize(300, 200);
    m_hub->show();
    // The hub has to be the active window first, so that showing the frame is a real change of
    // activation; the feedback page is opened by that change.
    QVERIFY(waitActive(m_hub));
}

void ViewerTest::cleanup() {
    // The viewer goes first: it has been given the store, and its frame is a child of the hub.
    // Deleting the hub before it would take the frame away while the viewer still exists.
    delete m_viewer;
    delete m_hub;
    delete m_store;
    delete m_site;
    delete m_otherSite;
    delete m_documents;
}

// Returns without waiting for the page, so a test follows it with waitForPage() or a wait of its
// own.
void ViewerTest::openViewer() {
    m_viewer->open(m_site->url(QStringLiteral("/index.html")).toString(), m_hub);
}

// The browser window whose caption becomes `title`.
frmBrowser *ViewerTest::waitForPage(const QString &title) {
    frmBrowser *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            if (!frame())
                return false;
            // The search does not stop at the first match, so among several windows with the same
            // caption the last in the list wins. If none turns up within 15 seconds the result is
            // null, which callers must check.
            for (frmBrowser *browser : frame()->browsers())
                if (browser->windowTitle() == title)
                    found = browser;
            return found != nullptr;
        },
        15000);
    return found;
}

QString ViewerTest::runScript(frmBrowser *browser, const QString &script) {
    QString result;
    bool done = false;
    // The engine runs the script in another process and calls back later, so the event loop has to
    // turn until the answer is in. The result is an empty string when the script fails or gives no
    // value.
    browser->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    return result;
}

// A real mouse click, so that the page sees a user's gesture: without one
// the engine launches no mail program and opens no window.
void ViewerTest::clickElement(frmBrowser *browser, const QString &id) {
    // The script scrolls the element into view before measuring, because the box is relative to
    // the visible part of the page. A box at 8, 20 that is 100 wide and 18 high gives "58,29",
    // which is split and rounded to the point (58, 29).
    const QStringList box =
        runScript(browser, QStringLiteral("(function () {"
                                          "  const e = document.getElementById('%1');"
                                          "  e.scrollIntoView({block: 'center'});"
                                          "  const r = e.getBoundingClientRect();"
                                          "  return [r.x + r.width / 2, r.y + r.height / 2].join();"
                                          "})()")
                               .arg(id))
            .split(QLatin1Char(','));
    // With no such element the script throws and the answer is empty. Splitting an empty string
    // gives one part, not two, so the check fails and names the id.
    QVERIFY2(box.size() == 2, qPrintable(id));
    const QPoint centre(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    // The web view hands its input to an inner widget, its focus proxy. A click sent to the view
    // itself would not reach the page.
    QWidget *input = browser->brwWebBrowser->focusProxy();
    QVERIFY(input);
    QTest::mouseClick(input, Qt::LeftButton, {}, centre);
}

void ViewerTest::sameSite_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("same");

    const QString web = QStringLiteral("https://zorbly.example/feedback/index.html");
    // For web addresses the scheme, the whole host and the port must agree, while the path does
    // not matter. Capitals in the host make no difference, and port 443 written out equals the
    // https default.
    QTest::newRow("same page") << web << web << true;
    QTest::newRow("other path, same host") << web << "https://zorbly.example/about" << true;
    QTest::newRow("host in capitals") << web << "https://ZORBLY.example/x" << true;
    QTest::newRow("explicit default port") << web << "https://zorbly.example:443/x" << true;
    QTest::newRow("other port") << web << "https://zorbly.example:8443/x" << false;
    QTest::newRow("other scheme") << web << "http://zorbly.example/x" << false;
    QTest::newRow("other host") << web << "https://example.org/" << false;
    // These two rows rule out comparing only the end or only the start of the host name.
    QTest::newRow("sub-domain") << web << "https://evil.zorbly.example/" << false;
    QTest::newRow("host as a prefix") << web << "https://zorbly.example.evil.org/" << false;
    QTest::newRow("mail") << web << "mailto:someone@zorbly.example" << false;

    // For a page on disk the site is the folder it lies in, with everything below that folder.
    const QString disk = QStringLiteral("file:///usr/share/zorbly-chess/feedback/index.html");
    QTest::newRow("file beside") << disk << "file:///usr/share/zorbly-chess/feedback/thanks.html"
                                 << true;
    QTest::newRow("file below") << disk << "file:///usr/share/zorbly-chess/feedback/img/a.svg"
                                << true;
    QTest::newRow("file above") << disk << "file:///usr/share/zorbly-chess/books/boards.txt"
                                << false;
    // The dots must be resolved before comparing: the path starts with the feedback folder but
    // ends up as /usr/share/zorbly-chess/x.html.
    QTest::newRow("climbing out") << disk << "file:///usr/share/zorbly-chess/feedback/../x.html"
                                  << false;
    // The folder must be compared with its closing slash, since "feedback2" also starts with
    // "feedback".
    QTest::newRow("folder with the same start")
        << disk << "file:///usr/share/zorbly-chess/feedback2/index.html" << false;
    QTest::newRow("web from disk") << disk << "https://zorbly.example/" << false;

    // With no home address there is no site to be on, so even a plain web address is refused.
    QTest::newRow("no home") << QString() << "https://zorbly.example/" << false;
}

void ViewerTest::sameSite() {
    QFETCH(QString, home);
    QFETCH(QString, target);
    QFETCH(bool, same);
    QCOMPARE(SameSite(QUrl(home), QUrl(target)), same);
}

void ViewerTest::firstOpenShowsTheFeedbackPage() {
    openViewer();
    QVERIFY(frame());
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QVERIFY(frame()->isMaximized());
    QVERIFY(frame()->windowTitle().startsWith(QStringLiteral("Zorbly Chess")));
    QCOMPARE(frame()->parentWidget(), m_hub);

    // The load made document 1: disabled, its text box set in by 100 twips.
    const QList<frmDocument *> documents = frame()->documents();
    QCOMPARE(documents.size(), 1);
    QCOMPARE(documents[0]->windowTitle(), QStringLiteral("Document 1"));
    QVERIFY(!documents[0]->isEnabled());
    const QRect client = documents[0]->widget()->rect();
    // At 15 twips to the pixel, 100 twips are 6.67, rounded to 7, and the 200 twips for both sides
    // are 13.33, rounded to 13. That is why the size shrinks by 13 and not by 14.
    QCOMPARE(documents[0]->rtfText->geometry(),
             QRect(7, 7, client.width() - 13, client.height() - 13));
    QVERIFY(documents[0]->rtfText->toPlainText().isEmpty());

    // The shared browser window opens nothing; the activation that follows
    // adds one that opens the page.
    QVERIFY(QTest::qWaitFor([&] { return frame()->browsers().size() == 2; }));
    // The list is in order of creation: the shared window from the load stands first, and windows
    // made by activations follow.
    frmBrowser *shared = frame()->browsers()[0];
    frmBrowser *browser = frame()->browsers()[1];
    QCOMPARE(shared, frame()->sharedBrowser());
    QVERIFY(shared->StartingAddress.isEmpty());
    QCOMPARE(browser->StartingAddress, m_site->url(QStringLiteral("/index.html")).toString());
    QVERIFY(browser->isMaximized());

    // The spy must be attached before the event loop turns again, or the "Working..." caption
    // could pass unseen. At least two changes are expected, that one and the page's own title.
    QSignalSpy captions(browser, &QWidget::windowTitleChanged);
    QCOMPARE(waitForPage(QStringLiteral("Viewer test page")), browser);
    QVERIFY(captions.size() >= 2);
    QCOMPARE(captions.first().first().toString(), QStringLiteral("Working..."));
    QVERIFY(!browser->timTimer->isActive());
    QCOMPARE(browser->brwWebBrowser->size(), browser->widget()->size());
    // One request in all shows that the shared window fetched nothing, as its empty address in the
    // next check confirms.
    QCOMPARE(m_site->requests(QStringLiteral("/index.html")), 1);
    QCOMPARE(shared->brwWebBrowser->url(), QUrl());

    QCOMPARE(frame()->picBanner->height(), 77);
    QCOMPARE(frame()->picBanner->grab().toImage().pixelColor(frame()->picBanner->width() - 2, 2),
             QColor(0, 64, 0));
    QCOMPARE(frame()->pnlStatus->text(), QStringLiteral("Status"));
    QCOMPARE(frame()->pnlDate->text(),
             QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(!frame()->pnlTime->text().isEmpty());
    QCOMPARE(frame()->menuBar()->actions().value(0), frame()->mnuBack);

    // The program's icon, not the toolkit's stock one, on the frame and on
    // the maximised window whose icon the menu bar shows.
    const QImage icon =
        QIcon(DataFolder() + QStringLiteral("/pictures/icon.svg")).pixmap(32, 32).toImage();
    // Two empty images compare equal, so without this check a missing icon file would let the
    // comparisons below pass.
    QVERIFY(!icon.isNull());
    QCOMPARE(frame()->windowIcon().pixmap(32, 32).toImage(), icon);
    QCOMPARE(browser->windowIcon().pixmap(32, 32).toImage(), icon);
    QWidget *menuIcon = frame()->menuBar()->cornerWidget(Qt::TopLeftCorner);
    QVERIFY(menuIcon && menuIcon->isVisible());
    // The icon's yellow is what the menu bar shows.
    const QImage shown = menuIcon->grab().toImage();
    bool yellow = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // A colour such as (250, 200, 40) counts as the icon's yellow. White fails on its
            // green and blue, and the grey of a menu bar on its red or its blue. One matching
            // pixel is enough.
            yellow =
                yellow || (c.red() > 230 && c.green() > 180 && c.green() < 225 && c.blue() < 80);
        }
    QVERIFY(yellow);
    QCOMPARE(frame()->mnuBack->text(), QStringLiteral("&Back"));
}

// Only a window manager maximises a window on the screen; the run under one
// sets ZORBLY_TEST_WINDOW_MANAGER.
void ViewerTest::firstOpenFillsTheScreen() {
    if (!qEnvironmentVariableIsSet("ZORBLY_TEST_WINDOW_MANAGER"))
        QSKIP("needs a window manager");
    // What maximised means here: a plain window, maximised by the manager.
    QWidget probe;
    // The probe measures the rectangle this window manager gives a maximised window, panels and
    // borders included, so the test needs no assumption about the screen. It must outgrow 300 by
    // 200 before it is measured.
    probe.resize(300, 200);
    probe.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QTRY_VERIFY_WITH_TIMEOUT(probe.width() > 300 && probe.height() > 200, 15000);
    QTest::qWait(500);
    const QRect maximised = probe.frameGeometry();
    probe.hide();

    openViewer();
    QVERIFY(waitForPage(QStringLiteral("Viewer test page")));
    // The first web view gave the frame a new native window; it is
    // maximised all the same, and stays so.
    QTRY_COMPARE_WITH_TIMEOUT(frame()->frameGeometry(), maximised, 5000);
    // A late change of the native window could still undo the size, so it is compared a second
    // time after a pause.
    QTest::qWait(1000);
    QCOMPARE(frame()->frameGeometry(), maximised);
    QVERIFY(frame()->isMaximized());
}

void ViewerTest::linksKeepTheViewerOnItsSite() {
    openViewer();
    frmBrowser *browser = waitForPage(QStringLiteral("Viewer test page"));
    QVERIFY(browser);
    const QUrl home = browser->brwWebBrowser->url();

    // Another site: handed to the desktop's browser, and the view stays.
    clickElement(browser, QStringLiteral("elsewhere"));
    QVERIFY(QTest::qWaitFor([&] { return !m_openedOutside.isEmpty(); }, 5000));
    // Comparing the whole list also catches an address that was handed out twice.
    QCOMPARE(m_openedOutside, QList<QUrl>{m_otherSite->url(QStringLiteral("/other.html"))});
    // A navigation that must not happen gives no signal to wait for, so the test allows it some
    // time and then checks that the view has not moved. The other fixed waits before such checks
    // serve the same end.
    QTest::qWait(300);
    QCOMPARE(browser->brwWebBrowser->url(), home);
    QCOMPARE(m_otherSite->allRequests(), 0);

    // Mail goes out the same way.
    m_openedOutside.clear();
    // The list is emptied before this click, because the wait below would otherwise be satisfied
    // at once by the address of the previous link.
    clickElement(browser, QStringLiteral("mail"));
    QVERIFY(QTest::qWaitFor([&] { return !m_openedOutside.isEmpty(); }, 5000));
    QCOMPARE(m_openedOutside.value(0).scheme(), QStringLiteral("mailto"));
    QCOMPARE(browser->brwWebBrowser->url(), home);

    // A web page cannot keep a note on this computer, clicked or not.
    clickElement(browser, QStringLiteral("note"));
    QTest::qWait(500);
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(browser->brwWebBrowser->url(), home);

    // A pop-up is refused and the view stays.
    clickElement(browser, QStringLiteral("popup"));
    QTest::qWait(300);
    QVERIFY(browser->page()->refusedWindows() >= 1);
    QCOMPARE(browser->brwWebBrowser->url(), home);
    // This count holds only while the link to the same page on the site has not been clicked, so
    // that step comes last.
    QCOMPARE(m_site->requests(QStringLiteral("/second.html")), 0);

    // A page of the site that redirects elsewhere gets nowhere, and nothing
    // opens outside: the child clicked a link to the site itself.
    m_openedOutside.clear();
    clickElement(browser, QStringLiteral("redirect"));
    // The request proves that the click arrived and the server offered the redirect. Without it,
    // the checks that nothing moved would also pass for a click that missed.
    QTRY_COMPARE_WITH_TIMEOUT(m_site->requests(QStringLiteral("/away")), 1, 5000);
    QTest::qWait(500);
    QCOMPARE(browser->brwWebBrowser->url(), home);
    QVERIFY(m_openedOutside.isEmpty());
    QCOMPARE(m_otherSite->allRequests(), 0);

    // A script that walks off to another site takes neither the view nor
    // the desktop's browser along: the last click has had its answer.
    runScript(browser, QStringLiteral("location.href = '%1'")
                           .arg(m_otherSite->url(QStringLiteral("/other.html")).toString()));
    QTest::qWait(500);
    QCOMPARE(browser->brwWebBrowser->url(), home);
    QCOMPARE(m_otherSite->allRequests(), 0);
    QVERIFY(m_openedOutside.isEmpty());

    // A link on the site itself is followed in the view.
    m_openedOutside.clear();
    clickElement(browser, QStringLiteral("same"));
    // The same window must carry the new caption: the link is followed in place and not in another
    // browser window.
    QVERIFY(waitForPage(QStringLiteral("Second page")) == browser);
    QCOMPARE(browser->brwWebBrowser->url(), m_site->url(QStringLiteral("/second.html")));
    QVERIFY(m_openedOutside.isEmpty());
}

void ViewerTest::onlyAClickTakesTheViewerOutside() {
    const QUrl other = m_otherSite->url(QStringLiteral("/other.html"));
    m_viewer->open(m_site->url(QStringLiteral("/wander.html")).toString(), m_hub);
    frmBrowser *browser = waitForPage(QStringLiteral("Wandering page"));
    QVERIFY(browser);
    const QUrl home = browser->brwWebBrowser->url();

    // The page re-points itself ten times a second: without a click all of
    // them are refused, silently.
    QTest::qWait(1000);
    // The page has tried about ten times by now, so an empty list is not just a matter of being
    // early.
    QVERIFY(m_openedOutside.isEmpty());
    QCOMPARE(browser->brwWebBrowser->url(), home);

    // Each click lets one of them out, however many follow.
    for (int clicks = 1; clicks <= 2; ++clicks) {
        // The click lands on plain text, not on a link: what lets the script out is the user's
        // gesture alone.
        clickElement(browser, QStringLiteral("text"));
        QVERIFY(QTest::qWaitFor([&] { return m_openedOutside.size() == clicks; }, 5000));
        QTest::qWait(1000);
        // The list is not emptied between rounds, so it holds one address after the first click
        // and two after the second. The second's pause leaves room for some ten more attempts,
        // none of which may get through.
        QCOMPARE(m_openedOutside, QList<QUrl>(clicks, other));
    }
    QCOMPARE(browser->brwWebBrowser->url(), home);
    QCOMPARE(m_otherSite->allRequests(), 0);

    // A click is good for a moment only: a script that leaves long after it
    // gets nowhere.
    QVERIFY(waitActive(m_hub));
    // Making the hub active first turns this opening into a new activation of the frame, which
    // adds a window for the new address. The wandering page's window is not closed here, so the
    // click below must not let that page out either.
    m_viewer->open(m_site->url(QStringLiteral("/index.html")).toString(), m_hub);
    frmBrowser *still = waitForPage(QStringLiteral("Viewer test page"));
    QVERIFY(still);
    m_openedOutside.clear();
    clickElement(still, QStringLiteral("text"));
    // The pause is measured from the page's own limit, with 300 ms to spare, so it keeps up if the
    // limit is changed.
    QTest::qWait(KidSafePage::kClickLifeMs + 300);
    runScript(still, QStringLiteral("location.href = '%1'").arg(other.toString()));
    QTest::qWait(500);
    QVERIFY(m_openedOutside.isEmpty());

    // The engine's own pages other than the empty one do not blank the view:
    // it goes back to the page.
    const QUrl page = still->brwWebBrowser->url();
    // The address with "#x" is there because it differs from the plain empty page by its fragment
    // alone.
    for (const char *address : {"about:version", "about:nothing", "about:blank#x"}) {
        runScript(still, QStringLiteral("location.href = '%1'").arg(QLatin1String(address)));
        // Without this pause the comparison could succeed straight away, on the address from
        // before the script took effect.
        QTest::qWait(300);
        QTRY_COMPARE_WITH_TIMEOUT(still->brwWebBrowser->url(), page, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(still->windowTitle(), QStringLiteral("Viewer test page"), 5000);
    }
}

void ViewerTest::everyActivationOpensTheFeedbackPageAgain() {
    openViewer();
    QVERIFY(waitForPage(QStringLiteral("Viewer test page")));
    QCOMPARE(frame()->browsers().size(), 2);

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(waitActive(m_hub));
        // Leaving the frame adds nothing; coming back adds one. The count goes from 2 at the start
        // to 3 after the first round and 4 after the second, with the shared window among them.
        QCOMPARE(frame()->browsers().size(), 1 + round);
        QVERIFY(waitActive(frame()));
        QCOMPARE(frame()->browsers().size(), 2 + round);
        frmBrowser *newest = frame()->browsers().last();
        QCOMPARE(newest->StartingAddress, m_site->url(QStringLiteral("/index.html")).toString());
        QCOMPARE(frame()->mdiArea->activeSubWindow(), newest);
    }
    // One request for the first opening and one for each of the two rounds: each new window loads
    // the page itself.
    QTRY_COMPARE_WITH_TIMEOUT(m_site->requests(QStringLiteral("/index.html")), 3, 15000);
    QCOMPARE(frame()->documents().size(), 1);

    // An activation the program does not count adds nothing.
    m_viewer->setActivationFilter([](QWidget *) { return false; });
    QVERIFY(waitActive(m_hub));
    QVERIFY(waitActive(frame()));
    // Still the 4 from the end of the loop.
    QCOMPARE(frame()->browsers().size(), 4);
}

void ViewerTest::bannerPutsTheFrameAway() {
    openViewer();
    QVERIFY(waitForPage(QStringLiteral("Viewer test page")));
    // Kept to compare with the frame after the next opening, which must be the same object.
    frmBrowserMain *first = frame();

    QWidget *banner = frame()->picBanner;
    QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(banner->width() / 2, 10));
    QVERIFY(frame()->isHidden());
    // The frame is hidden, not closed, so its windows stay: the shared one and the first page.
    QCOMPARE(frame()->browsers().size(), 2);

    // The next "&FeedBack" shows the same frame, whose activation adds one
    // more browser window; nothing is loaded again.
    QVERIFY(waitActive(m_hub));
    openViewer();
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QCOMPARE(frame(), first);
    // The two windows from before plus the one added by this activation.
    QVERIFY(QTest::qWaitFor([&] { return frame()->browsers().size() == 3; }));
    QVERIFY(frame()->sharedBrowser()->isVisible());
    QCOMPARE(frame()->documents().size(), 1);
    QCOMPARE(m_viewer->documentCount(), 1);
}

void ViewerTest::placementIsKeptUnlessMinimised() {
    m_store->write(kApp, kSection, "MainLeft", "1500");
    m_store->write(kApp, kSection, "MainTop", "750");
    m_store->write(kApp, kSection, "MainWidth", "9000");
    // The store holds twips, 15 to the pixel: 1500, 750, 9000 and 6000.4 become 100, 50, 600 and
    // 400. The fraction checks that a value need not be a whole number.
    m_store->write(kApp, kSection, "MainHeight", "6000.4");
    openViewer();
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QVERIFY(frame()->isMaximized());
    // The frame is maximised, so its present geometry says nothing about the stored place; the
    // normal geometry is what it returns to when restored.
    QCOMPARE(frame()->normalGeometry(), QRect(100, 50, 600, 400));

    // Closed while maximised: the place it has when restored is kept.
    frame()->showNormal();
    frame()->setGeometry(120, 60, 640, 420);
    frame()->showMaximized();
    // The frame is destroyed some time after it is closed. This pointer turns null at that moment,
    // where a plain one would be left pointing at a deleted object.
    QPointer<frmBrowserMain> closing = frame();
    closing->mnuBack->trigger();
    QVERIFY(QTest::qWaitFor([&] { return closing.isNull(); }));
    // The way back to twips: 120, 60, 640 and 420 pixels times 15 give 1800, 900, 9600 and 6300.
    QCOMPARE(m_store->read(kApp, kSection, "MainLeft", ""), std::string("1800"));
    QCOMPARE(m_store->read(kApp, kSection, "MainTop", ""), std::string("900"));
    QCOMPARE(m_store->read(kApp, kSection, "MainWidth", ""), std::string("9600"));
    QCOMPARE(m_store->read(kApp, kSection, "MainHeight", ""), std::string("6300"));

    // Loaded again: the place read back, and the documents count on.
    QVERIFY(waitActive(m_hub));
    openViewer();
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QCOMPARE(frame()->normalGeometry(), QRect(120, 60, 640, 420));
    QCOMPARE(frame()->documents().size(), 1);
    // The number carries on although the frame is new, so the count belongs to the viewer and
    // outlives its frames.
    QCOMPARE(frame()->documents()[0]->windowTitle(), QStringLiteral("Document 2"));

    // Closed while minimised: the keys keep what they had.
    frame()->showNormal();
    frame()->setGeometry(10, 10, 500, 300);
    frame()->showMinimized();
    // Counted after the frame is minimised and just before it closes, so that any write made by
    // the closing shows. Had the place been kept, the width would now read 7500 instead of 9600.
    const int writes = m_store->writes();
    closing = frame();
    closing->close();
    QVERIFY(QTest::qWaitFor([&] { return closing.isNull(); }));
    QCOMPARE(m_store->writes(), writes);
    QCOMPARE(m_store->read(kApp, kSection, "MainWidth", ""), std::string("9600"));

    QVERIFY(waitActive(m_hub));
    openViewer();
    QCOMPARE(frame()->documents()[0]->windowTitle(), QStringLiteral("Document 3"));
}

void ViewerTest::firstUseKeepsTheDrawnSize() {
    openViewer();
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    // 6015 x 4995 twips.
    QCOMPARE(frame()->normalGeometry().size(), QSize(401, 333));
    // Opening alone must store nothing; the drawn size is written when the frame closes, 401 and
    // 333 pixels becoming 6015 and 4995 again.
    QVERIFY(!m_store->contains(kApp, kSection, "MainWidth"));
    frame()->close();
    QCOMPARE(m_store->read(kApp, kSection, "MainWidth", ""), std::string("6015"));
    QCOMPARE(m_store->read(kApp, kSection, "MainHeight", ""), std::string("4995"));
}

frmBrowser *ViewerTest::openShippedPage() {
    const QUrl page = QUrl::fromLocalFile(DataFolder() + QStringLiteral("/feedback/index.html"));
    m_viewer->open(page.toString(), m_hub);
    frmBrowser *browser = waitForPage(QStringLiteral("Tell us about Zorbly Chess"));
    // The caption alone does not prove which file was loaded, so the address is checked too.
    // Callers get null for a wrong address as well as for a page that never came.
    if (browser && browser->brwWebBrowser->url() != page)
        return nullptr;
    return browser;
}

// Setting a field from a script fires no input event, so one is sent by hand for the page to
// notice the words. The text holds "&", "%", "#", "?", a line end and accented letters, which
// would be lost or misread in an address unless they are encoded.
void ViewerTest::fillInTheForm(frmBrowser *browser) {
    runScript(
        browser,
        QStringLiteral("document.getElementById('age').value = '5';"
                       "document.querySelector('input[value=\"The cheese\"]')"
                       "        .checked = true;"
                       "const words = document.getElementById('words');"
                       "words.value = 'She loved the cheese & the songs!\\n100% \u00e9t\u00e9 #1?';"
                       "words.dispatchEvent(new Event('input', {bubbles: true}));"));
}

// What the page must make of the values set by fillInTheForm(); the two have to be changed
// together.
const QString kNote =
    QStringLiteral("Age: 5\nLiked: The cheese\n\nShe loved the cheese & the songs!\n100% "
                   "\u00e9t\u00e9 #1?");

void ViewerTest::shippedPageMailsTheNoteToTheSetAddress() {
    // The blanks around the address must be gone both in the page's text and in the mail link.
    m_store->write("Zorbly", "Startup", "feedbackmail", " parents@school.test ");
    frmBrowser *browser = openShippedPage();
    QVERIFY(browser);
    QVERIFY(runScript(browser, QStringLiteral("document.getElementById('how').textContent"))
                .contains(QStringLiteral("addressed to parents@school.test")));

    fillInTheForm(browser);
    clickElement(browser, QStringLiteral("send"));
    QVERIFY(QTest::qWaitFor([&] { return !m_openedOutside.isEmpty(); }, 5000));
    const QUrl mail = m_openedOutside.value(0);
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), QStringLiteral("parents@school.test"));
    // A bare "&" in the note would end the body after "cheese ", so getting the whole text back
    // shows that the page encoded it.
    const QUrlQuery fields(mail);
    QCOMPARE(fields.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Zorbly Chess feedback"));
    QCOMPARE(fields.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), kNote);
    QTest::qWait(300);
    // A note that goes out by mail is not kept in the documents folder as well.
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files), QStringList());
}

void ViewerTest::shippedPageWithoutAnAddressKeepsTheNoteInDocuments() {
    // A note kept before is never written over.
    const QDir documents(m_documents->path());
    // This file takes the plain name, so the new note has to be stored as "Zorbly Chess feedback
    // (2).txt".
    QFile earlier(documents.filePath(QStringLiteral("Zorbly Chess feedback.txt")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier note\n");
    earlier.close();

    frmBrowser *browser = openShippedPage();
    QVERIFY(browser);
    const QUrl page = browser->brwWebBrowser->url();
    // The whole markup is searched, so an address hidden in a link's attributes would be found as
    // well as one in the text.
    QVERIFY(!runScript(browser, QStringLiteral("document.documentElement.innerHTML"))
                 .contains(QStringLiteral(".example")));
    QVERIFY(runScript(browser, QStringLiteral("document.getElementById('how').textContent"))
                .simplified()
                .contains(QStringLiteral("nothing is sent anywhere")));

    fillInTheForm(browser);
    // A script alone cannot make the program keep anything.
    runScript(browser, QStringLiteral("location.href = document.getElementById('send').href"));
    QTest::qWait(500);
    QCOMPARE(documents.entryList(QDir::Files),
             QStringList{QStringLiteral("Zorbly Chess feedback.txt")});

    clickElement(browser, QStringLiteral("send"));
    const QString kept = documents.filePath(QStringLiteral("Zorbly Chess feedback (2).txt"));
    QString said;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The answer appears in the page some time after the click, so the text is read again
            // on each turn until it is no longer empty.
            said =
                runScript(browser, QStringLiteral("document.getElementById('saved').textContent"));
            return !said.isEmpty();
        },
        5000));
    QCOMPARE(said, QStringLiteral("Your note is saved in %1. Nothing has been sent.").arg(kept));
    QFile note(kept);
    QVERIFY(note.open(QIODevice::ReadOnly));
    // The file is UTF-8 and ends with a line end that is not part of the note itself.
    QCOMPARE(QString::fromUtf8(note.readAll()), kNote + QLatin1Char('\n'));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier note\n"));
    QVERIFY(m_openedOutside.isEmpty());
    // The note leaves the page through a link, yet following it must not take the view away from
    // the form.
    QCOMPARE(browser->brwWebBrowser->url(), page);

    // An empty form keeps nothing and says so.
    runScript(browser,
              QStringLiteral("document.getElementById('feedback').reset();"
                             "document.getElementById('words')"
                             "        .dispatchEvent(new Event('input', {bubbles: true}));"));
    // The form was reset by a script, which fires no input event of its own; the one sent along
    // with it lets the page see that the words are gone.
    clickElement(browser, QStringLiteral("send"));
    QTRY_COMPARE_WITH_TIMEOUT(
        runScript(browser, QStringLiteral("document.getElementById('saved').textContent")),
        QStringLiteral("Please write something first."), 5000);
    QTest::qWait(300);
    // The earlier note and the second one, with no third file for the empty form.
    QCOMPARE(documents.entryList(QDir::Files).size(), 2);
}

} // namespace zorbly

int main(int argc, char **argv) {
    // Declared first, so that it is destroyed last: the folder must still be there while the
    // application and the web engine shut down.
    QTemporaryDir home;
    zorbly::PrepareWebTestEnvironment(home);
    QApplication app(argc, argv);
    zorbly::ViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewer_test.moc"
