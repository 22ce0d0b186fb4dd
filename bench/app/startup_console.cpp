// The console's own start, ended as soon as the sign-in window has been painted: the program
// bench_startup times. With BENCH_STARTUP_REPORT set it first prints what heavy objects exist.
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>

#include "app/admin_form.h"
#include "app/command_line.h"
#include "app/console_entry.h"
#include "app/pwd_form.h"
#include "platform/tallimo_application.h"
#include "startup_probe.h"

int main(int argc, char** argv) {
  tallimo::TTallimoApplication app(argc, argv);
  tallimo::ApplyCommandLine(app);
  tallimo::bench::TEndAtFirstPaint probe(
      [](QWidget* w) { return qobject_cast<tallimo::TPwdForm*>(w) != nullptr; });
  app.installEventFilter(&probe);
  int exitCode = 0;
  const auto mainWindow = tallimo::StartConsole(app, exitCode);
  std::fprintf(stderr, "the sign-in window was never painted\n");
  return 1;
}
