#pragma once
// Where the installed data lives: sounds/, pictures/, books/ and the video.
#include <QString>
#include <QStringList>

namespace zorbly {

// The installed layout (share/zorbly-chess beside the program's bin folder,
// as `cmake --install` makes it) when it exists; otherwise the source tree's
// assets folder, so that a program run from the build tree finds its data.
QString DataFolder();

// Where the program's helper program and modules may be, in order: the
// program's own folder, lib/zorbly-chess beside its bin folder (installed),
// and the build tree's lib/zorbly-chess.
QStringList ProgramLibFolders();

} // namespace zorbly
