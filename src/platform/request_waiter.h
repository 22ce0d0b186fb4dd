#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStatusBar>

#include "service/request_ui.h"

class QStatusBar;

namespace tallimo {

// Keeps the console alive while a request runs: windows go on painting and timers run, the wait
// cursor is shown, and the status bar tells how long the service has been waited for. User
// input, close requests and window activations are swallowed until the answer is in, so no
// handler can run while another is still waiting for its answer.
class TRequestWaiter : public QObject, public TRequestUi {
  Q_OBJECT
 public:
  void RequestStarted(TCursorRule cursor) override;
  void RequestWaiting(qint64 elapsedMs) override;
  void RequestFinished(TCursorRule cursor) override;

  // The status bar that shows the waiting time (the main window's, once it exists).
  void SetStatusBar(QStatusBar* bar) { statusBar_ = bar; }

  static QString WaitingText(qint64 elapsedMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QStatusBar> statusBar_;
  qint64 shownSeconds_ = -1;
};

// True while a request (or a wait like one) is waiting for its answer.
bool RequestWaiting();

// Waits `ms` milliseconds the way a request waits for its answer: windows go on painting, user
// input waits, the cursor stays as it is. For the pauses the service expects between requests.
void WaitAsForRequest(qint64 ms);

}  // namespace tallimo
