#pragma once
// Where the installed data lives: sounds/, pictures/, books/ and the video.
#include <QString>

namespace zorbly {

// The installed layout (share/zorbly-chess beside the program's bin folder,
// as `cmake --install` makes it) when it exists; otherwise the source tree's
// assets folder, so that a program run from the build tree finds its data.
QString DataFolder();

} // namespace zorbly
