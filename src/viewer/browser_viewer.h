#pragma once
#include "viewer/feedback_viewer.h"
#include "viewer/frm_browser_main.h"

#include <QObject>
#include <QPointer>

namespace zorbly {

// The viewer behind the FeedbackViewer interface: it loads the frame when
// there is none (again after the frame was closed), gives it the address
// and brings it forward. It outlives the frames, so DocumentCount goes on
// counting for the whole run. Before the first frame it makes sure the web
// engine can start: as root, Chromium refuses to run inside its sandbox.
class BrowserViewer : public QObject, public FeedbackViewer {
    Q_OBJECT
    Q_INTERFACES(zorbly::FeedbackViewer)
public:
    BrowserViewer();
    ~BrowserViewer() override;

    void setSettingsStore(SettingsStore* store) override { m_store = store; }
    void setExternalOpener(UrlOpener opener) override { m_opener = std::move(opener); }
    void setActivationFilter(ActivationFilter filter) override;
    void open(const QString& address, QWidget* owner) override;
    QWidget* frame() const override;
    int documentCount() const override { return DocumentCount; }

    frmBrowserMain* browserMain() const { return m_frame; }

private:
    void openOutside(const QUrl& url);

    SettingsStore* m_store = nullptr;
    UrlOpener m_opener;
    ActivationFilter m_isNewActivation;
    int DocumentCount = 0;
    QPointer<frmBrowserMain> m_frame;
};

} // namespace zorbly
