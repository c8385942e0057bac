#include "viewer/frm_browser_main.h"

#include "platform/services.h"
#include "settings/settings.h"
#include "viewer/frm_browser.h"
#include "viewer/frm_document.h"
#include "viewer/window_activation.h"
#include "widgets/pictures.h"
#include "widgets/screen.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWindow>

#include <cmath>

namespace zorbly {

namespace {

// The placement lives under the program's title, apart from the
// preferences.
const std::string kPlacementApp = "Zorbly Chess";
const std::string kPlacementSection = "Settings";

const QColor kDarkGreen(0, 64, 0);

// The size of a child window when it is not maximised: a workspace gives a
// new window none of its own.
constexpr QSize kChildSize = TwipsSize(4800, 3600);

// The strip along the top: the "put away" picture on dark green, against
// the left edge. A click anywhere on it, with any button, counts.
PictureBox *MakeBanner(QWidget *parent) {
    auto *banner = new PictureBox(QStringLiteral("hide"), kDarkGreen, QString(), parent);
    banner->setObjectName(QStringLiteral("picBanner"));
    banner->alignLeft(4);
    banner->setClickButtons(Qt::AllButtons);
    banner->setFixedHeight(Twips(1155));
    banner->setCursor(Qt::PointingHandCursor);
    return banner;
}

} // namespace

frmBrowserMain::frmBrowserMain(SettingsStore *store, int &DocumentCount,
                               FeedbackViewer::UrlOpener opener, QWidget *owner)
    : QMainWindow(owner, Qt::Window), m_store(store), DocumentCount(DocumentCount),
      m_opener(std::move(opener)) {
    setObjectName(QStringLiteral("frmBrowserMain"));
    setWindowTitle(tr("Zorbly Chess"));
    // The program's own picture on the frame, and on every window inside,
    // whose icon the menu bar shows while one is maximised: a window made
    // before it had a place takes the toolkit's stock logo otherwise.
    setWindowIcon(PictureIcon(QStringLiteral("icon")));
    m_profile = new QWebEngineProfile(this);
    // The feedback page learns the address its note may be mailed to before
    // its own script runs; pages from elsewhere are not told.
    const QString mail =
        m_store ? QString::fromStdString(ReadFeedbackMailSetting(*m_store)) : QString();
    QWebEngineScript mailScript;
    mailScript.setName(QStringLiteral("feedbackmail"));
    mailScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    mailScript.setWorldId(QWebEngineScript::MainWorld);
    mailScript.setRunsOnSubFrames(false);
    mailScript.setSourceCode(
        QStringLiteral("if (location.protocol === 'file:') window.zorblyFeedbackMail = %1[0];")
            .arg(
                QString::fromUtf8(QJsonDocument(QJsonArray{mail}).toJson(QJsonDocument::Compact))));
    m_profile->scripts()->insert(mailScript);

    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PictureBox *banner = MakeBanner(client);
    connect(banner, &PictureBox::clicked, this, [this] { hide(); });
    picBanner = banner;
    mdiArea = new QMdiArea(client);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    column->addWidget(picBanner);
    column->addWidget(mdiArea, 1);
    setCentralWidget(client);

    mnuBack = menuBar()->addAction(tr("&Back"));
    mnuBack->setObjectName(QStringLiteral("mnuBack"));
    connect(mnuBack, &QAction::triggered, this, [this] { close(); });

    pnlStatus = new QLabel(tr("Status"));
    pnlDate = new QLabel;
    pnlTime = new QLabel;
    statusBar()->addWidget(pnlStatus, 1);
    statusBar()->addPermanentWidget(pnlDate);
    statusBar()->addPermanentWidget(pnlTime);
    showClock();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { showClock(); });
    clock->start(1000);

    MDIForm_Load();
}

frmBrowserMain::~frmBrowserMain() {
    // The pages must go before the profile they were made with.
    delete mdiArea;
    delete m_profile;
}

void frmBrowserMain::MDIForm_Load() {
    // The size the frame is drawn at, in the middle of the screen, is what
    // it keeps when nothing has been stored.
    resize(TwipsSize(6015, 4995));
    CentreClientOnScreen(this, parentWidget() ? parentWidget()->screen()
                                              : QGuiApplication::primaryScreen());
    if (m_store) {
        const QRect now = geometry();
        auto read = [this](const char *key, int pixels) {
            const std::string text = m_store->read(kPlacementApp, kPlacementSection, key,
                                                   std::to_string(pixels * kTwipsPerPixel));
            // A hand-edited value far off any screen counts as none.
            const float twips = LenientSingle(text);
            if (!(std::fabs(twips) < 1e7f))
                return pixels;
            return static_cast<int>(std::lround(twips / kTwipsPerPixel));
        };
        const int left = read("MainLeft", now.x());
        const int top = read("MainTop", now.y());
        const int width = read("MainWidth", now.width());
        const int height = read("MainHeight", now.height());
        // A hand-edited size of nothing would leave no window to see.
        if (width > 0 && height > 0)
            setGeometry(left, top, width, height);
        else
            move(left, top);
    }
    LoadNewDoc();
}

void frmBrowserMain::savePlacement() {
    if (!m_store || isMinimized())
        return;
    // What is kept is the place the frame has when it is not maximised.
    const QRect place = (isMaximized() || isFullScreen()) ? normalGeometry() : geometry();
    auto write = [this](const char *key, int pixels) {
        m_store->write(kPlacementApp, kPlacementSection, key,
                       std::to_string(pixels * kTwipsPerPixel));
    };
    write("MainLeft", place.x());
    write("MainTop", place.y());
    write("MainWidth", place.width());
    write("MainHeight", place.height());
}

void frmBrowserMain::showClock() {
    const QLocale locale;
    pnlDate->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    pnlTime->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

void frmBrowserMain::LoadNewDoc() {
    ++DocumentCount;
    auto *document = new frmDocument(DocumentCount);
    document->setAttribute(Qt::WA_DeleteOnClose);
    mdiArea->addSubWindow(document);
    document->setWindowIcon(windowIcon());
    document->resize(kChildSize);
    document->show();
}

frmBrowser *frmBrowserMain::LoadNewBrowser() {
    auto *browser = new frmBrowser(m_storedAddress, m_profile, m_opener);
    mdiArea->addSubWindow(browser);
    browser->setWindowIcon(windowIcon());
    browser->resize(kChildSize);
    browser->showMaximized();
    browser->Form_Load();
    return browser;
}

void frmBrowserMain::showSharedBrowser() {
    if (!m_shared) {
        // The shared window is made before the address is known, as it
        // were: it opens nothing.
        m_shared = new frmBrowser(QString(), m_profile, m_opener);
        mdiArea->addSubWindow(m_shared);
        m_shared->setWindowIcon(windowIcon());
        m_shared->resize(kChildSize);
    }
    m_shared->showMaximized();
    if (isHidden()) {
        m_maximisedAsked = true;
        showMaximized();
    }
    raise();
    m_activationAsked = true;
    ActivateWindowNow(this);
}

QList<frmBrowser *> frmBrowserMain::browsers() const {
    QList<frmBrowser *> found;
    for (QMdiSubWindow *child : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *browser = qobject_cast<frmBrowser *>(child))
            found << browser;
    return found;
}

QList<frmDocument *> frmBrowserMain::documents() const {
    QList<frmDocument *> found;
    for (QMdiSubWindow *child : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *document = qobject_cast<frmDocument *>(child))
            found << document;
    return found;
}

bool frmBrowserMain::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        m_activationAsked = false;
        if (!m_isNewActivation || m_isNewActivation(this))
            LoadNewBrowser();
        break;
    case QEvent::WinIdChange:
        // The first web view makes Qt build the frame's native window anew
        // (to draw through the graphics card), and the new window knows
        // nothing of the activation asked of the old one, nor, for the
        // window manager, of being maximised.
        // The widget still counts itself maximised, so showMaximized()
        // would change nothing: the new native window is told directly.
        if (m_maximisedAsked && isVisible() && windowHandle())
            windowHandle()->setWindowStates(windowHandle()->windowStates() | Qt::WindowMaximized);
        if (m_activationAsked && isVisible())
            ActivateWindowNow(this);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void frmBrowserMain::closeEvent(QCloseEvent *event) {
    savePlacement();
    QMainWindow::closeEvent(event);
}

} // namespace zorbly
