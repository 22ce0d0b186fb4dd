#include "app/pwd_form.h"

#include <QBitmap>
#include <QPainter>
#include <QScreen>

#include "app/artwork.h"
#include "app/login.h"
#include "build_config.h"
#include "platform/dialogs.h"
#include "service/requester.h"
#include "service/session.h"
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

void TPwdForm::Button2Click() {
  reject();
}

void TPwdForm::Button1Click() {
  const QString userName = ui_->edUser->text();
  const QString hash = PasswordHash(ui_->edPwd->text());
  QByteArray answer;
  try {
    TRequester Req;
    Req.LoginRequest(LoginParams(userName, hash, QString::fromLatin1(build::kVersion)), answer);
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

}  // namespace tallimo
