#pragma once
#include "viewer/feedback_viewer.h"

#include <QUrl>
#include <QWebEnginePage>

namespace zorbly {

// A web page that keeps to the site it was opened on (see SameSite): a
// link that leads elsewhere goes to the opener, which shows it in the
// desktop's own browser, and the page stays where it is; anything else
// that would leave the site (a redirect, a form, a reload) is simply
// refused. The engine reports a script's move to another address as a
// link too, so that is handed outside like one. Pop-up windows are
// refused, so the only windows are the viewer's own.
class KidSafePage : public QWebEnginePage {
    Q_OBJECT
public:
    KidSafePage(const QUrl &home, FeedbackViewer::UrlOpener opener, QWebEngineProfile *profile,
                QObject *parent = nullptr);

    const QUrl &home() const { return m_home; }
    // Pop-ups asked for and refused so far.
    int refusedWindows() const { return m_refusedWindows; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QUrl m_home;
    FeedbackViewer::UrlOpener m_opener;
    int m_refusedWindows = 0;
};

} // namespace zorbly
