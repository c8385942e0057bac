#include "viewer/browser_viewer.h"

#include <QDesktopServices>
#include <QUrl>

#include <unistd.h>

namespace zorbly {

namespace {

void prepareWebEngine() {
    // Chromium will not start its sandbox as root. Only then is it switched
    // off; a child's own account keeps it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace

BrowserViewer::BrowserViewer() = default;

BrowserViewer::~BrowserViewer() {
    delete m_frame;
}

void BrowserViewer::setActivationFilter(ActivationFilter filter) {
    m_isNewActivation = std::move(filter);
    if (m_frame)
        m_frame->setActivationFilter(m_isNewActivation);
}

void BrowserViewer::openOutside(const QUrl& url) {
    if (m_opener)
        m_opener(url);
    else
        QDesktopServices::openUrl(url);
}

void BrowserViewer::open(const QString& address, QWidget* owner) {
    if (!m_frame) {
        prepareWebEngine();
        m_frame = new frmBrowserMain(
            m_store, DocumentCount, [this](const QUrl& url) { openOutside(url); }, owner);
        m_frame->setAttribute(Qt::WA_DeleteOnClose);
        m_frame->setActivationFilter(m_isNewActivation);
    }
    m_frame->setStoredAddress(address);
    m_frame->showSharedBrowser();
}

QWidget* BrowserViewer::frame() const {
    return m_frame;
}

} // namespace zorbly
