#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/admin_form.h"
#include "app/pwd_form.h"
#include "service/session.h"
#include "support/dialog_recorder.h"
#include "support/scripted_service.h"
#include "support/test_user.h"

namespace tallimo::test {

// The child of `root` named `name`. A missing one ends the test program with a message naming it
// (a renamed control reads as such, not as a crash further on).
template <typename T = QWidget>
T* Find(const QObject* root, const QString& name) {
  T* child = root ? root->findChild<T*>(name) : nullptr;
  if (!child) {
    qFatal("no %s named \"%s\" under %s", T::staticMetaObject.className(), qPrintable(name),
           root ? root->metaObject()->className() : "a null parent");
  }
  return child;
}

// The sign-in answer of a user of profile level `prf` with the feature flags `gui`.
inline QByteArray SignInAnswer(int prf, const QString& gui = QString(),
                               const QString& seid = QStringLiteral("1001")) {
  return QStringLiteral(
             "Prf=%1\r\nPrfname=Testi Käyttäjä\r\nSeid=%2\r\nGUI=%3\r\nLics=100M,500M,1G,5G,VD2.5G")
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
      Find<QPushButton>(form, QStringLiteral("Button2"))->click();
      timer_.stop();
      return;
    }
    ++attempts_;
    Find<QLineEdit>(form, QStringLiteral("edUser"))->setText(kUserName);
    Find<QLineEdit>(form, QStringLiteral("edPwd"))->setText(kPassword);
    busy_ = true;
    Find<QPushButton>(form, QStringLiteral("Button1"))->click();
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

// The scripted service and the dialog recorder of a GUI test; a test class derives from it.
class TScriptedConsole {
 public:
  TScriptedService Service;
  std::unique_ptr<TDialogRecorder> Dialogs;

  // For init(): nothing scripted or recorded, the console's hosts pointed at the service, an
  // empty session, and no dialog recorder.
  void Reset() {
    Dialogs.reset();
    Service.Reset();
    Service.UseAsServiceHosts();
    Session() = TSession();
  }
  // A small directory for a level-1 user: the sellers Vendrel Oy (1001) and Kallio Oy (1005), the
  // seller record of Kallio Oy, and its customers Asiakas Oy (20001, in use) and Vanha Oy (20002).
  void AnswerSmallDirectory() {
    Service.Answer(QStringLiteral("AllS"), QByteArray("Vendrel Oy\r\n1001\r\nx\r\nKallio Oy\r\n1005\r\nx"));
    Service.Answer(QStringLiteral("GetS"),
                   QByteArray("x\r\ny\r\nKallio Oy\r\nPL 1\r\nKatu 1\r\n00100\r\nHelsinki\r\n09 1\r\n"
                              "09 2\r\nHanna\r\n040 1\r\nmyynti@kallio.fi\r\nK-1\r\n200\r\n2"));
    Service.Answer(QStringLiteral("AllC2"),
                   QByteArray("False\r\nAsiakas Oy\r\n20001\r\nTrue\r\nVanha Oy\r\n20002"));
  }
  // From now on the dialogs are recorded (and answered) by a fresh recorder.
  void RecordDialogs() {
    Dialogs.reset();
    Dialogs = std::make_unique<TDialogRecorder>();
  }
};

// The same with the main window signed in through the real sign-in window.
class TSignedInConsole : public TScriptedConsole {
 public:
  std::unique_ptr<TAdminForm> Form;

  // For init(), before scripting the start-up answers: no window, and the rest as in the base.
  void Reset() {
    Form.reset();
    TScriptedConsole::Reset();
  }
  // After Reset() and the start-up answers: signs in with profile level `prf` and GUI flags `gui`,
  // shows the main window, empties the record of requests and records the dialogs from then on.
  // False when the start-up failed.
  bool SignIn(int prf, const QString& gui = QString()) {
    Service.Answer(QStringLiteral("CP"), SignInAnswer(prf, gui));
    Form = StartSignedIn(Service);
    if (!Form) return false;
    RecordDialogs();
    return true;
  }
  // For cleanup().
  void Stop() {
    Form.reset();
    Dialogs.reset();
  }

  template <typename T = QWidget>
  T* Find(const QString& name) const {
    return tallimo::test::Find<T>(Form.get(), name);
  }
};

}  // namespace tallimo::test
