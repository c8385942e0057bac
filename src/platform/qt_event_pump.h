#pragma once
// The event pump of services.h on Qt (Qt Core only).
#include "platform/services.h"

namespace zorbly {

class QtEventPump : public EventPump {
public:
    void processEvents() override;
    // Sleeps at most a millisecond, so that a click is never kept waiting.
    void idle(double maxSeconds) override;
};

} // namespace zorbly
