#include "app/pwd_form.h"

#include <QBitmap>
#include <QPainter>
#include <QScreen>

#include "app/artwork.h"
#include "app/login.h"
#include "build_config.h"
#include "platform/dialogs.h"
#include "platform/request_waiter.h"
#include "service/http_transfer.h"
#include "service/requester.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "ui_pwd_form.h"

namespace tallimo {

TPwdForm::TPwdForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::TPwdForm>()),
      picture_(BrandPicture(TBrandPicture::Login)) {
  ui_->setupUi(this);
  ui_->edPwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // shown as "*"
  setAttribute(Qt::WA_TranslucentBackground);
  ShapeWindow(this, picture_);
  connect(ui_->Button1, &QPushButton::clicked, this, &TPwdForm::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TPwdForm::Button2Click);
  connect(ui_->edUser, &QLineEdit::returnPressed, this, &TPwdForm::edUserKeyPress);
  connect(ui_->edPwd, &QLineEdit::returnPressed, this, &TPwdForm::edPwdKeyPress);
  // The sign-in shows its own waiting time, and its "Peruuta" cancels a request that waits.
  if (TRequestWaiter* waiter = ActiveRequestWaiter()) {
    waiter->AddCancelButton(ui_->Button2);
    connect(waiter, &TRequestWaiter::WaitingTextChanged, ui_->WaitText, &QLabel::setText);
  }
}

TPwdForm::~TPwdForm() = default;

void TPwdForm::showEvent(QShowEvent* event) {
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  ui_->edUser->setFocus();
  QDialog::showEvent(event);
}

void TPwdForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

void TPwdForm::edUserKeyPress() {
  ui_->edPwd->setFocus();
}

void TPwdForm::edPwdKeyPress() {
  ui_->Button1->click();
}

// While the sign-in waits for its answer, "Peruuta" cancels the request and the window stays for
// another try; otherwise it ends the sign-in.
void TPwdForm::Button2Click() {
  if (RequestWaiting()) {
    CancelRunningRequest();
    return;
  }
  reject();
}

void TPwdForm::Button1Click() {
  const QString userName = ui_->edUser->text();
  const QString hash = PasswordHash(ui_->edPwd->text());
  QByteArray answer;
  try {
    TRequester Req;
    Req.LoginRequest(LoginParams(userName, hash, QString::fromLatin1(build::kVersion)), answer);
  } catch (const ERequestCancelled&) {
    return;  // the user's own cancel: logged by the request layer, nothing to tell
  } catch (const std::exception&) {
    // The request layer has written the failure to the log already.
    ShowMessage(QStringLiteral("Yhteysvirhe, ole hyvä ja tarkista Internet yhteytesi."));
    return;
  }
  switch (ApplyLoginAnswer(answer, userName, hash, Session())) {
    case TLoginOutcome::Accepted:
      accept();
      break;
    case TLoginOutcome::Refused:
      ShowMessage(QStringLiteral("Virheellinen käyttäjätunnus tai salasana!"));
      ui_->edPwd->clear();
      if (ui_->edPwd->isEnabled() && ui_->edPwd->isVisible()) ui_->edPwd->setFocus();
      break;
    case TLoginOutcome::EmptyAnswer:
    case TLoginOutcome::BadProfile:
    case TLoginOutcome::BadSellerId:
      ShowError(QStringLiteral("Yhteysvirhe, ole hyvä ja yritä uudelleen."));
      break;
    case TLoginOutcome::NoLines:
    case TLoginOutcome::ProfileNotPositive:
      break;
  }
}

bool SignIn() {
  TPwdForm login;
  return login.exec() == QDialog::Accepted;
}

}  // namespace tallimo
