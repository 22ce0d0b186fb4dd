/*
 * Now() gives the installed TClock's time, else the system's local time.
 */
#include "service/clock.h"

namespace tallimo {
namespace {
const TClock* g_clock = nullptr;
}

QDateTime Now() {
  return g_clock ? g_clock->Now() : QDateTime::currentDateTime();
}

void SetClock(const TClock* clock) {
  g_clock = clock;
}

}  // namespace tallimo
