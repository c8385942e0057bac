// The plugin's face: Qt finds the viewer through this class's metadata.
#include "viewer/browser_viewer.h"

namespace zorbly {

class FeedbackViewerPlugin : public BrowserViewer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZorblyFeedbackViewer_iid)
    Q_INTERFACES(zorbly::FeedbackViewer)
};

} // namespace zorbly

#include "feedback_viewer_plugin.moc"
