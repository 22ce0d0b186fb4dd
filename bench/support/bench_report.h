// Keeps each benchmark's real and CPU time while the console reporter prints as usual, so a
// benchmark program can print the ratios it exists for, all measured in the same run. With
// repetitions, the median of them counts (one disturbed repetition does not decide a ratio), or
// the best of them where a benchmark asks for that (BestOf15).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallimo::bench {

class TTimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "best") {
        times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        best_[name] = true;
        medians_[name] = true;
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !best_[name]) {
        times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        medians_[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !medians_[name]) {
        times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Real and CPU time of a benchmark in its own unit; negative when it did not run.
  std::pair<double, double> Time(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? std::pair(-1.0, -1.0) : it->second;
  }
  // The ratio of real times (the figure that counts) and, to show how busy the machine was,
  // of CPU times.
  void PrintRatio(const char* what, const std::string& a, const std::string& b, const char* target) const {
    const auto [ra, ca] = Time(a);
    const auto [rb, cb] = Time(b);
    if (ra < 0 || rb < 0) {
      std::printf("%-42s n/a (filtered out)\n", what);
      return;
    }
    std::printf("%-42s %5.2f  (CPU %5.2f; %s / %s, target %s)\n", what, ra / rb, ca / cb, a.c_str(),
                b.c_str(), target);
  }

 private:
  std::map<std::string, std::pair<double, double>> times_;
  std::map<std::string, bool> medians_;
  std::map<std::string, bool> best_;
};

// The fastest of the repetitions, as an aggregate named "best": on a busy machine other work only
// ever adds time, so where a benchmark asks for it (BestOf15, BestOfSingleRuns), the best of N
// counts instead of the median.
inline double Best(const std::vector<double>& v) {
  return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}
// For Apply(): fifteen repetitions, of which the best counts.
inline void BestOf15(benchmark::internal::Benchmark* b) {
  b->Repetitions(15)->ComputeStatistics("best", Best)->DisplayAggregatesOnly(true);
}
// For Apply(), for the two sides of a ratio that each take milliseconds: 200 single runs, of which
// the best counts. The main() shuffles the repetitions of a program's benchmarks together, so the
// two sides take turns through the whole run and a busy spell of the machine weighs on both
// alike; a repetition of many runs in a row would hand it to one side only.
inline void BestOfSingleRuns(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(200)->ComputeStatistics("best", Best)->DisplayAggregatesOnly(true);
}

// A figure that is not a time (memory, counts) against its baseline, printed like the ratios above.
inline void PrintFigureRatio(const char* what, double a, double b, const char* target) {
  std::printf("%-42s %5.2f  (%.0f / %.0f, target %s)\n", what, b > 0 ? a / b : -1.0, a, b, target);
}

// The one main() of every benchmark program (support/bench_main.cpp) reads the benchmark flags, calls
// BeforeRun(), runs the benchmarks with a TTimesReporter and hands it to AfterRun(). Each program
// defines both.

// Builds what the benchmarks share, so that no benchmark's timing includes it.
void BeforeRun();
// Prints the figures the program exists for, from the times of the run, and releases what it holds.
void AfterRun(const TTimesReporter& times);

}  // namespace tallimo::bench
