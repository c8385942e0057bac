#pragma once
#include "viewer/browser_viewer.h"
#include "viewer/viewer_channel.h"

#include <QObject>

#include <functional>

namespace zorbly {

class SettingsStore;

// The viewer helper's side of the conversation with the program: it runs
// the viewer on the program's messages and tells the program what happens.
// Whether an activation of the frame is a new one is the program's to say,
// as only the program knows which of its windows was active before; it
// answers "activated" with "browse" when it is.
class ViewerSession : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(const QByteArray &)>;

    // `store` keeps the frame's placement (none: not kept); `documentCount`
    // is how many document windows earlier helpers of this run made.
    ViewerSession(SettingsStore *store, int documentCount, Send send);
    ~ViewerSession() override;

    void handle(const ViewerMessage &message);

    BrowserViewer &viewer() { return m_viewer; }

signals:
    // The frame was closed: the helper has nothing more to do.
    void finished();

private:
    void open(const QString &address);
    void browse();

    Send m_send;
    BrowserViewer m_viewer;
    bool m_finished = false;
};

} // namespace zorbly
