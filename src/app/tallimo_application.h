#pragma once

#include <memory>

#include <QApplication>

namespace tallimo {

class TMessageBoxDialogs;
class TQtDesktop;
class TQtCursor;
class TRequestWaiter;

// The console's application object: the title, the platform services (dialogs, desktop,
// cursor, request waiting) and the general error handler. An exception that escapes an event
// handler is shown as an error dialog with the exception's own text; the program goes on.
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

// Shows an exception the way the general error handler does.
void ReportUnhandledException(const std::exception& e);

}  // namespace tallimo
