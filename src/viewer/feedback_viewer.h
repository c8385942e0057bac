#pragma once
// What the viewer's windows take from whoever runs them. The viewer runs in
// a helper program of its own (zorbly-feedback-viewer): the web engine behind
// it costs the program that loads it OpenGL set up from the first moment
// and some 90 MB, and most children never open the page.
#include <functional>

class QUrl;
class QWidget;

namespace zorbly::FeedbackViewer {

// Opens an address in the desktop's own browser.
using UrlOpener = std::function<void(const QUrl &)>;
// Decides whether a WindowActivate is a new activation of the frame;
// without one, every WindowActivate counts.
using ActivationFilter = std::function<bool(QWidget *)>;

} // namespace zorbly::FeedbackViewer
