/*
 * Routes every standard dialog through one private Show, which counts the request, replaces an
 * empty caption with the application title and hands the request to the installed service.
 */
#include "platform/dialogs.h"

namespace tallimo {
namespace {

TDialogService* g_service = nullptr;
// Counts calls, not dialogs actually displayed: it rises even when no service is installed.
int g_shown = 0;

bool Show(TDialogKind kind, const QString& text, const QString& caption, TDialogIcon icon,
          TDefaultButton button = TDefaultButton::Accept) {
  ++g_shown;
  // With no service every confirmation answers false, so a question counts as refused.
  if (!g_service) return false;
  return g_service->Show(
      TDialogRequest{kind, caption.isEmpty() ? ApplicationTitle() : caption, text, icon, button});
}

}  // namespace

void SetDialogService(TDialogService* service) {
  g_service = service;
}
TDialogService* DialogService() {
  return g_service;
}
int DialogsShown() {
  return g_shown;
}

// ShowMessage always passes an empty caption, so plain messages always carry this title.
QString ApplicationTitle() {
  return QStringLiteral("Orvanta Tallimo");
}

void ShowMessage(const QString& text) {
  Show(TDialogKind::Message, text, QString(), TDialogIcon::None);
}
void ShowInformation(const QString& text, const QString& caption) {
  Show(TDialogKind::Information, text, caption, TDialogIcon::Information);
}
void ShowWarning(const QString& text, const QString& caption) {
  Show(TDialogKind::Warning, text, caption, TDialogIcon::Warning);
}
void ShowError(const QString& text, const QString& caption) {
  Show(TDialogKind::Error, text, caption, TDialogIcon::Error);
}
bool ConfirmOkCancel(const QString& text, const QString& caption, TDialogIcon icon, TDefaultButton button) {
  return Show(TDialogKind::ConfirmOkCancel, text, caption, icon, button);
}
bool ConfirmYesNo(const QString& text, const QString& caption, TDialogIcon icon, TDefaultButton button) {
  return Show(TDialogKind::ConfirmYesNo, text, caption, icon, button);
}

}  // namespace tallimo
