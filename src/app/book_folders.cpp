/*
 * Fills the user's book folder from the shipped one and decides which folder a book is played
 * from.
 */
#include "app/book_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorbly {

QString UserBookFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zorbly-chess");
}

// Returns the names copied by this call. Books already there are kept, with whatever they hold, so
// calling it again adds just the missing ones.
QStringList SeedBookFolder(const QString &shippedFolder, const QString &userFolder) {
    QStringList copied;
    const QDir shipped(shippedFolder);
    if (!shipped.exists() || !QDir().mkpath(userFolder))
        return copied;
    const QStringList books =
        shipped.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : books) {
        const QString target = userFolder + QLatin1Char('/') + name;
        if (QFileInfo::exists(target))
            continue;
        // Copy under a temporary name first, so a copy cut short never
        // passes for a book.
        const QString part = target + QStringLiteral(".part");
        // QFile::copy does not overwrite, so a part file left by an interrupted run would block
        // this book for good.
        QFile::remove(part);
        if (!QFile::copy(shipped.filePath(name), part))
            continue;
        // Installed data is often read-only; the copy must take marks.
        QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);
        // Only a finished copy gets the .txt name; if the rename fails, the next call tries
        // afresh.
        if (QFile::rename(part, target))
            copied << name;
        else
            QFile::remove(part);
    }
    return copied;
}

QString BookFolderFor(const QString &stem, const QString &workingFolder,
                      const QString &userFolder) {
    const QString here = workingFolder + QLatin1Char('/') + stem + QStringLiteral(".txt");
    // A null string stands for the working folder, whose own book goes first; userFolder is
    // returned without checking that the book is there.
    return QFileInfo(here).isFile() ? QString() : userFolder;
}

} // namespace zorbly
