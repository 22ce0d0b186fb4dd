/*
 * Runs the start-up in a fixed order: the window icon and message hook, then the modal sign-in,
 * then the splash and main window, whose start-up result decides whether the program goes on.
 */
#include "app/console_entry.h"

#include <QPointer>

#include "app/admin_form.h"
#include "app/artwork.h"
#include "app/msg_form.h"
#include "app/pwd_form.h"
#include "app/splash_screen_form.h"
#include "platform/message_window.h"
#include "platform/request_waiter.h"
#include "platform/tallimo_application.h"

namespace tallimo {

std::unique_ptr<TAdminForm> StartConsole(TTallimoApplication& app, int& exitCode) {
  app.setWindowIcon(ApplicationWindowIcon());
  SetMessageWindow(&ShowMsgForm);
  // The sign-in window comes first: nothing of the main window is built before it shows.
  if (!SignIn()) {
    exitCode = 0;
    return nullptr;
  }
  // A QPointer turns null if the splash is closed during StartSignedIn, since closing frees it, so
  // the close below is skipped.
  QPointer<TSplashScreenForm> splash = new TSplashScreenForm();
  auto form = std::make_unique<TAdminForm>();
  // This is set before StartSignedIn, so the requests it makes report to this status bar.
  app.RequestWaiter().SetStatusBar(form->StBar());
  const TStartResult result = form->StartSignedIn(splash);
  if (splash) splash->close();
  if (!result.Continue) {
    exitCode = result.ExitCode;
    return nullptr;
  }
  form->show();
  form->activateWindow();
  exitCode = 0;
  return form;
}

}  // namespace tallimo
