#pragma once
#include "viewer/feedback_viewer.h"
#include "viewer/frm_browser_main.h"

#include <QPointer>

namespace zorbly {

class SettingsStore;

// The viewer: it loads the frame when there is none (again after the frame
// was closed), gives it the address and brings it forward. It outlives the
// frames, so DocumentCount goes on counting while it lives; a viewer made
// later can be told where the count stood.
class BrowserViewer {
public:
    BrowserViewer() = default;
    ~BrowserViewer();
    BrowserViewer(const BrowserViewer &) = delete;
    BrowserViewer &operator=(const BrowserViewer &) = delete;

    // Where the frame keeps its placement; it must outlive the viewer.
    // Without a store the placement is neither read nor kept.
    void setSettingsStore(SettingsStore *store) { m_store = store; }
    // Takes the links that lead away from the page's own site; without one
    // they go to QDesktopServices::openUrl.
    void setExternalOpener(FeedbackViewer::UrlOpener opener) { m_opener = std::move(opener); }
    void setActivationFilter(FeedbackViewer::ActivationFilter filter);
    // Document windows made before this viewer, in this run of the program.
    void setDocumentCount(int count) { DocumentCount = count; }

    // The hub's "&FeedBack": the frame (loaded now if it is not) takes the
    // address for the browser windows it opens from now on, and comes to
    // the front.
    void open(const QString &address, QWidget *owner = nullptr);

    // The frame while it is loaded, shown or hidden; else null.
    frmBrowserMain *browserMain() const { return m_frame; }
    int documentCount() const { return DocumentCount; }

private:
    void openOutside(const QUrl &url);

    SettingsStore *m_store = nullptr;
    FeedbackViewer::UrlOpener m_opener;
    FeedbackViewer::ActivationFilter m_isNewActivation;
    int DocumentCount = 0;
    QPointer<frmBrowserMain> m_frame;
};

} // namespace zorbly
