#pragma once

#include <QApplication>
#include <memory>

namespace tallimo {

class TMessageBoxDialogs;
class TQtDesktop;
class TQtCursor;
class TRequestWaiter;

// The console's application object: the title, the platform services (dialogs, desktop,
// cursor, request waiting) and the last line of the general error handling: an exception that
// escapes an event handler is shown as an error dialog with its own text; the program goes on.
// Handlers are connected through Guarded (general_error.h), so this is seldom reached.
class TTallimoApplication : public QApplication {
  Q_OBJECT
 public:
  TTallimoApplication(int& argc, char** argv);
  ~TTallimoApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  TRequestWaiter& RequestWaiter() { return *waiter_; }

 private:
  std::unique_ptr<TMessageBoxDialogs> dialogs_;
  std::unique_ptr<TQtDesktop> desktop_;
  std::unique_ptr<TQtCursor> cursor_;
  std::unique_ptr<TRequestWaiter> waiter_;
};

}  // namespace tallimo
