/*
 * Sends text to the installed message window callback, or falls back to a plain ShowMessage box
 * when none is set.
 */
#include "platform/message_window.h"

#include "platform/dialogs.h"

namespace tallimo {
namespace {
TMessageWindow g_window = nullptr;
}

void SetMessageWindow(TMessageWindow window) {
  g_window = window;
}

void ShowMessageWindow(const QString& text) {
  if (g_window) {
    g_window(text);
  } else {
    ShowMessage(text);
  }
}

}  // namespace tallimo
