#include "platform/data_folder.h"
#include "build_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zorbly {

QString DataFolder() {
    // applicationDirPath() needs the application object; without one (a
    // plain test program) only the build-tree folder makes sense.
    if (QCoreApplication::instance()) {
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/" ZORBLY_DATA_FROM_BIN);
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(ZORBLY_ASSETS_DIR);
}

QStringList ProgramLibFolders() {
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        folders << bin << QDir::cleanPath(bin + QStringLiteral("/" ZORBLY_LIB_FROM_BIN));
    }
    folders << QStringLiteral(ZORBLY_LIB_BUILD_DIR);
    folders.removeDuplicates();
    return folders;
}

} // namespace zorbly
