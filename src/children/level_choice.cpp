#include "children/level_choice.h"

#include "files/safe_file.h"

#include <QDir>
#include <QFile>

namespace zorbly {

namespace {

QString levelFile(const QString &folder) {
    return QDir(folder).filePath(QStringLiteral("level.txt"));
}

// A level is a number and a line end; anything larger is not a level file.
constexpr std::size_t kLevelFileBytes = 64;

bool inRange(int level) {
    return level >= 0 && level <= kLevelCount;
}

} // namespace

QString LevelStem(int level) {
    if (level < 1 || level > kLevelCount)
        return QStringLiteral("Zorbly");
    return QStringLiteral("level-%1").arg(level);
}

int ReadChildLevel(const QString &folder) {
    // Opened without blocking, and only when it is a small regular file: a
    // FIFO, a device or a link in its place reads as no level chosen.
    FileOutcome outcome;
    const std::optional<std::string> text = ReadRegularFile(
        QFile::encodeName(levelFile(folder)).toStdString(), kLevelFileBytes, outcome);
    if (!text)
        return 0;
    bool number = false;
    const int level = QString::fromStdString(*text).trimmed().toInt(&number);
    return number && inRange(level) ? level : 0;
}

bool WriteChildLevel(const QString &folder, int level) {
    if (!inRange(level))
        return false;
    UpdateOptions options;
    options.maxBytes = kLevelFileBytes;
    options.waitSeconds = 2.0;
    return ReplaceFile(QFile::encodeName(levelFile(folder)).toStdString(),
                       std::to_string(level) + "\n", options)
        .ok();
}

} // namespace zorbly
