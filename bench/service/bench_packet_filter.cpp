// Re-applying the surveillance filter (priority groups and a customer text, letter case ignored)
// over 100,000 rows, against a plain loop doing the same case-insensitive substring test on the
// same column.
#include "service/mem_table.h"
#include "support/bench_report.h"
#include "surveillance_sample.h"

using namespace tallimo;
using namespace tallimo::bench;

namespace {

constexpr int kRows = 100'000;
const QString kCustomerText = QStringLiteral("kone");
// All three priority groups ticked (the console's own text), so the customer test runs on nearly
// every row.
const QString kFilter = QStringLiteral(
    "((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY=3)  OR (PRIORITY > 3)) AND (CUSTOMER LIKE '%kone%')");

TMemTable& Table() {
  static TMemTable* table = [] {
    auto* t = new TMemTable;
    t->Load(WriteBinaryDataPacket(SurveillanceTable(kRows)));
    t->SetCaseInsensitive(true);
    t->SetFiltered(true);
    return t;
  }();
  return *table;
}

void BM_ApplyFilter(benchmark::State& state) {
  TMemTable& table = Table();
  for (auto _ : state) {
    table.SetFilter(kFilter);
    benchmark::DoNotOptimize(table.RowCount());
  }
  state.counters["shown"] = double(table.RowCount());
}

void BM_PlainLoop(benchmark::State& state) {
  const TDataTable& data = Table().Data();
  const TDataColumn& customers = data.Column(data.FieldIndex(u"CUSTOMER"));
  std::vector<quint32> rows;
  for (auto _ : state) {
    rows.clear();
    for (qsizetype r = 0; r < data.RowCount(); ++r) {
      if (customers.Text(r).contains(kCustomerText, Qt::CaseInsensitive)) rows.push_back(quint32(r));
    }
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["matches"] = double(rows.size());
}

BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

void bench::BeforeRun() {
  Table();
}

void bench::AfterRun(const TTimesReporter& times) {
  std::printf("\n%d rows, filter: %s\n", kRows, qPrintable(kFilter));
  times.PrintRatio("filter re-apply / plain substring loop", "BM_ApplyFilter", "BM_PlainLoop", "<= 2");
}
