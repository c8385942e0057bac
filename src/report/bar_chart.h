#pragma once
// The report's bar charts. Qt Charts, and the OpenGL libraries it brings
// along, live in a module of their own (zorbly-charts), loaded when the
// first report is drawn: a program that never shows a report never loads
// them (about 1.1 MiB resident at start).
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zorbly {

struct BarChartData {
    QString title;       // above the chart
    QString setName;     // what the bars count
    QList<qreal> values; // one bar each, left to right
    QStringList labels;  // one each, not shown under the bars
    QColor colour;
    int minimumHeight = 300;
};

// The module's one function, found by this name.
using MakeBarChartFunction = QWidget *(*)(const BarChartData &);
inline constexpr char kMakeBarChartSymbol[] = "zorblyMakeBarChart";

// A chart view made by the module (loaded the first time), named as asked;
// null when the module cannot be loaded.
QWidget *MakeBarChart(const BarChartData &data);

// Why loading the module failed (empty once it is loaded); it is looked for
// in ProgramLibFolders().
QString BarChartModuleProblem();

} // namespace zorbly
