#include "viewer/frm_browser.h"

#include "viewer/kid_safe_page.h"

#include <QTimer>
#include <QWebEngineView>

namespace zorbly {

frmBrowser::frmBrowser(const QString &StartingAddress, QWebEngineProfile *profile,
                       FeedbackViewer::UrlOpener opener, QWidget *parent)
    : QMdiSubWindow(parent), StartingAddress(StartingAddress) {
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    brwWebBrowser = new QWebEngineView;
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    m_page = new KidSafePage(QUrl(StartingAddress), std::move(opener), profile, brwWebBrowser);
    brwWebBrowser->setPage(m_page);
    m_page->watchClicksIn(brwWebBrowser);
    // The widget fills the window's client area and follows its size.
    setWidget(brwWebBrowser);

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, [this] { timTimer_Timer(); });

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_busy = true; });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] {
        m_busy = false;
        showTitle();
    });
    // A title that a script sets after the load.
    connect(m_page, &QWebEnginePage::titleChanged, this, [this] {
        if (!m_busy)
            showTitle();
    });
}

void frmBrowser::Form_Load() {
    const QUrl address(StartingAddress);
    if (StartingAddress.isEmpty() || !address.isValid())
        return;
    // Busy from the moment of asking, not only once the engine has started:
    // the first tick may come before it has.
    m_busy = true;
    timTimer->start();
    brwWebBrowser->setUrl(address);
}

void frmBrowser::timTimer_Timer() {
    if (m_busy) {
        setWindowTitle(tr("Working..."));
        return;
    }
    timTimer->stop();
    showTitle();
}

void frmBrowser::showTitle() {
    setWindowTitle(brwWebBrowser->title());
}

} // namespace zorbly
