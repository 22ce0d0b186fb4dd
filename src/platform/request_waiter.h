#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStatusBar>

#include "service/request_ui.h"

class QAbstractButton;
class QPushButton;
class QStatusBar;

namespace tallimo {

// Keeps the console alive while a request runs: windows go on painting and timers run, the wait
// cursor is shown, and the status bar tells how long the service has been waited for. User
// input, close requests and window activations are swallowed until the answer is in, so no
// handler can run while another is still waiting for its answer. Only the request's cancel gets
// through: Escape, the "Peruuta" beside the waiting time, and the buttons registered for it.
class TRequestWaiter : public QObject, public TRequestUi {
  Q_OBJECT
 public:
  void RequestStarted(TCursorRule cursor) override;
  void RequestWaiting(qint64 elapsedMs) override;
  void RequestFinished(TCursorRule cursor) override;

  // The status bar that shows the waiting time and its "Peruuta" (the main window's).
  void SetStatusBar(QStatusBar* bar);
  // A button that stays usable while a request waits; its own handler cancels the request.
  void AddCancelButton(QAbstractButton* button);

  static QString WaitingText(qint64 elapsedMs);

 signals:
  // The waiting time to show ("Odotetaan palvelimen vastausta… N s"), once it is worth showing
  // and then every second; an empty text when the wait is over.
  void WaitingTextChanged(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PassesWhileWaiting(QObject* watched, QEvent* event) const;

  QPointer<QStatusBar> statusBar_;
  QPointer<QPushButton> statusCancel_;
  QList<QPointer<QAbstractButton>> cancelButtons_;
  qint64 shownSeconds_ = -1;
};

// True while a request (or a wait like one) is waiting for its answer.
bool RequestWaiting();

// The console's request waiter; null where none is installed (core tests, tools).
TRequestWaiter* ActiveRequestWaiter();

// Waits `ms` milliseconds the way a request waits for its answer: windows go on painting, user
// input waits, the cursor stays as it is. For the pauses the service expects between requests.
void WaitAsForRequest(qint64 ms);

}  // namespace tallimo
