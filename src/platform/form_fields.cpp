#include "platform/form_fields.h"

#include <QLineEdit>

namespace tallimo {

void ShowFieldsFromStart(QWidget* container) {
  for (QLineEdit* edit : container->findChildren<QLineEdit*>()) {
    if (!edit->hasFocus()) edit->setCursorPosition(0);
  }
}

void SetShown(QWidget* widget, bool shown) {
  widget->setVisible(shown);
  widget->setEnabled(shown);
}

}  // namespace tallimo
