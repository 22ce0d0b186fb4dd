/*
 * Moves each line edit under a container back to its first character, except the focused one.
 */
#include "app/form_fields.h"

#include <QLineEdit>

namespace tallimo {

void ShowFieldsFromStart(QWidget* container) {
  for (QLineEdit* edit : container->findChildren<QLineEdit*>()) {
    if (!edit->hasFocus()) edit->setCursorPosition(0);
  }
}

}  // namespace tallimo
