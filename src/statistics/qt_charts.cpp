// The chart module: Qt Charts as the console's chart views. Built as a library of its own, which
// the console opens with the first chart or series it makes (see chart_views.h).
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "statistics/chart_views.h"

namespace tallimo {
namespace {

// Labels have no decimals, since these axes count things.
QValueAxis* CountAxis(const QString& title) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setLabelFormat(QStringLiteral("%.0f"));
  return axis;
}

class TQtChartView final : public TChartView {
 public:
  // chart_ is handed to the QChartView below, which owns it from then on.
  TQtChartView(QWidget* parent, const QString& title) : TChartView(parent), chart_(new QChart) {
    chart_->setTitle(title);
    QFont font = chart_->titleFont();
    font.setBold(true);
    // The title is bold and 15% larger than the chart's default title font.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    chart_->setTitleFont(font);
    // The legend starts hidden; DrawBars shows it only when there are several bar sets.
    chart_->legend()->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QChartView(chart_, this);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view);
  }

  void SetTitle(const QString& title) override { chart_->setTitle(title); }
  // Unlike Clear, this keeps the axes.
  void RemoveSeries() override { chart_->removeAllSeries(); }
  QObject* Chart() const override { return chart_; }

  QObject* DrawDateLine(const QList<TChartPoint>& points, TPointValue value, const QColor& color,
                        const QString& leftTitle, const QString& bottomTitle) override {
    // Cleared first, so axes from the previous drawing do not pile up beside the new ones.
    Clear();
    auto* series = new QLineSeries;
    series->setColor(color);
    QList<QPointF> xy;
    xy.reserve(points.size());
    double top = 0;
    for (const TChartPoint& p : points) {
      xy.append(QPointF(p.X, p.*value));
      // top starts at 0, so negative values never push the value axis below zero.
      top = std::max(top, p.*value);
    }
    series->replace(xy);
    chart_->addSeries(series);
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("d.M.yyyy"));
    time->setTitleText(bottomTitle);
    // The time axis spans the first point's X to the last point's X, so the points are expected in
    // ascending X order; with no points the axis keeps its default range.
    if (!points.isEmpty()) {
      time->setRange(QDateTime::fromMSecsSinceEpoch(qint64(points.first().X)),
                     QDateTime::fromMSecsSinceEpoch(qint64(points.last().X)));
    }
    QValueAxis* values = CountAxis(leftTitle);
    // With no points or only zero values the range becomes 0 to 1, and applyNiceNumbers then
    // rounds the upper bound to a round value.
    values->setRange(0, top > 0 ? top : 1);
    values->applyNiceNumbers();
    chart_->addAxis(time, Qt::AlignBottom);
    chart_->addAxis(values, Qt::AlignLeft);
    series->attachAxis(time);
    series->attachAxis(values);
    // A single line needs no legend.
    chart_->legend()->setVisible(false);
    return series;
  }

  QObject* DrawBars(const QList<TChartPoint>& points, const TBarChartPlan& plan) override {
    Clear();
    // Stacked sets are piled into one bar per label; otherwise the bars stand side by side.
    QAbstractBarSeries* series = plan.Stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                              : static_cast<QAbstractBarSeries*>(new QBarSeries);
    QStringList labels;
    labels.reserve(points.size());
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
        // top is the largest single value across all sets.
        top = std::max(top, p.*setPlan.Value);
      }
      set->append(values);
      series->append(set);
    }
    chart_->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    categories->setTitleText(plan.BottomTitle);
    QValueAxis* values = CountAxis(plan.LeftTitle);
    if (plan.FixedMaximum) {
      // A fixed maximum is used exactly as given, without applyNiceNumbers.
      values->setRange(0, *plan.FixedMaximum);
    } else {
      values->setRange(0, top > 0 ? top : 1);
      values->applyNiceNumbers();
    }
    chart_->addAxis(categories, Qt::AlignBottom);
    chart_->addAxis(values, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
    // The legend appears only when there is more than one set to tell apart.
    chart_->legend()->setVisible(plan.Sets.size() > 1);
    return series;
  }

 private:
  // The series and the axes go; the title stays.
  void Clear() {
    // removeAllSeries deletes the series. removeAxis hands ownership of each axis back to the
    // caller, so each axis is deleted here.
    chart_->removeAllSeries();
    // axes() returns a list of its own, so removing axes while looping over it does not disturb
    // the loop.
    for (QAbstractAxis* axis : chart_->axes()) {
      chart_->removeAxis(axis);
      delete axis;
    }
  }

  QChart* chart_;
};

class TQtCharts final : public TCharts {
 public:
  TChartView* NewView(QWidget* parent, const QString& title) override {
    return new TQtChartView(parent, title);
  }

  // The series is added to no chart; its QObject parent, owner, frees it.
  QObject* NewSeries(QObject* owner) override { return new QLineSeries(owner); }

  void SetValueMarks(QObject* series, const TValueMarks& marks) override {
    // Bar series take both visibility and angle. A line series ignores the angle and shows each
    // point's y value, without clipping.
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
      bars->setLabelsVisible(marks.Visible);
      bars->setLabelsAngle(marks.Angle);
    } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
      line->setPointLabelsVisible(marks.Visible);
      line->setPointLabelsFormat(QStringLiteral("@yPoint"));
      line->setPointLabelsClipping(false);
    }
  }

  // A series drawn in a chart belongs to the chart until it is taken out of it.
  void Release(QObject* series) override {
    // removeSeries passes ownership back, so the delete below frees the series either way; a
    // series in no chart is deleted directly.
    if (auto* drawn = qobject_cast<QAbstractSeries*>(series); drawn && drawn->chart())
      drawn->chart()->removeSeries(drawn);
    delete series;
  }
};

}  // namespace
}  // namespace tallimo

// The console finds this function by the name in kChartsFunction. It returns the same static
// object for as long as the library stays loaded.
extern "C" Q_DECL_EXPORT tallimo::TCharts* TallimoCharts() {
  static tallimo::TQtCharts charts;
  return &charts;
}
