#pragma once

#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

namespace tallimo {

// After a form has been filled from a record: every line edit inside `container` shows its text
// from the beginning (setText leaves the cursor at the end, which scrolls long texts out of view).
void ShowFieldsFromStart(QWidget* container);

// Shows and enables a control, or hides and disables it: a hidden control must not stay usable
// from the keyboard.
void SetShown(QWidget* widget, bool shown);

// Makes a field read-only or editable, and look it: the console's style tells the two apart.
void SetReadOnly(QLineEdit* edit, bool readOnly);

// A date field as the console's dialogs show dates: dd.MM.yyyy with a calendar to pick from.
QDateEdit* NewDateEdit(const QString& name, QWidget* parent);

}  // namespace tallimo
