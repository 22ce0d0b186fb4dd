#include "statistics/statistics_containers.h"

#include "service/mem_table.h"
#include "statistics/chart_views.h"

namespace tallimo {
namespace {

// A series of the chart module; none without the module.
QObject* NewSeries(TCharts* charts, QObject* owner, const char* name) {
  if (!charts) return nullptr;
  QObject* series = charts->NewSeries(owner);
  series->setObjectName(QString::fromLatin1(name));
  return series;
}

TMemTable* NewTable(QObject* owner, const char* name) {
  auto* table = new TMemTable(owner);
  table->setObjectName(QString::fromLatin1(name));
  return table;
}

// Clears and frees one container; errors on the way are of no consequence at that point.
void Release(QObject* container) {
  if (!container) return;
  try {
    if (auto* table = qobject_cast<TMemTable*>(container)) {
      table->Close();
      delete table;
    } else if (TCharts* charts = Charts()) {
      charts->Release(container);  // a series exists only when the module does
    } else {
      delete container;
    }
  } catch (...) {
  }
}

}  // namespace

TStatisticsContainers::TStatisticsContainers(QObject* owner) {
  TCharts* charts = Charts();
  CDS1 = NewTable(owner, "CDS1");
  CDS1A = NewTable(owner, "CDS1A");
  TCS1 = NewSeries(charts, owner, "TCS1");
  CDS2 = NewTable(owner, "CDS2");
  TCS2 = NewSeries(charts, owner, "TCS2");
  CDS3 = NewTable(owner, "CDS3");
  TCS3 = NewSeries(charts, owner, "TCS3");
  TCS3b = NewSeries(charts, owner, "TCS3b");
  TCS3c = NewSeries(charts, owner, "TCS3c");
  CDS4 = NewTable(owner, "CDS4");
  TCS4 = NewSeries(charts, owner, "TCS4");
  CDS5 = NewTable(owner, "CDS5");
}

TStatisticsContainers::~TStatisticsContainers() {
  // Each is read when its turn comes: one freed before may have been another's too.
  Release(CDS1);
  Release(CDS1A);
  Release(TCS1);
  Release(CDS2);
  Release(TCS2);
  Release(CDS3);
  Release(TCS3);
  Release(TCS3b);
  Release(TCS3c);
  Release(CDS4);
  Release(TCS4);
  Release(CDS5);
}

}  // namespace tallimo
