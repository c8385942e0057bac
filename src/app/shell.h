#pragma once
// What the windows ask of the program as a whole: ending it, the one shared
// speed store, bringing the other puzzle window forward, the system tools.
// The Application provides it; window tests provide a recording one.
class QWidget;

namespace zorbly {

class SystemInfo;

class Shell {
public:
    virtual ~Shell() = default;

    // Closing a puzzle window or its Exit menu: the program ends at once,
    // even from inside a wait.
    virtual void endProgram() = 0;
    // SaveSpeedOption: stores the speed and gives it to the play window,
    // which comes into being (loaded, hidden) when it does not exist yet.
    virtual void saveSpeedOption(float SpeedChoice) = 0;
    // The hub's play button.
    virtual void showPlayWindow() = 0;
    // The play window hid itself; the hub becomes the active window again.
    virtual void activateHub() = 0;
    virtual SystemInfo &systemInfo() = 0;

    // The grown-ups' corner, over the given window: the gate first, then the
    // one corner window (brought forward when it is open already).
    virtual void openCorner(QWidget * /*over*/) {}
    // The speed dialog, as the play window's Speed menu opens it.
    virtual void openSpeedDialog(QWidget * /*over*/) {}
    // Exit, closing a window, Reset, Speed and FeedBack ask this first, over
    // the window they come from; false means the step does not happen. The
    // program asks the grown-ups' gate while it is locked.
    virtual bool grownUpAllows(QWidget * /*over*/) { return true; }
    // The corner stored a switch or a level, or changed the children; the
    // program applies what it shows or plays from them.
    virtual void cornerSettingsChanged() {}
    // The corner reset marks in a book file; the open windows read their
    // marks again, so that the grid and the next puzzle follow the reset.
    virtual void marksChanged() {}
};

} // namespace zorbly
