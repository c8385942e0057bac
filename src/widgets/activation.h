#pragma once
// A window's Activate steps run when it becomes the program's active window,
// coming from another of the program's own windows or from none. Coming
// back from a message box or from another program is no new activation: the
// message box is not one of our windows, and the program's active window did
// not change while another program had the focus.
//
// One application-wide event filter keeps the count: a window joins with
// FormActivation::watch() in its constructor, and the filter notes every
// WindowActivate it receives as the event arrives. A window with Activate
// steps of its own asks isNewActivation() while it handles the event.
class QWidget;

namespace zorbly {

class FormActivation {
public:
    // Counts `form` among the program's own windows from now on (installs
    // the application-wide filter the first time).
    static void watch(QWidget *form);
    // While `form` handles a WindowActivate: true when that event made it
    // the active window of the program.
    static bool isNewActivation(const QWidget *form);
    // Notes that `form` became the active window: true when it was not the
    // active one before. For windows that live outside this process (the
    // feedback viewer's stand-in) and for tests.
    static bool activated(QWidget *form);
    // The program's active window (null before the first one).
    static QWidget *activeForm();
    // Forgets everything (for tests that open windows one after another).
    static void reset();
};

} // namespace zorbly
