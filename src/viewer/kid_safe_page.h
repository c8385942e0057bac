#pragma once
#include "viewer/feedback_viewer.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QWebEnginePage>

class QWidget;

namespace zorbly {

// A web page that keeps to the site it was opened on (see SameSite).
// Leaving the site is refused, and the page stays where it is. The one
// way out is a link the user really clicked: the address goes to the
// opener, which shows it in the desktop's own browser, once for each click
// of the mouse in the view (see watchClicksIn). The engine reports a
// script's move to another address as a link too, so a page that re-points
// itself on a timer would otherwise open window after window. Of the
// engine's own "about:" pages only the empty one, where frames start, is
// let in. Pop-up windows are refused, so the only windows are the viewer's
// own.
//
// A page opened from a file on this computer (the feedback page shipped with
// the program) may also ask, by a link the user really clicked, to keep its
// note: "zorbly-note:" followed by the note's text. The text is all it gives;
// the note goes to a new file in the user's documents folder (see
// SaveFeedbackNote), and the page's zorblyNoteSaved(path) is called with
// where it went, or with "" when it could not be kept.
class KidSafePage : public QWebEnginePage {
    Q_OBJECT
public:
    KidSafePage(const QUrl &home, FeedbackViewer::UrlOpener opener, QWebEngineProfile *profile,
                QObject *parent = nullptr);

    const QUrl &home() const { return m_home; }
    // Pop-ups asked for and refused so far.
    int refusedWindows() const { return m_refusedWindows; }

    // Counts the user's clicks in `view` (the web view showing this page)
    // and in the widgets the engine puts inside it.
    void watchClicksIn(QWidget *view);
    // A click that can still take one address outside, for this long after
    // the button came up: the page asks for the address a moment later. The
    // engine itself lets a page use a click for as long.
    static constexpr int kClickLifeMs = 5000;
    // The scheme of the page's request to keep its note.
    static constexpr const char *kNoteScheme = "zorbly-note";

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    // Uses up the last click, if it is fresh and not used yet.
    bool takeClick();
    void keepNote(const QUrl &request);

    QUrl m_home;
    FeedbackViewer::UrlOpener m_opener;
    int m_refusedWindows = 0;
    // The last address the view showed that was not one of the engine's.
    QUrl m_lastPage;
    bool m_pressed = false;
    bool m_clickUnused = false;
    QElapsedTimer m_sinceClick;
};

} // namespace zorbly
