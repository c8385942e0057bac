/*
 * Looks through the program's library folders for the charts module, resolves its one function and
 * keeps either the pointer or the reason for failing. Both public functions read that single kept
 * result, so whichever is called first does the loading.
 */
#include "report/bar_chart.h"

#include "platform/data_folder.h"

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
    // Runs once, on the first call. A failure is kept too, so later calls do not search again.
    static Module module = [] {
        Module found;
        const QString file = QStringLiteral(ZORBLY_CHARTS_MODULE);
        for (const QString &folder : ProgramLibFolders()) {
            const QString path = QDir(folder).filePath(file);
            if (!QFileInfo::exists(path))
                continue;
            // QLibrary's destructor does not unload the module, so the pointer outlives this
            // local.
            QLibrary library(path);
            found.make =
                reinterpret_cast<MakeBarChartFunction>(library.resolve(kMakeBarChartSymbol));
            if (found.make) {
                // An earlier folder may have held a file that failed to load.
                found.problem.clear();
                return found;
            }
            found.problem = library.errorString();
        }
        if (found.problem.isEmpty())
            found.problem = QStringLiteral("%1 is in none of %2")
                                .arg(file, ProgramLibFolders().join(QStringLiteral(", ")));
        return found;
    }();
    return module;
}

} // namespace

QString BarChartModuleProblem() {
    return LoadedModule().problem;
}

QWidget *MakeBarChart(const BarChartData &data) {
    const MakeBarChartFunction make = LoadedModule().make;
    return make ? make(data) : nullptr;
}

} // namespace zorbly
