#pragma once

#include <QDialog>
#include <QPixmap>
#include <memory>

namespace Ui {
class TPwdForm;
}

namespace tallimo {

// The sign-in window. Accepted once the service has let the user in and the session is filled;
// rejected ("cancel") by "Peruuta" or Escape.
class TPwdForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPwdForm(QWidget* parent = nullptr);
  ~TPwdForm() override;

  void Button1Click();    // one sign-in attempt
  void Button2Click();    // cancel
  void edUserKeyPress();  // Enter in the user name: on to the password
  void edPwdKeyPress();   // Enter in the password: sign in

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TPwdForm> ui_;
  QPixmap picture_;
};

// Shows the sign-in window modally: true once the user has signed in, false when they gave up.
bool SignIn();

}  // namespace tallimo
