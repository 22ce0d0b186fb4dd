/*
 * Keeps the installed desktop service in one global, which DesktopService returns as nullptr until
 * SetDesktopService runs.
 */
#include "platform/desktop.h"

namespace tallimo {
namespace {
TDesktopService* g_service = nullptr;
}

void SetDesktopService(TDesktopService* service) {
  g_service = service;
}
TDesktopService* DesktopService() {
  return g_service;
}

}  // namespace tallimo
