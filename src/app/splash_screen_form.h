#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace tallimo {

// The start-up picture. Stays up at least Timer1's interval after it is shown: the start-up
// waits for `elapsed` before closing it. Closing stops the timer and frees the window.
class TSplashScreenForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSplashScreenForm(QWidget* parent = nullptr);

  QTimer* Timer1;        // 5000 ms, started by the start-up sequence
  bool elapsed = false;  // set by Timer1's tick, cleared whenever the window is shown

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace tallimo
