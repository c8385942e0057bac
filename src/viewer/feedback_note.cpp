/*
 * Writes a note as UTF-8 under the first free name in a folder and returns its native path, or an
 * empty string on failure.
 */
#include "viewer/feedback_note.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zorbly {

QString SaveFeedbackNote(const QString &folder, const QString &text) {
    // A blank or overlong note is refused before the folder is made. The limit counts UTF-16
    // units, so 65536 of them can fill up to 196608 bytes.
    if (text.trimmed().isEmpty() || text.size() > kMaxFeedbackNote || !QDir().mkpath(folder))
        return QString();
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    const QDir place(folder);
    for (int number = 1; number <= 10000; ++number) {
        const QString name = number == 1
                                 ? QStringLiteral("Zorbly Chess feedback.txt")
                                 : QStringLiteral("Zorbly Chess feedback (%1).txt").arg(number);
        QFile file(place.filePath(name));
        // NewOnly makes the file or fails, in one step: no file is ever
        // written over, not even one that appears after a look.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A name that is taken leads to the next number; any other failure, such as a folder
            // without write permission, ends the search.
            if (file.exists())
                continue;
            return QString();
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            // A note cut short, by a full disk for instance, is not left behind.
            file.close();
            file.remove();
            return QString();
        }
        return QDir::toNativeSeparators(file.fileName());
    }
    return QString();
}

QString FeedbackNoteFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace zorbly
