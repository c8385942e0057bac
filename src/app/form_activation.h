#pragma once
// A window's Activate steps run when it becomes the program's active window,
// coming from another of the program's own windows or from none. Coming
// back from a message box or from another program is no new activation: the
// message box is not one of our windows, and the program's active window did
// not change while another program had the focus.
#include <QPointer>
#include <QWidget>

namespace zorbly {

class FormActivation {
public:
    // Called by a window on QEvent::WindowActivate. True when it has just
    // become the active window of the program.
    static bool activated(QWidget *form);
    // The program's active window (null before the first one).
    static QWidget *activeForm();
    // Forgets everything (for tests that open windows one after another).
    static void reset();
};

} // namespace zorbly
