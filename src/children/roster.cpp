#include "children/roster.h"

#include "children/book_folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {

namespace {

const char *const kHeader = "zorbly-children 1";

bool allowedInName(char32_t c) {
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
        return true;
    return c == U' ' || c == U'-' || c == U'\'' || c == U'\u2019' || c == U'.';
}

// A folder name as this roster makes them: what FolderNameFor gives,
// possibly with a number after it.
bool isFolderName(const QString &folder) {
    if (folder.isEmpty() || folder.size() > 64 || folder.startsWith(QLatin1Char('-')))
        return false;
    for (const char32_t c : folder.toUcs4())
        if (!(QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-'))
            return false;
    return true;
}

bool writeAll(int fd, const QByteArray &bytes) {
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

// Writes content to path through a temporary file in the same folder, flushed
// to the disk before it is renamed over path: a crash or a full disk leaves
// either the old file or the new one, never a part. Empty on success.
QString replaceFile(const QString &path, const QByteArray &content) {
    static std::atomic<unsigned> counter{0};
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const QByteArray temp =
        target + ".tmp." + QByteArray::number(::getpid()) + "." + QByteArray::number(++counter);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.constData());
        return QString::fromLocal8Bit(std::strerror(written ? errno : error));
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        return QString::fromLocal8Bit(std::strerror(renameError));
    }
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return QString();
}

bool sameName(const QString &a, const QString &b) {
    return QString::compare(TidyChildName(a), TidyChildName(b), Qt::CaseInsensitive) == 0 &&
           !TidyChildName(a).isEmpty();
}

} // namespace

const QStringList &ChildPictures() {
    static const QStringList pictures = {
        QStringLiteral("bear"),   QStringLiteral("cat"),   QStringLiteral("dog"),
        QStringLiteral("fox"),    QStringLiteral("frog"),  QStringLiteral("lion"),
        QStringLiteral("owl"),    QStringLiteral("panda"), QStringLiteral("penguin"),
        QStringLiteral("rabbit"), QStringLiteral("robot"), QStringLiteral("rocket")};
    return pictures;
}

QString TidyChildName(const QString &typed) {
    const QString name = typed.normalized(QString::NormalizationForm_C).simplified();
    const auto letters = name.toUcs4();
    if (letters.isEmpty() || letters.size() > kMaxChildName)
        return QString();
    // A letter first, so that no name passes for a command-line option.
    if (!QChar::isLetter(letters.first()))
        return QString();
    for (const char32_t c : letters)
        if (!allowedInName(c))
            return QString();
    return name;
}

QString FolderNameFor(const QString &name) {
    QString folder;
    int kept = 0;
    bool gap = false;
    for (const char32_t c : name.normalized(QString::NormalizationForm_C).toLower().toUcs4()) {
        if (!QChar::isLetterOrNumber(c) && !QChar::isMark(c)) {
            gap = true;
            continue;
        }
        if (kept == 24)
            break;
        if (gap && !folder.isEmpty())
            folder += QLatin1Char('-');
        gap = false;
        folder += QString::fromUcs4(&c, 1);
        ++kept;
    }
    return folder.isEmpty() ? QStringLiteral("child") : folder;
}

Roster::Roster(QString dataFolder) : m_data(std::move(dataFolder)) {}

QString Roster::rosterFile() const {
    return m_data + QStringLiteral("/children/roster.txt");
}

QString Roster::trashFolder() const {
    return m_data + QStringLiteral("/trash");
}

QString Roster::folderOf(const Child &child) const {
    return m_data + QStringLiteral("/children/") + child.folder;
}

bool Roster::load() {
    m_children.clear();
    m_problem.clear();
    m_damaged = false;
    auto damaged = [this](const QString &why) {
        m_children.clear();
        m_damaged = true;
        m_problem = QStringLiteral("The list of children in %1 %2; it is left as it is.")
                        .arg(QDir::toNativeSeparators(rosterFile()), why);
        return false;
    };
    QFile file(rosterFile());
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return damaged(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first() != kHeader)
        return damaged(QStringLiteral("is not a list of children"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString where =
            QStringLiteral("has a line it does not understand (line %1)").arg(i + 1);
        if (fields.size() != 3 || line.toUtf8() != lines[i])
            return damaged(where);
        Child child{fields[2], fields[1], fields[0]};
        if (!isFolderName(child.folder) || TidyChildName(child.name) != child.name ||
            child.picture.isEmpty() || find(child.name))
            return damaged(where);
        for (const Child &other : m_children)
            if (other.folder == child.folder)
                return damaged(where);
        m_children.push_back(child);
    }
    return true;
}

const Child *Roster::find(const QString &name) const {
    for (const Child &child : m_children)
        if (sameName(child.name, name))
            return &child;
    return nullptr;
}

RosterChange Roster::refusedWhenDamaged() const {
    return m_damaged ? RosterChange{m_problem} : RosterChange{};
}

RosterChange Roster::save() {
    QByteArray content = QByteArray(kHeader) + '\n';
    for (const Child &child : m_children)
        content += (child.folder + QLatin1Char('\t') + child.picture + QLatin1Char('\t') +
                    child.name + QLatin1Char('\n'))
                       .toUtf8();
    const QString folder = m_data + QStringLiteral("/children");
    if (!QDir().mkpath(folder))
        return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                    .arg(QDir::toNativeSeparators(folder))};
    const QString failed = replaceFile(rosterFile(), content);
    if (!failed.isEmpty())
        return {QCoreApplication::translate("Roster",
                                            "The list of children cannot be written to %1 (%2).")
                    .arg(QDir::toNativeSeparators(rosterFile()), failed)};
    return {};
}

RosterChange Roster::add(const QString &name, const QString &picture,
                         const QString &installedBooks) {
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    const QString tidy = TidyChildName(name);
    if (tidy.isEmpty())
        return {QCoreApplication::translate("Roster",
                                            "A name is a first name of letters, up to %1 of them.")
                    .arg(kMaxChildName)};
    if (find(tidy))
        return {QCoreApplication::translate("Roster", "There is already a child called %1.")
                    .arg(find(tidy)->name)};
    if (!ChildPictures().contains(picture))
        return {
            QCoreApplication::translate("Roster", "There is no picture called %1.").arg(picture)};

    // A folder of the child's own: a name that no child on the roster has
    // and that nothing in the children's folder (a stray or kept folder)
    // takes already.
    const QString base = FolderNameFor(tidy);
    QString folder = base;
    for (int n = 2;; ++n) {
        bool taken = QFileInfo::exists(m_data + QStringLiteral("/children/") + folder);
        for (const Child &other : m_children)
            taken = taken || other.folder == folder;
        if (!taken)
            break;
        folder = base + QLatin1Char('-') + QString::number(n);
    }
    const Child child{tidy, picture, folder};
    const QString path = folderOf(child);
    if (!QDir().mkpath(path))
        return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                    .arg(QDir::toNativeSeparators(path))};
    SeedBookFolder(installedBooks, path);
    m_children.push_back(child);
    if (RosterChange saved = save(); !saved.ok()) {
        m_children.pop_back();
        QDir(path).removeRecursively(); // only the fresh copies of the installed books
        return saved;
    }
    return {};
}

RosterChange Roster::rename(const QString &name, const QString &newName) {
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    const Child *found = find(name);
    if (!found)
        return {QCoreApplication::translate("Roster", "There is no child called %1.").arg(name)};
    const QString tidy = TidyChildName(newName);
    if (tidy.isEmpty())
        return {QCoreApplication::translate("Roster",
                                            "A name is a first name of letters, up to %1 of them.")
                    .arg(kMaxChildName)};
    const Child *other = find(tidy);
    if (other && other != found)
        return {QCoreApplication::translate("Roster", "There is already a child called %1.")
                    .arg(other->name)};
    Child &child = m_children[static_cast<std::size_t>(found - m_children.data())];
    const QString before = child.name;
    child.name = tidy;
    RosterChange saved = save();
    if (!saved.ok())
        child.name = before;
    return saved;
}

RosterChange Roster::setPicture(const QString &name, const QString &picture) {
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    const Child *found = find(name);
    if (!found)
        return {QCoreApplication::translate("Roster", "There is no child called %1.").arg(name)};
    if (!ChildPictures().contains(picture))
        return {
            QCoreApplication::translate("Roster", "There is no picture called %1.").arg(picture)};
    Child &child = m_children[static_cast<std::size_t>(found - m_children.data())];
    const QString before = child.picture;
    child.picture = picture;
    RosterChange saved = save();
    if (!saved.ok())
        child.picture = before;
    return saved;
}

RosterChange Roster::remove(const QString &name) {
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    const Child *found = find(name);
    if (!found)
        return {QCoreApplication::translate("Roster", "There is no child called %1.").arg(name)};
    const std::size_t index = static_cast<std::size_t>(found - m_children.data());
    const Child child = *found;
    const QString from = folderOf(child);

    // The folder goes to the trash first: if it cannot, the child stays.
    QString kept;
    if (QFileInfo::exists(from)) {
        if (!QDir().mkpath(trashFolder()))
            return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                        .arg(QDir::toNativeSeparators(trashFolder()))};
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
        kept = trashFolder() + QLatin1Char('/') + child.folder + QLatin1Char(' ') + stamp;
        for (int n = 2; QFileInfo::exists(kept); ++n)
            kept = trashFolder() + QLatin1Char('/') + child.folder + QLatin1Char(' ') + stamp +
                   QLatin1Char(' ') + QString::number(n);
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(kept).constData()) != 0)
            return {QCoreApplication::translate("Roster",
                                                "The folder %1 cannot be moved to the trash (%2).")
                        .arg(QDir::toNativeSeparators(from),
                             QString::fromLocal8Bit(std::strerror(errno)))};
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    RosterChange saved = save();
    if (!saved.ok()) {
        m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
        if (!kept.isEmpty())
            ::rename(QFile::encodeName(kept).constData(), QFile::encodeName(from).constData());
    }
    return saved;
}

RosterChange Roster::emptyTrash() {
    if (QFileInfo::exists(trashFolder()) && !QDir(trashFolder()).removeRecursively())
        return {QCoreApplication::translate("Roster", "The trash in %1 cannot be emptied.")
                    .arg(QDir::toNativeSeparators(trashFolder()))};
    return {};
}

RosterChange Roster::restore(const QString &kept, const QString &name, const QString &picture) {
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    const QFileInfo from(kept);
    if (from.isSymLink() || !from.isDir() ||
        QDir(from.absolutePath()).canonicalPath() != QDir(trashFolder()).canonicalPath())
        return {QCoreApplication::translate("Roster", "There is no %1 in the trash.")
                    .arg(QDir::toNativeSeparators(kept))};
    const QString tidy = TidyChildName(name);
    if (tidy.isEmpty())
        return {QCoreApplication::translate("Roster",
                                            "A name is a first name of letters, up to %1 of them.")
                    .arg(kMaxChildName)};
    if (find(tidy))
        return {QCoreApplication::translate("Roster", "There is already a child called %1.")
                    .arg(find(tidy)->name)};
    if (!ChildPictures().contains(picture))
        return {
            QCoreApplication::translate("Roster", "There is no picture called %1.").arg(picture)};
    // The folder's old name (the trash adds the time after a space) when
    // it is free, else the next free one.
    QString base = from.fileName().section(QLatin1Char(' '), 0, 0);
    if (!isFolderName(base))
        base = FolderNameFor(tidy);
    QString folder = base;
    for (int n = 2;; ++n) {
        bool taken = QFileInfo::exists(m_data + QStringLiteral("/children/") + folder);
        for (const Child &other : m_children)
            taken = taken || other.folder == folder;
        if (!taken)
            break;
        folder = base + QLatin1Char('-') + QString::number(n);
    }
    const Child child{tidy, picture, folder};
    const QString to = folderOf(child);
    if (!QDir().mkpath(m_data + QStringLiteral("/children")) ||
        ::rename(QFile::encodeName(kept).constData(), QFile::encodeName(to).constData()) != 0)
        return {QCoreApplication::translate("Roster",
                                            "The folder %1 cannot be moved back from the trash.")
                    .arg(QDir::toNativeSeparators(kept))};
    m_children.push_back(child);
    if (RosterChange saved = save(); !saved.ok()) {
        m_children.pop_back();
        ::rename(QFile::encodeName(to).constData(), QFile::encodeName(kept).constData());
        return saved;
    }
    return {};
}

} // namespace zorbly
