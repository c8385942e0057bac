#pragma once
#include "viewer/feedback_viewer.h"
#include "viewer/frm_browser.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QWebEngineProfile;

namespace zorbly {

class SettingsStore;

class frmDocument;

// The viewer's frame: a banner strip that puts the frame away when
// clicked, a workspace of browser and document windows, and a status bar
// with the date and the time. Loading the frame restores its last place
// and size (the state it opens in is maximised) and makes a document
// window. Every time the frame becomes the active window it opens a new
// browser window on the stored address, so coming back to it always shows
// the page afresh. Closing the frame keeps its place and size unless it is
// minimised. All pages share one off-the-record profile, so the viewer
// writes nothing to disk.
class frmBrowserMain : public QMainWindow {
    Q_OBJECT
public:
    // DocumentCount outlives the frame: numbers go on across reloads.
    frmBrowserMain(SettingsStore *store, int &DocumentCount, FeedbackViewer::UrlOpener opener,
                   QWidget *owner = nullptr);
    ~frmBrowserMain() override;

    void setActivationFilter(FeedbackViewer::ActivationFilter filter) {
        m_isNewActivation = std::move(filter);
    }

    // The frame's tag: the address that new browser windows open.
    QString storedAddress() const { return m_storedAddress; }
    void setStoredAddress(const QString &address) { m_storedAddress = address; }

    // Shows the one shared browser window (made when missing; it opens
    // nothing), which shows the frame too.
    void showSharedBrowser();
    // A new document window, numbered on.
    void LoadNewDoc();
    // A new browser window on the stored address.
    frmBrowser *LoadNewBrowser();

    frmBrowser *sharedBrowser() const { return m_shared; }
    QList<frmBrowser *> browsers() const;
    QList<frmDocument *> documents() const;

    QWidget *picBanner = nullptr;
    QMdiArea *mdiArea = nullptr;
    QAction *mnuBack = nullptr;
    QLabel *pnlStatus = nullptr;
    QLabel *pnlDate = nullptr;
    QLabel *pnlTime = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void MDIForm_Load();
    void savePlacement();
    void showClock();

    SettingsStore *m_store;
    int &DocumentCount;
    FeedbackViewer::UrlOpener m_opener;
    FeedbackViewer::ActivationFilter m_isNewActivation;
    QWebEngineProfile *m_profile = nullptr;
    QString m_storedAddress;
    QPointer<frmBrowser> m_shared;
    // Asked to become the active window and not active yet.
    bool m_activationAsked = false;
    // The frame was shown maximised, and a new native window must be too.
    bool m_maximisedAsked = false;
};

} // namespace zorbly
