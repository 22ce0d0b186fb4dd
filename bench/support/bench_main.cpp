// The main() of every benchmark program; see bench_report.h.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/bench_report.h"

int main(int argc, char** argv) {
  // The repetitions of the program's benchmarks run shuffled together, unless the command line
  // says otherwise (a flag given there comes later and wins).
  std::vector<char*> args(argv, argv + argc);
  char interleaved[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + (argc > 0 ? 1 : 0), interleaved);
  args.push_back(nullptr);
  argc = int(args.size()) - 1;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tallimo::bench::BeforeRun();
  tallimo::bench::TTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tallimo::bench::AfterRun(reporter);
  benchmark::Shutdown();
  return 0;
}
