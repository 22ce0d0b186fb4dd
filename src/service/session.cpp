/*
 * Session() hands back the same TSession each time, built on its first call.
 */
#include "service/session.h"

namespace tallimo {

TSession& Session() {
  static TSession session;
  return session;
}

}  // namespace tallimo
