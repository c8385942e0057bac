/*
 * Measures seconds since construction with Qt's elapsed timer, converted from nanoseconds.
 */
#include "platform/qt_clock.h"

namespace zorbly {

QtClock::QtClock() {
    m_timer.start();
}

double QtClock::seconds() const {
    return static_cast<double>(m_timer.nsecsElapsed()) * 1e-9;
}

} // namespace zorbly
