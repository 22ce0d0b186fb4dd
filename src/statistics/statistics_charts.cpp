/*
 * Draws the statistics charts into a given QChart. DrawDateLine and DrawBars each first strip the
 * chart through Clear, build one new series from a list of TChartPoint, and read the plotted value
 * through a member pointer. Each then adds a bottom axis and a count axis that starts at zero, and
 * attaches both. The returned series can be handed to SetValueMarks, which tells bar and line
 * series apart at run time. Because every draw deletes the old series, a pointer kept from an
 * earlier draw dangles after the next one.
 */
#include "statistics/statistics_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace tallimo {
namespace {

// removeAllSeries deletes the series, but removeAxis only hands an axis back to the caller, so
// each axis has to be deleted here.
void Clear(QChart& chart) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
}

// With "%.0f", a tick at 12.0 reads "12". The caller owns the axis until addAxis.
QValueAxis* CountAxis(const QString& title) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setLabelFormat(QStringLiteral("%.0f"));
  return axis;
}

}  // namespace

QLineSeries* DrawDateLine(QChart& chart, const QList<TChartPoint>& points, TPointValue value,
                          const QColor& color, const QString& leftTitle, const QString& bottomTitle) {
  Clear(chart);
  auto* series = new QLineSeries;
  series->setColor(color);
  QList<QPointF> xy;
  xy.reserve(points.size());
  // top starts at 0, so negative values never lift the axis maximum.
  double top = 0;
  for (const TChartPoint& p : points) {
    // X is taken as milliseconds since the epoch, as the axis range below reads it.
    xy.append(QPointF(p.X, p.*value));
    top = std::max(top, p.*value);
  }
  series->replace(xy);
  chart.addSeries(series);
  auto* time = new QDateTimeAxis;
  time->setFormat(QStringLiteral("d.M.yyyy"));
  time->setTitleText(bottomTitle);
  // An empty list keeps the axis's default range. Otherwise the range runs from the first point's
  // X to the last's, following list order.
  if (!points.isEmpty()) {
    time->setRange(QDateTime::fromMSecsSinceEpoch(qint64(points.first().X)),
                   QDateTime::fromMSecsSinceEpoch(qint64(points.last().X)));
  }
  QValueAxis* values = CountAxis(leftTitle);
  // When every value is at most 0, or there are no points, top stays 0, and 0..1 avoids an empty
  // range. applyNiceNumbers then widens the ends to round ticks.
  values->setRange(0, top > 0 ? top : 1);
  values->applyNiceNumbers();
  // The axes join the chart before attachAxis, which works only with axes the chart already holds.
  chart.addAxis(time, Qt::AlignBottom);
  chart.addAxis(values, Qt::AlignLeft);
  series->attachAxis(time);
  series->attachAxis(values);
  chart.legend()->setVisible(false);
  return series;
}

QAbstractBarSeries* DrawBars(QChart& chart, const QList<TChartPoint>& points, const TBarChartPlan& plan) {
  Clear(chart);
  QAbstractBarSeries* series = plan.Stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
  QStringList labels;
  labels.reserve(points.size());
  // There is one category per point, in list order. Each set below adds its values in that same
  // order.
  for (const TChartPoint& p : points) labels.append(p.Label);
  double top = 0;
  for (const TBarSetPlan& setPlan : plan.Sets) {
    auto* set = new QBarSet(setPlan.Name);
    set->setColor(setPlan.Color);
    set->setBorderColor(setPlan.Color);
    QList<qreal> values;
    values.reserve(points.size());
    for (const TChartPoint& p : points) {
      values.append(p.*setPlan.Value);
      // top is the largest single value over all sets.
      top = std::max(top, p.*setPlan.Value);
    }
    set->append(values);
    series->append(set);
  }
  chart.addSeries(series);
  auto* categories = new QBarCategoryAxis;
  categories->append(labels);
  categories->setTitleText(plan.BottomTitle);
  QValueAxis* values = CountAxis(plan.LeftTitle);
  // A fixed maximum skips applyNiceNumbers, so the axis ends exactly at that value.
  if (plan.FixedMaximum) {
    values->setRange(0, *plan.FixedMaximum);
  } else {
    values->setRange(0, top > 0 ? top : 1);
    values->applyNiceNumbers();
  }
  chart.addAxis(categories, Qt::AlignBottom);
  chart.addAxis(values, Qt::AlignLeft);
  series->attachAxis(categories);
  series->attachAxis(values);
  // The legend shows only when there are at least two sets to tell apart.
  chart.legend()->setVisible(plan.Sets.size() > 1);
  return series;
}

void SetValueMarks(QAbstractSeries* series, const TValueMarks& marks) {
  if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
    bars->setLabelsVisible(marks.Visible);
    bars->setLabelsAngle(marks.Angle);
  } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
    line->setPointLabelsVisible(marks.Visible);
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    line->setPointLabelsClipping(false);
  }
}

}  // namespace tallimo
