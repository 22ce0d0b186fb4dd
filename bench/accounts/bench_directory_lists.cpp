// Reading a large seller's "AllC2" answer (50,000 customers, 150,000 lines) into the in-use and
// out-of-use lists, against merely splitting the same answer into lines. The parse should cost
// at most 1.5 times the split; the ratio is printed after the run.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>

#include "accounts/directory_lists.h"
#include "service/list_rows.h"
#include "service/text_lines.h"
#include "support/allc2_answer.h"
#include "support/bench_report.h"

using namespace tallimo;

namespace {

constexpr int kCustomers = bench::kAllC2Customers;
using bench::AllC2Answer;

void BM_SplitLines(benchmark::State& state) {
  const QString& text = AllC2Answer();
  for (auto _ : state) {
    QStringList lines = SplitLines(text);
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond)->Apply(bench::BestOfSingleRuns);

void BM_ParseCustomerList(benchmark::State& state) {
  const QString& text = AllC2Answer();
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadCustomerRows(text));
  state.counters["customers"] = double(kCustomers);
}
BENCHMARK(BM_ParseCustomerList)->Unit(benchmark::kMillisecond)->Apply(bench::BestOfSingleRuns);

}  // namespace

void bench::BeforeRun() {}

void bench::AfterRun(const TTimesReporter& times) {
  std::printf("\nAllC2 answer, %d customers (%d lines), best of 200 single runs:\n", kCustomers,
              3 * kCustomers);
  times.PrintRatio("parse into row sets / split into lines", "BM_ParseCustomerList", "BM_SplitLines",
                   "<= 1.5");
}
