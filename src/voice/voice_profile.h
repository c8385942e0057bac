#pragma once
// How the two puzzle windows differ in talking to the child. The values for
// the hub and the play window stand side by side in play/window_profile.cpp.

namespace zorbly {

struct VoiceProfile {
    float sayPieceWait; // the hub pauses 2 seconds after starting a clip
    bool hasStatusLine; // the play window's prompts and SetStatus's last mark; the hub's
                        // label belongs to its songs
};

} // namespace zorbly
