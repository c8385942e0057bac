#include "report/bar_chart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

namespace zorbly {

namespace {

struct Module {
    MakeBarChartFunction make = nullptr;
    QString problem;
};

Module &LoadedModule() {
    static Module module = [] {
        Module found;
        const QString file = QStringLiteral(ZORBLY_CHARTS_MODULE);
        for (const QString &folder : BarChartModuleFolders()) {
            const QString path = QDir(folder).filePath(file);
            if (!QFileInfo::exists(path))
                continue;
            QLibrary library(path);
            found.make =
                reinterpret_cast<MakeBarChartFunction>(library.resolve(kMakeBarChartSymbol));
            if (found.make) {
                found.problem.clear();
                return found;
            }
            found.problem = library.errorString();
        }
        if (found.problem.isEmpty())
            found.problem = QStringLiteral("%1 is in none of %2")
                                .arg(file, BarChartModuleFolders().join(QStringLiteral(", ")));
        return found;
    }();
    return module;
}

} // namespace

QStringList BarChartModuleFolders() {
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        folders << bin << QDir::cleanPath(bin + QStringLiteral("/" ZORBLY_CHARTS_FROM_BIN));
    }
    folders << QStringLiteral(ZORBLY_CHARTS_BUILD_DIR);
    folders.removeDuplicates();
    return folders;
}

QString BarChartModuleProblem() {
    return LoadedModule().problem;
}

QWidget *MakeBarChart(const BarChartSpec &spec) {
    const MakeBarChartFunction make = LoadedModule().make;
    return make ? make(spec) : nullptr;
}

} // namespace zorbly
