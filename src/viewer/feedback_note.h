#pragma once
// The feedback page's note, kept as a text file when no address is set to
// mail it to. The page hands over its text and nothing else: where the file
// goes and what it is called is decided here.
#include <QString>

namespace zorbly {

// Notes longer than this are refused: the page's own box holds less.
inline constexpr qsizetype kMaxFeedbackNote = 64 * 1024;

// Writes `text` to a new file in `folder` (made if missing), never over one
// that is already there: "Zorbly Chess feedback.txt", else
// "Zorbly Chess feedback (2).txt", and so on. The file's path, or empty when
// nothing could be written.
QString SaveFeedbackNote(const QString &folder, const QString &text);

// The user's documents folder, or the home folder when there is none.
QString FeedbackNoteFolder();

} // namespace zorbly
