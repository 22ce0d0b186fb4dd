/*
 * Applies the command line and runs start-up, entering the event loop only when a main window
 * comes back.
 */
#include "app/admin_form.h"
#include "app/command_line.h"
#include "app/console_entry.h"
#include "platform/tallimo_application.h"

int main(int argc, char** argv) {
  tallimo::TTallimoApplication app(argc, argv);
  tallimo::ApplyCommandLine(app);
  int exitCode = 0;
  const auto mainWindow = tallimo::StartConsole(app, exitCode);
  if (!mainWindow) return exitCode;
  return app.exec();
}
