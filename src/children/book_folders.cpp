#include "children/book_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {

QString UserBookFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zorbly-chess");
}

QStringList SeedBookFolder(const QString &shippedFolder, const QString &userFolder) {
    QStringList copied;
    if (!QDir(shippedFolder).exists() || !QDir().mkpath(userFolder))
        return copied;
    // The levels are installed in a folder of their own and kept beside the
    // other books, each with the child's marks for that level.
    for (const QString &from : {shippedFolder, shippedFolder + QStringLiteral("/levels")}) {
        const QDir shipped(from);
        const QStringList books =
            shipped.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &name : books) {
            const QString target = userFolder + QLatin1Char('/') + name;
            if (QFileInfo::exists(target))
                continue;
            // Copy under a temporary name first, so a copy cut short never
            // passes for a book.
            const QString part = target + QStringLiteral(".part");
            QFile::remove(part);
            if (!QFile::copy(shipped.filePath(name), part))
                continue;
            // Installed data is often read-only; the copy must take marks.
            QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);
            if (QFile::rename(part, target))
                copied << name;
            else
                QFile::remove(part);
        }
    }
    return copied;
}

QString BookFolderFor(const QString &stem, const QString &workingFolder,
                      const QString &userFolder) {
    // Asked of the system with the name's own bytes: a folder whose name is
    // not valid UTF-8 must still find its book (pass "." for the current one).
    const QString here = workingFolder + QLatin1Char('/') + stem + QStringLiteral(".txt");
    struct stat info {};
    const bool isBook =
        ::stat(QFile::encodeName(here).constData(), &info) == 0 && S_ISREG(info.st_mode);
    return isBook ? QString() : userFolder;
}

bool BookFolderUsable(const QString &folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    return !folder.isEmpty() && ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(name.constData(), W_OK | X_OK) == 0;
}

} // namespace zorbly
