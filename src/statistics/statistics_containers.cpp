#include "statistics/statistics_containers.h"

#include <QChart>
#include <QLineSeries>

#include "service/mem_table.h"

namespace tallimo {
namespace {

QAbstractSeries* NewSeries(QObject* owner, const char* name) {
  auto* series = new QLineSeries(owner);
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
    if (auto* table = qobject_cast<TMemTable*>(container)) table->Close();
    // A series drawn in a chart belongs to the chart until it is taken out of it.
    if (auto* series = qobject_cast<QAbstractSeries*>(container); series && series->chart())
      series->chart()->removeSeries(series);
    delete container;
  } catch (...) {
  }
}

}  // namespace

TStatisticsContainers::TStatisticsContainers(QObject* owner) {
  CDS1 = NewTable(owner, "CDS1");
  CDS1A = NewTable(owner, "CDS1A");
  TCS1 = NewSeries(owner, "TCS1");
  CDS2 = NewTable(owner, "CDS2");
  TCS2 = NewSeries(owner, "TCS2");
  CDS3 = NewTable(owner, "CDS3");
  TCS3 = NewSeries(owner, "TCS3");
  TCS3b = NewSeries(owner, "TCS3b");
  TCS3c = NewSeries(owner, "TCS3c");
  CDS4 = NewTable(owner, "CDS4");
  TCS4 = NewSeries(owner, "TCS4");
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
