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
    bool wholeNumbers = false; // the values count things: the axis marks whole numbers only
};

// An axis from 0 to top with ticks ticks, each a whole number, for values
// up to most: steps of 1, 2 or 5 times a power of ten, at most 6 steps.
struct WholeNumberAxis {
    int top = 1;
    int ticks = 2;
};
inline WholeNumberAxis WholeNumberAxisFor(double most) {
    const int needed = most <= 1 ? 1 : static_cast<int>(most + 0.999999);
    int step = 1;
    for (int scale = 1;; scale *= 10) {
        for (const int factor : {1, 2, 5}) {
            step = factor * scale;
            if ((needed + step - 1) / step <= 6)
                return {(needed + step - 1) / step * step, (needed + step - 1) / step + 1};
        }
    }
}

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
