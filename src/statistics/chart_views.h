#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>

#include "statistics/group_statistics.h"

namespace tallimo {

// The analysis charts, drawn from the points of a statistics table. They are made by the console's
// chart module, a library of its own around Qt Charts, opened when the first chart or chart series
// is made: a session that makes none (any layout but BRONTAL) never loads Qt Charts.

// The value of a point a bar set or line takes.
using TPointValue = double TChartPoint::*;

// One bar set per value, over the points' labels.
struct TBarSetPlan {
  QString Name;
  TPointValue Value;
  QColor Color;
};
struct TBarChartPlan {
  QList<TBarSetPlan> Sets;
  bool Stacked = false;
  std::optional<double> FixedMaximum;  // the value axis from 0 to this; automatic when absent
  QString LeftTitle, BottomTitle;
};

inline const QColor kRed{255, 0, 0};
inline const QColor kGreen{0, 128, 0};
inline const QColor kBlue{0, 0, 255};

// One chart on screen under its title. Each drawing empties the chart (series and axes) and draws
// it anew; the series drawn is returned, owned by the chart.
class TChartView : public QWidget {
 public:
  using QWidget::QWidget;

  virtual void SetTitle(const QString& title) = 0;  // rich text: "<br>" and "<small>" work
  virtual void RemoveSeries() = 0;                  // the axes stay
  // One line of values over date-time X.
  virtual QObject* DrawDateLine(const QList<TChartPoint>& points, TPointValue value, const QColor& color,
                                const QString& leftTitle, const QString& bottomTitle) = 0;
  virtual QObject* DrawBars(const QList<TChartPoint>& points, const TBarChartPlan& plan) = 0;
  // Qt's chart itself (a QChart), for what looks into the drawing; null without the module.
  virtual QObject* Chart() const = 0;
};

// What the module offers.
class TCharts {
 public:
  virtual TChartView* NewView(QWidget* parent, const QString& title) = 0;
  // An empty series that is in no chart yet.
  virtual QObject* NewSeries(QObject* owner) = 0;
  // The value marks of a series (bars: rotated as told; a line's point labels stay level).
  virtual void SetValueMarks(QObject* series, const TValueMarks& marks) = 0;
  // Takes a series out of the chart it is drawn in, if any, and frees it.
  virtual void Release(QObject* series) = 0;

 protected:
  ~TCharts() = default;
};

// The module's charts, or null when the module cannot be opened; the first time it cannot be, the
// reason is logged with "Chart view unavailable: ".
TCharts* Charts();

// A chart view for `parent`: the module's, or without the module a notice in its place that draws
// nothing.
TChartView* NewChartView(QWidget* parent, const QString& title);

// The marks of a drawn series; nothing for no series.
void SetValueMarks(QObject* series, const TValueMarks& marks);

// What the module exports: its charts.
inline constexpr const char* kChartModule = "tallimo_charts";
inline constexpr const char* kChartsFunction = "TallimoCharts";
using TChartsFunction = TCharts* (*)();

}  // namespace tallimo
