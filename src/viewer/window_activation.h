#pragma once

class QWidget;

namespace zorbly {

// Asks for `window` to become the active window. On X11 the request carries
// the time of the program's last X event, and both the X server and window
// managers ignore a request older than the last change of focus: a helper
// program that was quiet while the child clicked in the hub would be
// refused. So the request is brought up to the server's present time first.
void ActivateWindowNow(QWidget *window);

} // namespace zorbly
