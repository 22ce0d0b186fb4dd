/*
 * Keeps the installed cursor service, null until SetCursorService installs one.
 */
#include "service/wait_cursor.h"

namespace tallimo {
namespace {
TCursorService* g_service = nullptr;
}

void SetCursorService(TCursorService* service) {
  g_service = service;
}
TCursorService* CursorService() {
  return g_service;
}

}  // namespace tallimo
