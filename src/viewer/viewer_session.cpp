#include "viewer/viewer_session.h"

#include "viewer/frm_browser.h"

#include <QUrl>

namespace zorbly {

ViewerSession::ViewerSession(SettingsStore *store, int documentCount, Send send)
    : m_send(std::move(send)) {
    m_viewer.setSettingsStore(store);
    m_viewer.setDocumentCount(documentCount);
    m_viewer.setExternalOpener(
        [this](const QUrl &url) { m_send(EncodeViewerMessage("outside", url.toString())); });
    m_viewer.setActivationFilter([this](QWidget *) {
        m_send(EncodeViewerMessage("activated"));
        return false;
    });
}

ViewerSession::~ViewerSession() {
    // A frame that goes with the helper was not closed by anyone.
    if (frmBrowserMain *frame = m_viewer.browserMain())
        disconnect(frame, nullptr, this, nullptr);
}

void ViewerSession::handle(const ViewerMessage &message) {
    // Once the frame is closed the helper is ending; a new one serves the
    // next opening.
    if (m_finished)
        return;
    if (message.word == "open")
        open(message.text);
    else if (message.word == "browse")
        browse();
    else if (message.word == "close" && m_viewer.browserMain())
        m_viewer.browserMain()->close();
    // Anything else comes from a newer program and is not ours to act on.
}

void ViewerSession::open(const QString &address) {
    const bool loaded = m_viewer.browserMain();
    m_viewer.open(address);
    frmBrowserMain *frame = m_viewer.browserMain();
    if (!loaded && frame) {
        connect(frame, &QObject::destroyed, this, [this] {
            m_finished = true;
            m_send(EncodeViewerMessage("closed"));
            emit finished();
        });
    }
    m_send(EncodeViewerMessage("documents", QString::number(m_viewer.documentCount())));
}

void ViewerSession::browse() {
    frmBrowserMain *frame = m_viewer.browserMain();
    if (!frame || frame->isHidden())
        return;
    frmBrowser *browser = frame->LoadNewBrowser();
    // While the page loads the caption says so; the page's own title is sent
    // once it is there, whatever language the caption is in.
    connect(browser, &QWidget::windowTitleChanged, this, [this, browser](const QString &title) {
        if (!title.isEmpty() && !browser->busy())
            m_send(EncodeViewerMessage("page", title));
    });
}

} // namespace zorbly
