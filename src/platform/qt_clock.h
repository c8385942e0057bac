#pragma once
// The monotonic clock of services.h on Qt (Qt Core only).
#include "platform/services.h"

#include <QElapsedTimer>

namespace zorbly {

class QtClock : public Clock {
public:
    QtClock();
    double seconds() const override;

private:
    QElapsedTimer m_timer;
};

} // namespace zorbly
