/*
 * Shows each dialog request as a modal QMessageBox parented to the active window, with Finnish
 * button texts on confirmations and the request's default button set for Enter. It returns true
 * only for OK or Yes.
 */
#include "platform/message_box_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tallimo {
namespace {

QMessageBox::Icon IconOf(TDialogIcon icon) {
  switch (icon) {
    case TDialogIcon::None:
      return QMessageBox::NoIcon;
    case TDialogIcon::Information:
      return QMessageBox::Information;
    case TDialogIcon::Warning:
      return QMessageBox::Warning;
    case TDialogIcon::Error:
      return QMessageBox::Critical;
    case TDialogIcon::Question:
      return QMessageBox::Question;
  }
  // Reached only for a value outside the enum.
  return QMessageBox::NoIcon;
}

}  // namespace

bool TMessageBoxDialogs::Show(const TDialogRequest& request) {
  QMessageBox box(IconOf(request.Icon), request.Caption, request.Text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  const bool refuse = request.DefaultButton == TDefaultButton::Refuse;
  switch (request.Kind) {
    case TDialogKind::ConfirmOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(refuse ? QMessageBox::Cancel : QMessageBox::Ok);
      // Only Cancel is relabelled; OK keeps the style's own text.
      box.button(QMessageBox::Cancel)->setText(QStringLiteral("Peruuta"));
      break;
    case TDialogKind::ConfirmYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(refuse ? QMessageBox::No : QMessageBox::Yes);
      box.button(QMessageBox::Yes)->setText(QStringLiteral("Kyllä"));
      box.button(QMessageBox::No)->setText(QStringLiteral("Ei"));
      break;
    // Message, Information, Warning and Error all get a single OK button.
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // exec returns the standard button pressed, so any other result, such as Cancel or No, gives
  // false.
  const int result = box.exec();
  return result == QMessageBox::Ok || result == QMessageBox::Yes;
}

}  // namespace tallimo
