#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tallimo {

class TMemTable;

// The analysis panel's rules that need no window: the statistics request, the kinds, the period
// filter, the points a chart draws and its value marks.

// "GETGRPSTATS" of kind `kind` for the licence `licence` into `table`: the table is closed, its
// filtering switched off and its filter emptied first. An empty answer or "-1" is a failure even
// though the request went through; so is a failure of the request or of the packet, which is
// logged with `logPrefix`. True when the answer was loaded.
bool RequestGroupStatistics(const QString& kind, const QString& licence, TMemTable& table,
                            const QString& logPrefix);

// The capacity choices "Kokonaiskapasiteetti", "Kapasiteetin kasvu", "Ryhmittäin", "Top 10" and
// "Replikointi", and the log choices "Kokonaistilanne" and "Ryhmittäinen".
enum TCapacityItem { ciTotal = 0, ciGrowth, ciByGroup, ciTop10, ciReplication };
enum TLogItem { liTotal = 0, liByGroup };
QString CapacityKind(int item);  // "CAP1" .. "CAP4", "CAP5c"
QString CapacitySubtitle(int item);
QString LogKind(int item);  // "LOG1", "LOG2"

// The periods of the date filter; none chosen counts as a year.
enum class TChartPeriod { None, Week, Month, Year };
QDate PeriodCutOff(TChartPeriod period, const QDate& today);
// "X >=2024-05-01": the rows on or after the cut-off, in the table's filter language.
QString PeriodFilter(const QDate& cutOff);
// Filters `table` to the rows of the period ending today (from the console's clock).
void ApplyPeriodFilter(TMemTable& table, TChartPeriod period);

// One visible row of a statistics table as a chart draws it. X is milliseconds since the epoch
// when the kind's X is a date-time; fields the table does not have read as 0 or empty.
struct TChartPoint {
  double X = 0;
  QString Label;
  double Y = 0, Y2 = 0, Y3 = 0;
};
QList<TChartPoint> ChartPoints(const TMemTable& table, bool dateX);

// The value marks of a series: shown or not, and written horizontally (0) or upright (90).
struct TValueMarks {
  bool Visible = true;
  int Angle = 0;
};
TValueMarks CapacityValueMarks(int item, TChartPeriod period);
TValueMarks LogValueMarks(int item);

}  // namespace tallimo
