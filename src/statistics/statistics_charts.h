#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "statistics/group_statistics.h"

class QChart;
class QAbstractSeries;
class QAbstractBarSeries;
class QLineSeries;

namespace tallimo {

// Draws the analysis charts from the points of a statistics table: each call empties the chart
// (series and axes) and draws it anew.

// The value of a point a bar set or line takes.
using TPointValue = double TChartPoint::*;

// One line of values over date-time X.
QLineSeries* DrawDateLine(QChart& chart, const QList<TChartPoint>& points, TPointValue value,
                          const QColor& color, const QString& leftTitle, const QString& bottomTitle);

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
QAbstractBarSeries* DrawBars(QChart& chart, const QList<TChartPoint>& points, const TBarChartPlan& plan);

// The value marks of a series (bars: rotated as told; a line's point labels stay level).
void SetValueMarks(QAbstractSeries* series, const TValueMarks& marks);

inline const QColor kRed{255, 0, 0};
inline const QColor kGreen{0, 128, 0};
inline const QColor kBlue{0, 0, 255};

}  // namespace tallimo
