#pragma once

#include <QtGlobal>

namespace tallimo {

// How a request leaves the mouse cursor when it ends.
enum class TCursorRule {
  RestoreDefault,  // hourglass while running, then the normal arrow
  RestoreSaved,    // hourglass while running, then whatever was shown before
  Unchanged,       // the cursor is left alone
};

// What the user interface does while a request runs. The request layer is core code and knows
// no windows; the console installs an implementation that keeps windows painted, shows the wait
// cursor and the elapsed time, and keeps user input away until the answer is in.
class TRequestUi {
 public:
  virtual ~TRequestUi() = default;
  virtual void RequestStarted(TCursorRule cursor) = 0;
  // Called repeatedly, every few tens of milliseconds, until the answer is in.
  virtual void RequestWaiting(qint64 elapsedMs) = 0;
  virtual void RequestFinished(TCursorRule cursor) = 0;
};

// Installs the user interface of requests; nullptr for none (core tests, tools). Not owned.
void SetRequestUi(TRequestUi* ui);
TRequestUi* RequestUi();

}  // namespace tallimo
