#pragma once
// The feedback page viewer as the rest of the program sees it. The viewer
// itself lives in a plugin (zorbly_feedback_viewer) that is loaded the first
// time the viewer opens: the web engine behind it adds about 90 MB to the
// program the moment it is loaded, and most children never open the page.
// This header therefore names no web engine type.
#include <QtPlugin>

#include <functional>

class QString;
class QUrl;
class QWidget;

namespace zorbly {

class SettingsStore;

class FeedbackViewer {
public:
    // Opens an address in the desktop's own browser.
    using UrlOpener = std::function<void(const QUrl&)>;
    // Decides whether a WindowActivate is a new activation of the frame;
    // without one, every WindowActivate counts.
    using ActivationFilter = std::function<bool(QWidget*)>;

    virtual ~FeedbackViewer() = default;

    // Where the frame keeps its placement; it must outlive the viewer.
    // Without a store the placement is neither read nor kept.
    virtual void setSettingsStore(SettingsStore* store) = 0;
    // Takes the links that lead away from the page's own site; without one
    // they go to QDesktopServices::openUrl.
    virtual void setExternalOpener(UrlOpener opener) = 0;
    virtual void setActivationFilter(ActivationFilter filter) = 0;

    // The hub's "&FeedBack": the frame (loaded now if it is not) takes the
    // address for the browser windows it opens from now on, and comes to
    // the front.
    virtual void open(const QString& address, QWidget* owner) = 0;

    // The frame while it is loaded, shown or hidden; else null.
    virtual QWidget* frame() const = 0;
    // Document windows made so far in this run of the program.
    virtual int documentCount() const = 0;
};

} // namespace zorbly

#define ZorblyFeedbackViewer_iid "org.zorbly.ZorblyChess.FeedbackViewer/1"
Q_DECLARE_INTERFACE(zorbly::FeedbackViewer, ZorblyFeedbackViewer_iid)
