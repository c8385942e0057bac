#include "children/book_folders.h"

#include "files/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {

namespace {
// No shipped book comes near this; the program reads none larger.
constexpr std::uintmax_t kLargestSeed = 1024 * 1024;
} // namespace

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
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                continue;
            FileOutcome read;
            const std::optional<std::string> book = ReadRegularFile(
                QFile::encodeName(shipped.filePath(name)).toStdString(), kLargestSeed, read, true);
            if (!book)
                continue;
            // Made whole and flushed under a temporary name, then linked in:
            // a copy cut short never passes for a book, and a book that
            // appeared meanwhile is never replaced. The copy takes marks even
            // where the installed data is read-only.
            bool made = false;
            UpdateOptions options;
            options.maxBytes = kLargestSeed;
            const FileOutcome written = UpdateFile(
                QFile::encodeName(target).toStdString(),
                [&](std::string_view, bool exists, std::string &) -> std::optional<std::string> {
                    made = !exists;
                    if (exists)
                        return std::nullopt;
                    return *book;
                },
                options);
            if (written.ok() && made)
                copied << name;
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
