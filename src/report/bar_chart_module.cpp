// zorbly-charts: the report's bar charts, a module loaded when the first
// report is drawn (see bar_chart.h).
#include "report/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

extern "C" Q_DECL_EXPORT QWidget *zorblyMakeBarChart(const zorbly::BarChartData &data) {
    auto *set = new QBarSet(data.setName);
    set->append(data.values);
    set->setColor(data.colour);
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.9);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(data.title);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *days = new QBarCategoryAxis;
    days->append(data.labels);
    // Twenty-eight labels do not fit under the bars: the page names the
    // span under the charts instead.
    days->setLabelsVisible(false);
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    auto *amount = new QValueAxis;
    const qreal most =
        data.values.isEmpty() ? 0 : *std::max_element(data.values.begin(), data.values.end());
    if (data.wholeNumbers) {
        // A count has no half puzzles: every mark on the axis is whole.
        const zorbly::WholeNumberAxis axis = zorbly::WholeNumberAxisFor(most);
        amount->setRange(0, axis.top);
        amount->setTickCount(axis.ticks);
        amount->setLabelFormat("%d");
    } else {
        amount->setRange(0, std::max<qreal>(most, 1));
        amount->applyNiceNumbers();
        amount->setLabelFormat("%g");
    }
    QFont small = amount->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    amount->setLabelsFont(small);
    chart->addAxis(amount, Qt::AlignLeft);
    series->attachAxis(amount);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(data.minimumHeight);
    return view;
}
