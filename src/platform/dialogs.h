#pragma once

#include <QString>

namespace tallimo {

// The console's standard message boxes. The program shows them with QMessageBox; tests install
// a recorder that notes each one and answers from a script.
enum class TDialogKind {
  Message,      // plain message box, OK
  Information,  // information icon, OK
  Warning,      // warning icon, OK
  Error,        // error dialog, OK
  ConfirmOkCancel,
  ConfirmYesNo,
};

enum class TDialogIcon { None, Information, Warning, Error, Question };

// The button a confirmation's Enter presses: a question whose OK or Yes destroys something
// defaults to its refusing button.
enum class TDefaultButton { Accept, Refuse };

struct TDialogRequest {
  TDialogKind Kind = TDialogKind::Message;
  QString Caption;
  QString Text;
  TDialogIcon Icon = TDialogIcon::None;
  TDefaultButton DefaultButton = TDefaultButton::Accept;
};

class TDialogService {
 public:
  virtual ~TDialogService() = default;
  // Shows the dialog modally. True for OK or Yes, false for Cancel or No.
  virtual bool Show(const TDialogRequest& request) = 0;
};

// Installs the service used by the functions below; nullptr removes it (nothing is shown then).
void SetDialogService(TDialogService* service);
TDialogService* DialogService();

// How many dialogs have been shown so far in this run (lets a handler tell whether it showed one).
int DialogsShown();

// The application title, used as the caption of plain messages.
QString ApplicationTitle();
// The caption of the console's own captioned message boxes.
inline QString TallimoCaption() {
  return QStringLiteral("Vendrel Tallimo");
}

void ShowMessage(const QString& text);
void ShowInformation(const QString& text, const QString& caption = QString());
void ShowWarning(const QString& text, const QString& caption = QString());
void ShowError(const QString& text, const QString& caption = QString());
bool ConfirmOkCancel(const QString& text, const QString& caption = QString(),
                     TDialogIcon icon = TDialogIcon::Question,
                     TDefaultButton button = TDefaultButton::Accept);
bool ConfirmYesNo(const QString& text, const QString& caption = QString(),
                  TDialogIcon icon = TDialogIcon::Question, TDefaultButton button = TDefaultButton::Accept);

}  // namespace tallimo
