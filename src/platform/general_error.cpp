/*
 * Restores the normal cursor when a cursor service is installed, then shows the exception's text
 * in the error dialog; a cancelled request shows nothing.
 */
#include "platform/general_error.h"

#include "platform/dialogs.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"

namespace tallimo {

void ReportUnhandledException(const std::exception& e) {
  if (CursorService()) CursorService()->ResetDefault();
  ShowFailure(QString(), e);
}

void ShowFailure(const QString& prefix, const std::exception& e) {
  // The dynamic_cast also matches any class derived from ERequestCancelled.
  if (dynamic_cast<const ERequestCancelled*>(&e)) return;
  ShowError(prefix + ExceptionText(e));
}

void ReportUnknownException() {
  if (CursorService()) CursorService()->ResetDefault();
  ShowError(QStringLiteral("Tuntematon virhe."));
}

}  // namespace tallimo
