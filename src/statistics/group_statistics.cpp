/*
 * Fetches group statistics tables from the admin service and turns them into chart input.
 * RequestGroupStatistics fills a TMemTable. ApplyPeriodFilter then narrows it to the rows on or
 * after a cut-off from PeriodCutOff, written as a filter by PeriodFilter. ChartPoints reads the X,
 * XL, Y, Y2 and Y3 fields of the visible rows into points. The kind and subtitle helpers map
 * choice indexes to the command's kind codes, and the value-mark helpers choose label visibility
 * and angle per choice and period.
 */
#include "statistics/group_statistics.h"

#include "service/clock.h"
#include "service/command_params.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/mem_table.h"
#include "service/requester.h"
#include "service/transport_error.h"

namespace tallimo {
namespace {

// A field of a row as a chart value; a missing field or a NULL draws as 0.
double ValueOf(const TMemTable& table, qsizetype row, int field) {
  // A field of -1 means FieldIndex found no such column in this kind's table.
  if (field < 0 || table.IsNull(row, field)) return 0;
  return table.AsFloat(row, field);
}

}  // namespace

bool RequestGroupStatistics(const QString& kind, const QString& licence, TMemTable& table,
                            const QString& logPrefix) {
  // Closed before the request, so a failed request leaves a closed table and not the previous
  // data.
  table.Close();
  try {
    // Every value of this command travels in the service Base64 form, the credentials included.
    const QStringList params =
        TCommandParams::Credentials(u"sUsr", u"sPwd", &Encode64).Add(u"Lic", licence).Add(u"Stat", kind);
    QByteArray answer;
    TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("GETGRPSTATS"), params, answer);
    const QByteArray trimmed = answer.trimmed();
    // Trimming is only for this check; the untrimmed answer is what gets loaded.
    if (trimmed.isEmpty() || trimmed == "-1") return false;
    table.Load(answer);
    return true;
  } catch (const std::exception& e) {
    WriteLog(logPrefix + ExceptionText(e));
    // Closed again in case Load threw partway through filling the table.
    table.Close();
    return false;
  }
}

QString CapacityKind(int item) {
  if (item == ciReplication) return QStringLiteral("CAP5c");
  // Every item except replication maps to item + 1: ciTop10 (3) gives "CAP4", and ciReplication
  // gives its own code.
  return QStringLiteral("CAP%1").arg(item + 1);
}

QString CapacitySubtitle(int item) {
  static const char* const kSubtitles[] = {"Kokonaiskapasiteetti", "Kapasiteetin kasvu", "Ryhmittäinen",
                                           "Top 10", "Replikointi"};
  // An index outside the five choices gives an empty subtitle instead of reading past the array.
  return item >= 0 && item <= ciReplication ? QString::fromUtf8(kSubtitles[item]) : QString();
}

QString LogKind(int item) {
  return QStringLiteral("LOG%1").arg(item + 1);
}

QDate PeriodCutOff(TChartPeriod period, const QDate& today) {
  switch (period) {
    case TChartPeriod::Week:
      return today.addDays(-7);
    case TChartPeriod::Month:
      return today.addMonths(-1);
    case TChartPeriod::None:
    case TChartPeriod::Year:
      break;
  }
  // None and Year both end up here: twelve months back from today.
  return today.addMonths(-12);
}

QString PeriodFilter(const QDate& cutOff) {
  return QStringLiteral("X >=") + cutOff.toString(QStringLiteral("yyyy-MM-dd"));
}

void ApplyPeriodFilter(TMemTable& table, TChartPeriod period) {
  table.SetFilter(PeriodFilter(PeriodCutOff(period, Now().date())));
  // The filter text is set first and filtering is switched on after it.
  table.SetFiltered(true);
}

QList<TChartPoint> ChartPoints(const TMemTable& table, bool dateX) {
  QList<TChartPoint> points;
  if (!table.IsOpen()) return points;
  const int x = table.FieldIndex(QStringLiteral("X"));
  const int label = table.FieldIndex(QStringLiteral("XL"));
  const int y = table.FieldIndex(QStringLiteral("Y"));
  const int y2 = table.FieldIndex(QStringLiteral("Y2"));
  const int y3 = table.FieldIndex(QStringLiteral("Y3"));
  points.reserve(table.RowCount());
  for (qsizetype row = 0; row < table.RowCount(); ++row) {
    TChartPoint p;
    // A missing or NULL X stays 0; with dateX the date-time becomes milliseconds since the epoch
    // for a date axis.
    if (x >= 0 && !table.IsNull(row, x))
      p.X = dateX ? double(table.AsDateTime(row, x).toMSecsSinceEpoch()) : table.AsFloat(row, x);
    if (label >= 0) p.Label = table.AsText(row, label);
    p.Y = ValueOf(table, row, y);
    p.Y2 = ValueOf(table, row, y2);
    p.Y3 = ValueOf(table, row, y3);
    points.append(p);
  }
  return points;
}

TValueMarks CapacityValueMarks(int item, TChartPeriod period) {
  const bool growth = item == ciGrowth;
  // Worked example: growth with Year hides the marks; growth with Month shows them upright (90);
  // every other combination shows them horizontal.
  return {!(growth && period == TChartPeriod::Year), growth && period == TChartPeriod::Month ? 90 : 0};
}

TValueMarks LogValueMarks(int item) {
  // The by-group log writes its marks upright, and the total log writes them horizontal.
  return {true, item == liByGroup ? 90 : 0};
}

}  // namespace tallimo
