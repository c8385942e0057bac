#include "children/level_choice.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zorbly {

namespace {

QString levelFile(const QString &folder) {
    return QDir(folder).filePath(QStringLiteral("level.txt"));
}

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
    QFile file(levelFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool number = false;
    const int level = QString::fromUtf8(file.read(16)).trimmed().toInt(&number);
    return number && inRange(level) ? level : 0;
}

bool WriteChildLevel(const QString &folder, int level) {
    if (!inRange(level))
        return false;
    QSaveFile file(levelFile(folder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QByteArray::number(level) + '\n';
    return file.write(text) == text.size() && file.commit();
}

} // namespace zorbly
