// Showing a seller with 50,000 customers: from the "AllC2" answer received to both customer lists
// filled and sorted by caption, against reading the same answer alone (splitting it into lines and
// parsing the rows into their two row sets). Filling and sorting should cost at most 1.3 times the
// reading; the times and the ratio are printed after the run.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>

#include "accounts/directory_lists.h"
#include "service/list_rows.h"
#include "service/list_rows_model.h"
#include "service/text_lines.h"
#include "support/allc2_answer.h"
#include "support/bench_report.h"

using namespace tallimo;

namespace {

constexpr int kCustomers = bench::kAllC2Customers;
using bench::AllC2Answer;

void BM_ParseCustomerList(benchmark::State& state) {
  const QString& text = AllC2Answer();
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadCustomerRows(text));
}
BENCHMARK(BM_ParseCustomerList)->Unit(benchmark::kMillisecond)->Apply(bench::BestOfSingleRuns);

// The same answer into the customer pane's two list models, kept sorted by caption.
void BM_ShowSellerCustomers(benchmark::State& state) {
  const QString& text = AllC2Answer();
  for (auto _ : state) {
    TListRowsModel inUse({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    TListRowsModel outOfUse({QStringLiteral("Asiakas"), QStringLiteral("id")});
    inUse.SetSortedByCaption(true);
    outOfUse.SetSortedByCaption(true);
    TCustomerRows rows = CustomerRows(SplitLines(text));
    inUse.AppendFields(std::move(rows.InUse));
    outOfUse.AppendFields(std::move(rows.OutOfUse));
    benchmark::DoNotOptimize(inUse.RowCount() + outOfUse.RowCount());
  }
  state.counters["customers"] = double(kCustomers);
}
BENCHMARK(BM_ShowSellerCustomers)->Unit(benchmark::kMillisecond)->Apply(bench::BestOfSingleRuns);

}  // namespace

void bench::BeforeRun() {}

void bench::AfterRun(const TTimesReporter& times) {
  std::printf("\nAllC2 answer, %d customers, best of 200 single runs:\n", kCustomers);
  times.PrintRatio("filled and sorted / read into row sets", "BM_ShowSellerCustomers", "BM_ParseCustomerList",
                   "<= 1.3");
}
