/*
 * A modal dialog that asks for a new group's name. The create button is enabled only while the
 * field holds text. Every user edit is passed through NewGroupNameText, and the cursor is put back
 * at the same place among the characters that were kept. Create accepts only when there is a name,
 * and cancel rejects.
 */
#include "groups/new_group_form.h"

#include "groups/group_rules.h"
#include "ui_new_group_form.h"

namespace tallimo {

TNewGroupForm::TNewGroupForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TNewGroupForm>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // A group without a name cannot be created.
  ui_->btnCreateNewGrp->setEnabled(false);
  connect(ui_->edNewGrpName, &QLineEdit::textEdited, this, &TNewGroupForm::edNewGrpNameKeyPress);
  connect(ui_->edNewGrpName, &QLineEdit::textChanged, this,
          [this](const QString& text) { ui_->btnCreateNewGrp->setEnabled(!text.isEmpty()); });
  connect(ui_->btnCreateNewGrp, &QPushButton::clicked, this, &TNewGroupForm::btnCreateNewGrpClick);
  connect(ui_->btCancel, &QPushButton::clicked, this, &TNewGroupForm::btCancelClick);
  adjustSize();
  // The size set by adjustSize is frozen, so the dialog cannot be resized.
  setFixedSize(size());
}

TNewGroupForm::~TNewGroupForm() = default;

QString TNewGroupForm::GroupName() const {
  return ui_->edNewGrpName->text();
}

void TNewGroupForm::btnCreateNewGrpClick() {
  // This repeats the button's enabled rule, so an empty name never ends the dialog with Accepted.
  if (!GroupName().isEmpty()) accept();
}

void TNewGroupForm::btCancelClick() {
  reject();
}

// Whatever reaches the field, typed or pasted, keeps only the characters a group name may hold.
void TNewGroupForm::edNewGrpNameKeyPress(const QString& text) {
  const QString kept = NewGroupNameText(text);
  // Text that is already valid is left alone, so the cursor and the field's undo history stay as
  // they are.
  if (kept == text) return;
  QLineEdit* edit = ui_->edNewGrpName;
  // The new cursor position comes from filtering only the text before the cursor. If the filter
  // drops one character before the cursor, the cursor moves back by one.
  const qsizetype cursor = NewGroupNameText(QStringView(text).left(edit->cursorPosition())).size();
  // setText emits textChanged, so the button rule runs again. It does not emit textEdited, so this
  // handler is not entered again.
  edit->setText(kept);
  edit->setCursorPosition(int(cursor));
}

}  // namespace tallimo
