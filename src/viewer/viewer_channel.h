#pragma once
// The program and its feedback viewer helper talk over the helper's standard
// input and output, one message per line: a word, and after a blank the
// message's text, percent-encoded so that no text can break a line or pose as
// another message. Qt Core only: both sides use it.
//
// Program -> viewer:  open ADDRESS   store the address, show the frame
//                     browse         the frame's activation was a new one:
//                                    open a browser window on the address
//                     close          close the frame, as its "&Back" does
// Viewer -> program:  activated      the frame became the active window
//                     documents N    document windows made so far
//                     page TITLE     a browser window shows a page
//                     outside URL    a link leads off the site: the desktop's
//                                    browser should show it
//                     closed         the frame was closed; the helper ends
// The program closing its end of the pipe ends the helper too.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zorbly {

struct ViewerMessage {
    QByteArray word;
    QString text;
};

// One line, with its line end.
QByteArray EncodeViewerMessage(const QByteArray &word, const QString &text = QString());
// A line without its line end; nothing for an empty line.
std::optional<ViewerMessage> DecodeViewerMessage(QByteArray line);

// Cuts a byte stream into lines. A line longer than the limit is dropped
// whole, so a stuck writer cannot make the reader grow without end.
class LineSplitter {
public:
    static constexpr qsizetype kMaxLine = 64 * 1024;

    // The complete lines the bytes finish, without their line ends.
    QList<QByteArray> append(const QByteArray &bytes);

private:
    QByteArray m_pending;
    bool m_dropping = false;
};

} // namespace zorbly
