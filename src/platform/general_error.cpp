#include "platform/general_error.h"

#include "platform/dialogs.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"

namespace tallimo {

void ReportUnhandledException(const std::exception& e) {
  if (CursorService()) CursorService()->ResetDefault();
  ShowError(ExceptionText(e));
}

void ReportUnknownException() {
  if (CursorService()) CursorService()->ResetDefault();
  ShowError(QStringLiteral("Tuntematon virhe."));
}

}  // namespace tallimo
