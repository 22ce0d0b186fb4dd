/*
 * Builds the application object: its name and identity, the console style, the wheel guard, and
 * the four platform services it owns, installed as the global services. The destructor uninstalls
 * them before the owned objects are destroyed, so no global service pointer is left to a deleted
 * object. notify catches exceptions escaping event delivery and reports them.
 */
#include "platform/tallimo_application.h"

#include "build_config.h"
#include "platform/console_style.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/message_box_dialogs.h"
#include "platform/qt_cursor.h"
#include "platform/qt_desktop.h"
#include "platform/request_waiter.h"
#include "platform/wheel_guard.h"
#include "service/transport_error.h"

namespace tallimo {

TTallimoApplication::TTallimoApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      dialogs_(std::make_unique<TMessageBoxDialogs>()),
      desktop_(std::make_unique<TQtDesktop>()),
      cursor_(std::make_unique<TQtCursor>()),
      waiter_(std::make_unique<TRequestWaiter>()) {
  setApplicationName(QStringLiteral("Tallimo"));
  // No display name: the toolkit would append it to every window caption.
  setOrganizationName(QStringLiteral("Vendrel"));
  setApplicationVersion(QString::fromLatin1(build::kVersion));
  // Ties the windows to the installed desktop entry (its icon and name in the task bar).
  setDesktopFileName(QStringLiteral("fi.orvanta.Tallimo"));
  ApplyConsoleStyle(*this);
  // A child of the application, filtering the events of every object.
  installEventFilter(new TWheelGuard(this));
  SetDialogService(dialogs_.get());
  SetDesktopService(desktop_.get());
  SetCursorService(cursor_.get());
  SetRequestUi(waiter_.get());
}

TTallimoApplication::~TTallimoApplication() {
  SetRequestUi(nullptr);
  SetCursorService(nullptr);
  SetDesktopService(nullptr);
  SetDialogService(nullptr);
}

bool TTallimoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportUnhandledException(e);
  } catch (...) {
    ReportUnknownException();
  }
  // After a report the event counts as not handled and the event loop goes on.
  return false;
}

}  // namespace tallimo
