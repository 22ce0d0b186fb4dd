#pragma once

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <memory>

#include "accounts/worker.h"
#include "demo_directory.h"
#include "demo_server.h"
#include "demo_users.h"
#include "demo_world.h"
#include "service/endpoints.h"
#include "service/session.h"
#include "support/dialog_recorder.h"
#include "tls_identity.h"

namespace tallimo::test {

// The real demo service on 127.0.0.1, for tests that check the console and the demo agree.
class TRunningDemo {
 public:
  TRunningDemo() : identity_(std::make_unique<demo::TTlsIdentity>()) {
    const QString ca = dir_.filePath(QStringLiteral("demo-ca.pem"));
    identity_->WriteCertificate(ca.toStdString());
    ServiceHosts().CaFile = ca;
  }

  // A fresh world, so that the changes of one test never reach another. False if it cannot listen.
  bool Restart() {
    server_.reset();
    world_ = std::make_unique<demo::TDemoWorld>();
    server_ = std::make_unique<demo::TDemoServer>();
    world_->RegisterCommands(*server_);
    const int port = server_->Start(0, *identity_);
    ServiceHosts().ApiUrl = QStringLiteral("https://127.0.0.1:%1").arg(port);
    return port > 0;
  }
  void Stop() { server_.reset(); }

  demo::TDemoWorld& World() { return *world_; }
  demo::TDemoServer& Server() { return *server_; }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<demo::TTlsIdentity> identity_;
  std::unique_ptr<demo::TDemoWorld> world_;
  std::unique_ptr<demo::TDemoServer> server_;
};

// Fills the session as the sign-in of a demo user would; false when there is no such user.
inline bool SignInAsDemoUser(const QString& name) {
  for (const demo::TDemoUser& user : demo::DemoUsers()) {
    if (user.UserName != name) continue;
    TSession& s = Session();
    s = TSession{};
    s.UserName = user.UserName;
    s.PasswordHash = QString::fromLatin1(
        QCryptographicHash::hash(user.Password.toLatin1(), QCryptographicHash::Sha512).toHex().toUpper());
    s.Prf = user.Prf;
    s.Prfname = user.Prfname;
    s.Seid = user.Seid;
    s.GUI = user.GUI;
    s.Lics = user.Lics;
    return true;
  }
  return false;
}

// The console's directory commands against the running demo, signed in as the demo's service
// user, with the dialogs recorded; a test class derives from it.
class TDemoConsole {
 public:
  TRunningDemo Demo;
  TDialogRecorder Dialogs;
  TWorker Worker;

  demo::TDemoDirectory& Directory() { return Demo.World().Directory(); }

  // For init(): a fresh directory, so that the updates of one test never reach another, no
  // dialogs recorded, and the session of the user "palvelu". False when either step failed.
  bool Start() {
    if (!Demo.Restart()) return false;
    Dialogs.Clear();
    return SignInAsDemoUser(QStringLiteral("palvelu"));
  }
  // For cleanup().
  void Stop() { Demo.Stop(); }
};

}  // namespace tallimo::test
