/*
 * Packs a word and its text into one line, and cuts incoming bytes back into lines for decoding.
 * The splitter keeps an unfinished line between calls, so a message may arrive in several pieces.
 */
#include "viewer/viewer_channel.h"

namespace zorbly {

QByteArray EncodeViewerMessage(const QByteArray &word, const QString &text) {
    QByteArray line = word;
    // Blanks inside the text become %20, so "page" with "Hi you" gives "page Hi%20you" and the
    // decoder can split at the first blank.
    if (!text.isEmpty())
        line += ' ' + text.toUtf8().toPercentEncoding();
    return line + '\n';
}

std::optional<ViewerMessage> DecodeViewerMessage(QByteArray line) {
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0)
        return ViewerMessage{line, QString()};
    return ViewerMessage{line.left(blank),
                         QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(blank + 1)))};
}

QList<QByteArray> LineSplitter::append(const QByteArray &bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const QByteArray piece = bytes.mid(start, end < 0 ? -1 : end - start);
        if (!m_dropping)
            m_pending += piece;
        // Tested before the line end is acted on, so an overlong line is lost even if its end is
        // in this piece.
        if (m_pending.size() > kMaxLine) {
            m_pending.clear();
            m_dropping = true;
        }
        if (end < 0)
            break;
        if (!m_dropping)
            lines << m_pending;
        m_pending.clear();
        m_dropping = false;
        start = end + 1;
    }
    return lines;
}

} // namespace zorbly
