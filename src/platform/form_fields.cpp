#include "platform/form_fields.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QStyle>

namespace tallimo {

void ShowFieldsFromStart(QWidget* container) {
  for (QLineEdit* edit : container->findChildren<QLineEdit*>()) {
    if (!edit->hasFocus()) edit->setCursorPosition(0);
  }
}

void SetReadOnly(QLineEdit* edit, bool readOnly) {
  edit->setReadOnly(readOnly);
  // The style picks its look by the property when it polishes the field: polish it again.
  edit->style()->unpolish(edit);
  edit->style()->polish(edit);
}

void SetShown(QWidget* widget, bool shown) {
  widget->setVisible(shown);
  widget->setEnabled(shown);
}

QDateEdit* NewDateEdit(const QString& name, QWidget* parent) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(name);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  edit->setCalendarPopup(true);
  edit->setMinimumWidth(110);
  return edit;
}

}  // namespace tallimo
