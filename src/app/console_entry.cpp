#include "app/console_entry.h"

#include <QPointer>

#include "app/admin_form.h"
#include "app/artwork.h"
#include "app/msg_form.h"
#include "app/splash_screen_form.h"
#include "platform/message_window.h"
#include "platform/request_waiter.h"
#include "platform/tallimo_application.h"

namespace tallimo {

std::unique_ptr<TAdminForm> StartConsole(TTallimoApplication& app, int& exitCode) {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ApplicationIcon(size)));
  app.setWindowIcon(icon);
  // The splash exists from the start but is not seen during the sign-in.
  QPointer<TSplashScreenForm> splash = new TSplashScreenForm();
  splash->show();
  splash->hide();

  SetMessageWindow(&ShowMsgForm);
  auto form = std::make_unique<TAdminForm>();
  app.RequestWaiter().SetStatusBar(form->StBar());
  const TStartResult result = form->FormCreate(splash);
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
