#pragma once
#include "viewer/feedback_viewer.h"

#include <QMdiSubWindow>
#include <QString>

class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace zorbly {

class KidSafePage;

// A browser window inside the viewer's frame: a web view filling the
// window, on a KidSafePage that keeps it to StartingAddress's site. While
// the page loads, a 5 ms timer watches the view and captions the window
// "Working..."; once the view is idle the caption is the page's title.
class frmBrowser : public QMdiSubWindow {
    Q_OBJECT
public:
    // An empty StartingAddress opens nothing.
    frmBrowser(const QString &StartingAddress, QWebEngineProfile *profile,
               FeedbackViewer::UrlOpener opener, QWidget *parent = nullptr);

    // Navigates to StartingAddress, with the busy watch on; nothing for an
    // empty address.
    void Form_Load();

    // Loading a page, from the navigation's start to its end.
    bool busy() const { return m_busy; }
    KidSafePage *page() const { return m_page; }

    const QString StartingAddress;
    QWebEngineView *brwWebBrowser = nullptr;
    QTimer *timTimer = nullptr;

private:
    void timTimer_Timer();
    void showTitle();

    KidSafePage *m_page = nullptr;
    bool m_busy = false;
};

} // namespace zorbly
