// Showing a seller with 50,000 customers: from the "AllC2" answer received to both customer lists
// filled and sorted by caption, against reading the same answer alone (splitting it into lines and
// parsing the rows into plain lists). Filling and sorting should cost at most three times the
// reading; the times and the ratio are printed after the run.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <map>
#include <string>

#include "accounts/directory_lists.h"
#include "accounts/list_rows.h"
#include "accounts/list_rows_model.h"
#include "service/text_lines.h"

using namespace tallimo;

namespace {

constexpr int kCustomers = 50000;

// Roughly what the service sends: one customer in eight out of use, realistic name lengths.
const QString& AllC2Answer() {
  static const QString text = [] {
    const char* names[] = {"Rakennus Virtanen Oy", "Tilitoimisto Nieminen Ky", "Kuljetus Mäkelä Oy",
                           "Hammaslääkäri Hämäläinen", "Lakiasiaintoimisto Koskinen & Co"};
    QString t;
    for (int i = 0; i < kCustomers; ++i) {
      t += i % 8 == 7 ? QStringLiteral("True\r\n") : QStringLiteral("False\r\n");
      t += QString::fromUtf8(names[i % 5]) + QStringLiteral(" %1\r\n").arg(i);
      t += QString::number(1000000 + i) + QStringLiteral("\r\n");
    }
    return t;
  }();
  return text;
}

void BM_ParseCustomerList(benchmark::State& state) {
  const QString& text = AllC2Answer();
  for (auto _ : state) {
    TPlainListRows inUse, outOfUse;
    TCustomerRows rows = CustomerRows(SplitLines(text));
    inUse.AppendRows(std::move(rows.InUse));
    outOfUse.AppendRows(std::move(rows.OutOfUse));
    benchmark::DoNotOptimize(inUse.RowCount() + outOfUse.RowCount());
  }
}
BENCHMARK(BM_ParseCustomerList)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The same answer into the customer pane's two list models, kept sorted by caption.
void BM_ShowSellerCustomers(benchmark::State& state) {
  const QString& text = AllC2Answer();
  for (auto _ : state) {
    TListRowsModel inUse({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    TListRowsModel outOfUse({QStringLiteral("Asiakas"), QStringLiteral("id")});
    inUse.SetSortedByCaption(true);
    outOfUse.SetSortedByCaption(true);
    TCustomerRows rows = CustomerRows(SplitLines(text));
    inUse.AppendRows(std::move(rows.InUse));
    outOfUse.AppendRows(std::move(rows.OutOfUse));
    benchmark::DoNotOptimize(inUse.RowCount() + outOfUse.RowCount());
  }
  state.counters["customers"] = double(kCustomers);
}
BENCHMARK(BM_ShowSellerCustomers)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Prints as usual and keeps each benchmark's median times per iteration.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  struct TTimes {
    double Real = 0;  // ms
    double Cpu = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, TTimes> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto parse = reporter.times.find("BM_ParseCustomerList");
  const auto show = reporter.times.find("BM_ShowSellerCustomers");
  if (parse != reporter.times.end() && show != reporter.times.end() && parse->second.Real > 0) {
    const TRatioReporter::TTimes& p = parse->second;
    const TRatioReporter::TTimes& s = show->second;
    std::printf("\nAllC2 answer, %d customers, medians of 5:\n", kCustomers);
    std::printf("  read into plain lists         %.2f ms real, %.2f ms CPU\n", p.Real, p.Cpu);
    std::printf("  both lists filled and sorted  %.2f ms real, %.2f ms CPU\n", s.Real, s.Cpu);
    std::printf("  ratio                         %.2f real, %.2f CPU (target <= 3)\n", s.Real / p.Real,
                s.Cpu / p.Cpu);
  }
  return 0;
}
