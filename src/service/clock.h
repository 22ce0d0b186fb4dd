#pragma once

#include <QDateTime>

namespace tallimo {

// "Now" for every date rule of the console. Tests install a fixed clock.
class TClock {
 public:
  virtual ~TClock() = default;
  virtual QDateTime Now() const = 0;
};

// The current local date and time from the installed clock (the system clock by default).
QDateTime Now();

// Installs a clock; nullptr restores the system clock. The caller keeps ownership.
void SetClock(const TClock* clock);

class TFixedClock : public TClock {
 public:
  explicit TFixedClock(QDateTime now) : now_(std::move(now)) {}
  QDateTime Now() const override { return now_; }
  void Set(QDateTime now) { now_ = std::move(now); }
  void Advance(qint64 ms) { now_ = now_.addMSecs(ms); }

 private:
  QDateTime now_;
};

}  // namespace tallimo
