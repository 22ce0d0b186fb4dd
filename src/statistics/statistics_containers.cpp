#include "statistics/statistics_containers.h"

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
  const QList<QObject*> inOrder = {CDS1, CDS1A, TCS1, CDS2, TCS2, CDS3, TCS3, TCS3b, TCS3c, CDS4, TCS4, CDS5};
  for (QObject* container : inOrder) {
    if (!container) continue;
    try {
      if (auto* table = qobject_cast<TMemTable*>(container)) table->Close();
      delete container;
    } catch (...) {
    }
  }
}

}  // namespace tallimo
