// The main() of every benchmark program; see bench_report.h.
#include <benchmark/benchmark.h>

#include "support/bench_report.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tallimo::bench::BeforeRun();
  tallimo::bench::TTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tallimo::bench::AfterRun(reporter);
  benchmark::Shutdown();
  return 0;
}
