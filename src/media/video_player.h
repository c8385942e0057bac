#pragma once
// The video device of the opening-song window, cut down to the five steps
// the window sends: stop, close, open inside a widget, play, close all.
// Each step is fire-and-forget: a missing or broken clip, or a machine
// without video, simply shows nothing, and the window never has to ask.
#include <QString>

class QWidget;

namespace zorbly {

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;

    // Halts the clip that is playing; nothing when none is open.
    virtual void stop() = 0;
    // Closes the open clip and takes its picture off the screen.
    virtual void close() = 0;
    // Opens the clip, to be shown inside `screen` (a child area of the
    // window), without starting it.
    virtual void open(const QString &file, QWidget *screen) = 0;
    // Starts the open clip from where it stands; it plays to its end once.
    virtual void play() = 0;
    // Closes everything this player ever opened.
    virtual void closeAll() = 0;
};

} // namespace zorbly
