#pragma once

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <QTest>

#include "app/admin_form.h"
#include "app/pwd_form.h"
#include "support/scripted_service.h"

namespace tallimo::test {

// The sign-in answer of a user of profile level `prf` with the feature flags `gui`.
inline QByteArray SignInAnswer(int prf, const QString& gui = QString(), const QString& seid = QStringLiteral("1001")) {
  return QStringLiteral("Prf=%1\r\nPrfname=Testi Käyttäjä\r\nSeid=%2\r\nGUI=%3\r\nLics=100M,500M,1G,5G,VD2.5G")
      .arg(prf)
      .arg(seid, gui)
      .toUtf8();
}

// Answers the sign-in window when the start-up shows it modally: types the credentials and
// presses "Kirjaudu" once (or "Peruuta"); if the window is still open after that, cancels it.
class TSignInDriver : public QObject {
 public:
  explicit TSignInDriver(bool cancel = false) : cancel_(cancel) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(10);
  }

  std::function<void(TPwdForm*)> OnShown;  // runs once, when the window is first seen

 private:
  void Poll() {
    if (busy_) return;  // the sign-in request is running from our own click
    TPwdForm* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<TPwdForm*>(w); f && f->isVisible()) form = f;
    }
    if (!form) return;
    if (attempts_ == 0 && OnShown) OnShown(form);
    if (cancel_ || attempts_ > 0) {
      form->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
      timer_.stop();
      return;
    }
    ++attempts_;
    form->findChild<QLineEdit*>(QStringLiteral("edUser"))->setText(QStringLiteral("testi"));
    form->findChild<QLineEdit*>(QStringLiteral("edPwd"))->setText(QStringLiteral("salasana"));
    busy_ = true;
    form->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    busy_ = false;
  }

  QTimer timer_;
  bool cancel_;
  int attempts_ = 0;
  bool busy_ = false;
};

// The main window after a full start-up through the real sign-in window (the service must have its
// "CP" and start-up answers scripted), shown on screen, with the service's record of requests
// emptied. Null when the start-up or the showing failed.
inline std::unique_ptr<TAdminForm> StartSignedIn(TScriptedService& service) {
  auto form = std::make_unique<TAdminForm>();
  {
    TSignInDriver driver;
    if (!form->FormCreate(nullptr).Continue) return nullptr;
  }
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
  service.ClearRequests();
  return form;
}

}  // namespace tallimo::test
