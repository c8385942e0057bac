/*
 * Keeps at most one browser frame: opening makes it if needed, hands over the address and shows
 * it.
 */
#include "viewer/browser_viewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace zorbly {

BrowserViewer::~BrowserViewer() {
    // The frame holds a reference to DocumentCount and a callback into this object, so it must go
    // first; after a close the QPointer is already null.
    delete m_frame;
}

void BrowserViewer::setActivationFilter(FeedbackViewer::ActivationFilter filter) {
    m_isNewActivation = std::move(filter);
    if (m_frame)
        m_frame->setActivationFilter(m_isNewActivation);
}

void BrowserViewer::openOutside(const QUrl &url) {
    if (m_opener)
        m_opener(url);
    else
        QDesktopServices::openUrl(url);
}

void BrowserViewer::open(const QString &address, QWidget *owner) {
    if (!m_frame) {
        m_frame = new frmBrowserMain(
            m_store, DocumentCount, [this](const QUrl &url) { openOutside(url); }, owner);
        m_frame->setAttribute(Qt::WA_DeleteOnClose);
        m_frame->setActivationFilter(m_isNewActivation);
    }
    m_frame->setStoredAddress(address);
    m_frame->showSharedBrowser();
}

} // namespace zorbly
