// The start-up: from the process start to the sign-in window painted (offscreen), against a
// minimal Qt Widgets program that shows one window. Both programs end at that first paint
// (startup_probe.h); each iteration starts a fresh process and waits for it.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/bench_report.h"

extern char** environ;

namespace {

int Run(const char* program, bool report = false) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("BENCH_STARTUP_REPORT=", 0) != 0)
      env.push_back(entry);
  }
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  if (report) env.emplace_back("BENCH_STARTUP_REPORT=1");
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartConsole(benchmark::State& state) {
  for (auto _ : state) {
    if (Run(TALLIMO_STARTUP_CONSOLE) != 0)
      state.SkipWithError("the console did not reach the sign-in window");
  }
}
void BM_StartMinimal(benchmark::State& state) {
  for (auto _ : state) {
    if (Run(TALLIMO_STARTUP_MINIMAL) != 0) state.SkipWithError("the minimal program failed");
  }
}

// In turn, so that a busy moment of the machine falls on both.
BENCHMARK(BM_StartConsole)->Unit(benchmark::kMillisecond)->Iterations(4)->Apply(tallimo::bench::BestOf15);
BENCHMARK(BM_StartMinimal)->Unit(benchmark::kMillisecond)->Iterations(4)->Apply(tallimo::bench::BestOf15);

}  // namespace

void tallimo::bench::BeforeRun() {
  // Once with the report of what exists when the sign-in window shows.
  Run(TALLIMO_STARTUP_CONSOLE, true);
}

void tallimo::bench::AfterRun(const TTimesReporter& times) {
  std::printf("\n");
  times.PrintRatio("start to sign-in window / minimal program", "BM_StartConsole", "BM_StartMinimal",
                   "<= 1.5");
}
