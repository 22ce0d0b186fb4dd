#pragma once

#include <QObject>
#include <QPointer>

namespace tallimo {

class TMemTable;

// The tables and chart series of the analysis panel, which exist only in the BRONTAL layout and
// live as long as the main window: one table per statistics page (CDS1 events, CDS1A, CDS2
// capacity, CDS3 logs, CDS4 workstation counts, CDS5) and the series the charts are drawn with.
class TStatisticsContainers {
 public:
  // Created in this order, each owned by `owner`.
  explicit TStatisticsContainers(QObject* owner);
  // Cleared and freed in the same order; errors on the way are of no consequence at that point.
  ~TStatisticsContainers();
  TStatisticsContainers(const TStatisticsContainers&) = delete;
  TStatisticsContainers& operator=(const TStatisticsContainers&) = delete;

  QPointer<TMemTable> CDS1, CDS1A, CDS2, CDS3, CDS4, CDS5;
  // The series last drawn on each chart (the log chart's three value sets are one bar series); the
  // chart module's, none without it.
  QPointer<QObject> TCS1, TCS2, TCS3, TCS3b, TCS3c, TCS4;
};

}  // namespace tallimo
