#pragma once

#include <QObject>

namespace tallimo {

// A mouse wheel over a combo box, spin box, slider or date edit that does not have the focus
// scrolls the form around it and never changes the value: turning the wheel to read a form
// must not change what the user did not touch. Installed once on the application.
class TWheelGuard : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tallimo
