#pragma once

#include <QWidget>

class QToolButton;

namespace tallimo {

// A pair of small arrow buttons beside a read-only number edit; the edit's owner decides what a
// step does.
class TSpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit TSpinButton(QWidget* parent = nullptr);

  QToolButton* Up() const { return up_; }
  QToolButton* Down() const { return down_; }

 Q_SIGNALS:
  void UpClick();
  void DownClick();

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace tallimo
