/*
 * A widget that shows one group's backup settings over tabbed pages and converts them to and from
 * TGroupSettings and the service's settings sections. Load reads the sections into a
 * TGroupSettings that starts from the current control values, and SetSettings pushes it into the
 * controls. BuildSections reads the controls back through Settings() and writes each section. User
 * changes reach Changed, which emits Edited only while no TQuiet is alive, so the editor's own
 * control updates never count as edits. An event filter checks the time edits on leaving, clamps
 * the delete days and screens keys in the alert address box, while path and type additions go
 * through the Check*Addition rules and re-sort their lists.
 */
#include "groups/group_settings_editor.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <exception>

#include "groups/group_settings_sections.h"
#include "groups/spin_button.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/row_copy.h"
#include "service/local_log.h"
#include "ui_group_settings_editor.h"

namespace tallimo {
namespace {

// Lets the editor's own control changes pass without counting as the user's.
class TQuiet {
 public:
  // The guard is a counter rather than a flag, so guards nest: Reset holds one while SetSettings
  // takes another, and Edited stays silent until the outermost one ends.
  explicit TQuiet(int& counter) : counter_(counter) { ++counter_; }
  ~TQuiet() { --counter_; }
  TQuiet(const TQuiet&) = delete;
  TQuiet& operator=(const TQuiet&) = delete;

 private:
  int& counter_;
};

// Reads the top-level items in list order; any check state other than Qt::Checked, partial
// included, reads as unticked.
QList<TCheckedRow> CheckedRows(const QTreeWidget* list) {
  QList<TCheckedRow> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    rows.append({item->text(0), item->checkState(0) == Qt::Checked});
  }
  return rows;
}

// clear() deletes the old items, and each new item is owned by the list once added. Rows are
// tickable and selectable but not editable. Callers wrap this in TQuiet so the rebuild does not
// count as an edit.
void SetCheckedRows(QTreeWidget* list, const QList<TCheckedRow>& rows) {
  list->clear();
  for (const TCheckedRow& row : rows) {
    auto* item = new QTreeWidgetItem(QStringList{row.Caption});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    list->addTopLevelItem(item);
  }
}

QList<TFolderRule> FolderRules(const QTreeWidget* list) {
  QList<TFolderRule> rules;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    // A third column exists only in the version-rule list; in the other lists Versions is read as
    // empty.
    rules.append({item->text(0), item->text(1), list->columnCount() > 2 ? item->text(2) : QString()});
  }
  return rules;
}

void SetFolderRules(QTreeWidget* list, const QList<TFolderRule>& rules) {
  list->clear();
  for (const TFolderRule& rule : rules) {
    QStringList cells{rule.Path, rule.Days};
    // Versions gets its own cell only in lists with a third column, mirroring FolderRules.
    if (list->columnCount() > 2) cells << rule.Versions;
    auto* item = new QTreeWidgetItem(cells);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    list->addTopLevelItem(item);
  }
}

QStringList Captions(const QTreeWidget* list) {
  QStringList captions;
  for (int i = 0; i < list->topLevelItemCount(); ++i) captions << list->topLevelItem(i)->text(0);
  return captions;
}

// True when any of the seven day boxes is ticked; Settings() derives TimeFrame from this.
bool AnyChecked(const std::array<bool, 7>& days) {
  return std::find(days.begin(), days.end(), true) != days.end();
}

}  // namespace

TGroupSettingsEditor::TGroupSettingsEditor(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TGroupSettingsEditor>()) {
  ui_->setupUi(this);
  InstallRowCopy(ui_->lvBckPaths);
  InstallRowCopy(ui_->lvAutoRemove);
  InstallRowCopy(ui_->lvAutoVerRemove);
  // Monday first, matching RunDays.
  runDays_ = {ui_->cbRunMonday, ui_->cbRunTuesday,  ui_->cbRunWednesday, ui_->cbRunThursday,
              ui_->cbRunFriday, ui_->cbRunSaturday, ui_->cbRunSunday};
  // Sunday first, because TimeFrameDays is indexed by VENTF day.
  timeFrameDays_ = {ui_->cbTFRunSunday,   ui_->cbTFRunMonday, ui_->cbTFRunTuesday, ui_->cbTFRunWednesday,
                    ui_->cbTFRunThursday, ui_->cbTFRunFriday, ui_->cbTFRunSaturday};
  // Index 0 is cbAlert1, so Alerts[i] is box i+1.
  alerts_ = {ui_->cbAlert1, ui_->cbAlert2, ui_->cbAlert3, ui_->cbAlert4,
             ui_->cbAlert5, ui_->cbAlert6, ui_->cbAlert7};
  const QList<QCheckBox*> typeBoxes = ui_->gbFileTypes->findChildren<QCheckBox*>();
  for (QCheckBox* box : typeBoxes) {
    // A box is placed by its caption, so its text must equal a fixed type exactly. Boxes whose
    // text is not a fixed type are skipped.
    const int index = FixedFileTypeIndex(box->text());
    if (index >= 0) fixedTypes_[size_t(index)] = box;
  }

  // Two pages are kept for their controls but not shown.
  for (QWidget* hidden : {ui_->TabDelta, ui_->TabRights})
    ui_->SettingsPageControl->setTabVisible(ui_->SettingsPageControl->indexOf(hidden), false);

  for (QTreeWidget* list : {ui_->lvAutoRemove, ui_->lvAutoVerRemove}) {
    // The path column takes the spare width, while the days and versions columns keep their own.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  ui_->lvBckPaths->setSelectionMode(QAbstractItemView::SingleSelection);

  // The pattern admits digits only, including an empty text. One validator, owned by the editor,
  // serves all seven number edits.
  auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  for (QLineEdit* edit :
       {ui_->edFilterFileSize, ui_->edRemoveDaysOpt1, ui_->edRemoveDays, ui_->edVerRemoveDays,
        ui_->edRemoveDays2, ui_->edVerRemoveDays2, ui_->edVerRemoveVer})
    edit->setValidator(digits);

  // The path edits offer the user macros.
  auto* completer =
      new QCompleter(QStringList{QStringLiteral("%USER%\\"), QStringLiteral("%USERDOCUMENTS%\\")}, this);
  // The macros are offered whatever case the user types, in a popup.
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  for (QLineEdit* edit : {ui_->edAddPath, ui_->edAddAutoRemovePath, ui_->edAddAutoVerRemovePath})
    edit->setCompleter(completer);

  // The three time edits, the three day edits and the alert address box get focus and key checks
  // in eventFilter. The three delete-mode radio buttons count their focus as an edit.
  for (QObject* watched :
       std::initializer_list<QObject*>{ui_->mRunTime, ui_->TRStartTime, ui_->TREndTime, ui_->mEmail,
                                       ui_->edRemoveDays, ui_->edVerRemoveDays, ui_->edRemoveDaysOpt1,
                                       ui_->rbDisableAutoRemove, ui_->rbAutoRemove, ui_->rbAutoVerRemove})
    watched->installEventFilter(this);

  // Connect runs before the Update calls so the later toggles drive the enable states. The calls
  // set the starting enable states from the form's initial ticks.
  Connect();
  UpdateScheduleControls();
  UpdateVersionControls();
  UpdateDeleteRuleControls();
}

TGroupSettingsEditor::~TGroupSettingsEditor() = default;

void TGroupSettingsEditor::Changed() {
  // Edited reaches listeners only while no TQuiet is in scope.
  if (quiet_ == 0) Q_EMIT Edited();
}

void TGroupSettingsEditor::Connect() {
  // The save-enabling rule: every box, radio button, edit, combo box and list.
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
    // Only checkable buttons are connected, so push buttons never count as edits. A radio switch
    // toggles two buttons, which can emit Edited twice.
    if (b->isCheckable()) connect(b, &QAbstractButton::toggled, this, &TGroupSettingsEditor::Changed);
  }
  // Every line edit counts, including the entry edits for new paths and types, so typing there
  // already enables saving.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    connect(e, &QLineEdit::textChanged, this, &TGroupSettingsEditor::Changed);
  }
  connect(ui_->mEmail, &QPlainTextEdit::textChanged, this, &TGroupSettingsEditor::Changed);
  for (QComboBox* c : {ui_->cbVersions, ui_->cbFilterFileSize})
    connect(c, &QComboBox::activated, this, &TGroupSettingsEditor::Changed);
  for (QTreeWidget* list : findChildren<QTreeWidget*>()) {
    connect(list, &QTreeWidget::itemChanged, this, &TGroupSettingsEditor::Changed);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &TGroupSettingsEditor::Changed);
    // A selection change counts as an edit and also refreshes which remove buttons are enabled.
    connect(list, &QTreeWidget::itemSelectionChanged, this, &TGroupSettingsEditor::UpdateRemoveButtons);
  }

  // "Ajastus"
  for (QRadioButton* r : {ui_->RunDaily, ui_->RunSelectedDays, ui_->NoScheduling})
    connect(r, &QRadioButton::toggled, this, &TGroupSettingsEditor::UpdateScheduleControls);
  connect(ui_->RunDaily, &QRadioButton::clicked, this, [this] { ui_->mRunTime->setFocus(); });
  connect(ui_->RunSelectedDays, &QRadioButton::clicked, this, [this] { ui_->cbRunMonday->setFocus(); });

  // "Suodatus"
  connect(ui_->cbFilterFileSize, &QComboBox::activated, this, [this] { ui_->edFilterFileSize->setFocus(); });
  // clicked, unlike toggled, fires only for the user, so loading a ticked box does not move the
  // focus.
  connect(ui_->cbFilterFileSizeActive, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) ui_->edFilterFileSize->setFocus();
  });
  connect(ui_->edFilterFileSize, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Writing the clamped text fires textChanged again. That second pass returns to this handler
    // and stops once the clamp leaves the text unchanged.
    const QString clamped = ClampFileSize(text);
    if (clamped != text) ui_->edFilterFileSize->setText(clamped);
  });
  connect(ui_->btnSelectAll, &QPushButton::clicked, this, Guarded([this] { SelectAllTypes(true); }));
  connect(ui_->btnUnSelectAll, &QPushButton::clicked, this, Guarded([this] { SelectAllTypes(false); }));
  connect(ui_->Button9, &QPushButton::clicked, this, Guarded([this] { AddTypeClick(true); }));
  // Enter in the type edit acts like a click on the add button.
  connect(ui_->edExludeFT, &QLineEdit::returnPressed, ui_->Button9, &QPushButton::click);
  connect(ui_->btRemoveCustomFT, &QPushButton::clicked, this,
          Guarded([this] { RemoveSelectedRow(ui_->ExludedFileTypes); }));

  // "Versiointi ja Delta"
  connect(ui_->cbUseVersions, &QCheckBox::toggled, this, &TGroupSettingsEditor::UpdateVersionControls);
  connect(ui_->btAddDeltaType, &QPushButton::clicked, this, Guarded([this] { AddTypeClick(false); }));
  connect(ui_->edNewDFT, &QLineEdit::returnPressed, ui_->btAddDeltaType, &QPushButton::click);
  connect(ui_->btRemDeltaType, &QPushButton::clicked, this,
          Guarded([this] { RemoveSelectedRow(ui_->lvDelta); }));

  // Paths
  connect(ui_->btAddPath, &QPushButton::clicked, this,
          Guarded([this] { AddPathClick(TPathList::BackupPaths); }));
  connect(ui_->btAutoRemoveAddPath, &QPushButton::clicked, this,
          Guarded([this] { AddPathClick(TPathList::DeleteRules); }));
  connect(ui_->btAutoVerRemoveAddPath, &QPushButton::clicked, this,
          Guarded([this] { AddPathClick(TPathList::VersionDeleteRules); }));
  connect(ui_->edAddPath, &QLineEdit::returnPressed, this, [this] {
    ui_->edAddPath->end(false);
    ui_->btAddPath->click();
  });
  // Enter adds only while the add button is enabled, which the textChanged handlers below tie to a
  // non-blank text.
  connect(ui_->edAddAutoRemovePath, &QLineEdit::returnPressed, this, [this] {
    if (ui_->btAutoRemoveAddPath->isEnabled()) ui_->btAutoRemoveAddPath->click();
  });
  connect(ui_->edAddAutoVerRemovePath, &QLineEdit::returnPressed, this, [this] {
    if (ui_->btAutoVerRemoveAddPath->isEnabled()) ui_->btAutoVerRemoveAddPath->click();
  });
  connect(ui_->edAddAutoRemovePath, &QLineEdit::textChanged, this,
          [this](const QString& text) { ui_->btAutoRemoveAddPath->setEnabled(!text.trimmed().isEmpty()); });
  connect(ui_->edAddAutoVerRemovePath, &QLineEdit::textChanged, this, [this](const QString& text) {
    ui_->btAutoVerRemoveAddPath->setEnabled(!text.trimmed().isEmpty());
  });
  connect(ui_->btRemPath, &QPushButton::clicked, this,
          Guarded([this] { RemoveSelectedRow(ui_->lvBckPaths); }));
  connect(ui_->btAutoRemoveRemovePath, &QPushButton::clicked, this,
          Guarded([this] { RemoveSelectedRow(ui_->lvAutoRemove); }));
  connect(ui_->btAutoVerRemoveRemovePath, &QPushButton::clicked, this,
          Guarded([this] { RemoveSelectedRow(ui_->lvAutoVerRemove); }));
  // A tick in the backup path list re-applies the nested path rule through PathListItemChanged.
  connect(ui_->lvBckPaths, &QTreeWidget::itemChanged, this, [this] { PathListItemChanged(ui_->lvBckPaths); });

  // Delete rules
  for (QRadioButton* r : {ui_->rbDisableAutoRemove, ui_->rbAutoRemove, ui_->rbAutoVerRemove})
    connect(r, &QRadioButton::toggled, this, &TGroupSettingsEditor::UpdateDeleteRuleControls);
  const struct {
    QLineEdit* edit;
    TSpinButton* spin;
    // The upper limit SpinUp keeps: 6 for edVerRemoveDays and edVerRemoveVer, 999 for the other
    // day edits.
    int highest;
  } spins[] = {
      {ui_->edRemoveDaysOpt1, ui_->sbRemoveDaysOpt1, 999}, {ui_->edRemoveDays, ui_->sbRemoveDays, 999},
      {ui_->edVerRemoveDays, ui_->sbVerRemoveDays, 6},     {ui_->edRemoveDays2, ui_->sbRemoveDays2, 999},
      {ui_->edVerRemoveDays2, ui_->sbVerRemoveDays2, 999}, {ui_->edVerRemoveVer, ui_->sbVerRemoveVer, 6}};
  for (const auto& s : spins) {
    // Each arrow rewrites its edit's text, which reaches Changed through textChanged.
    connect(s.spin, &TSpinButton::UpClick, this,
            [edit = s.edit, highest = s.highest] { edit->setText(SpinUp(edit->text(), highest)); });
    connect(s.spin, &TSpinButton::DownClick, this,
            [edit = s.edit] { edit->setText(SpinDown(edit->text())); });
  }
  // Switching delete-rule tabs puts the focus in the path entry of the tab now shown.
  connect(ui_->PageControl_DeleteRules, &QTabWidget::currentChanged, this, [this] {
    if (ui_->PageControl_DeleteRules->currentWidget() == ui_->TabSheet_FolderDeleteRules)
      ui_->edAddAutoRemovePath->setFocus();
    else
      ui_->edAddAutoVerRemovePath->setFocus();
  });
  connect(ui_->SettingsPageControl, &QTabWidget::currentChanged, this, [this] {
    if (ui_->SettingsPageControl->currentWidget() == ui_->TabPath) ui_->edAddPath->setFocus();
  });

  // The weekly-report address takes an address list as typed or pasted.
  connect(ui_->EmailWeekReportEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = FilteredText(text, WeekReportEmailCharAccepted);
    if (kept == text) return;
    QLineEdit* edit = ui_->EmailWeekReportEdit;
    // The cursor goes to the filtered length of the text before it. If five characters precede the
    // cursor and one is rejected, it lands at 4.
    const qsizetype cursor =
        FilteredText(text.left(edit->cursorPosition()), WeekReportEmailCharAccepted).size();
    edit->setText(kept);
    edit->setCursorPosition(int(cursor));
  });
}

bool TGroupSettingsEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus taken by a dialog or another window is not the user leaving the edit.
    const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (left && (watched == ui_->mRunTime || watched == ui_->TRStartTime || watched == ui_->TREndTime)) {
      auto* edit = static_cast<QLineEdit*>(watched);
      // Queued, the check runs after the focus move has finished, so its setFocus back onto the
      // edit is not overridden by that move.
      QMetaObject::invokeMethod(
          this, [this, edit] { CheckTimeOnExit(edit); }, Qt::QueuedConnection);
    } else if (left && (watched == ui_->edRemoveDays || watched == ui_->edVerRemoveDays ||
                        watched == ui_->edRemoveDaysOpt1)) {
      // The day clamp always keeps edRemoveDays in range, whichever of the three was left.
      const QString clamped = ClampRemoveDays(ui_->edRemoveDays->text());
      if (clamped != ui_->edRemoveDays->text()) ui_->edRemoveDays->setText(clamped);
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Focus arriving on a delete-mode radio button counts as an edit even before its check state
    // changes.
    if (watched == ui_->rbDisableAutoRemove || watched == ui_->rbAutoRemove ||
        watched == ui_->rbAutoVerRemove)
      Changed();
  } else if (event->type() == QEvent::KeyPress && watched == ui_->mEmail) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // A key whose text holds a rejected character is swallowed by returning true. Keys with no
    // text, such as arrows and Delete, pass through.
    if (!typed.isEmpty() && FilteredText(typed, AlertEmailCharAccepted) != typed) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TGroupSettingsEditor::CheckTimeOnExit(QLineEdit* edit) {
  // The flag stops a nested check while another is running. Disabled edits, such as mRunTime under
  // no scheduling, are never checked.
  if (checkingTime_ || !edit->isEnabled()) return;
  checkingTime_ = true;
  ReportInvalidTime(edit);
  checkingTime_ = false;
}

bool TGroupSettingsEditor::ReportInvalidTime(QLineEdit* edit) {
  // displayText is checked, which is the text as shown. An invalid time moves to the timing page,
  // focuses the edit and shows the error, and the result is true.
  if (IsValidTime(edit->displayText())) return false;
  ShowTimingPage();
  edit->setFocus();
  ShowError(QStringLiteral("Virheellinen aika."));
  return true;
}

bool TGroupSettingsEditor::ValidateTimes() {
  const bool wasChecking = checkingTime_;
  // While the flag is set, CheckTimeOnExit does nothing. The earlier value is restored, so a call
  // made inside a running check leaves it set.
  checkingTime_ = true;
  bool valid = true;
  for (QLineEdit* edit : {ui_->mRunTime, ui_->TRStartTime, ui_->TREndTime}) {
    // The edits are checked in order: run time, start, end. The first invalid one ends the loop,
    // so only one error is shown. Unlike the focus-out check, disabled edits are checked here too.
    if (ReportInvalidTime(edit)) {
      valid = false;
      break;
    }
  }
  checkingTime_ = wasChecking;
  return valid;
}

void TGroupSettingsEditor::ShowTimingPage() {
  ui_->SettingsPageControl->setCurrentWidget(ui_->TabTiming);
}

void TGroupSettingsEditor::UpdateScheduleControls() {
  // The run time is editable for both daily and selected-day runs. The day boxes are editable only
  // for selected days.
  ui_->mRunTime->setEnabled(!ui_->NoScheduling->isChecked());
  ui_->gbSelectedDays->setEnabled(ui_->RunSelectedDays->isChecked());
}

void TGroupSettingsEditor::UpdateVersionControls() {
  // The version count, its label and monthly versions follow cbUseVersions.
  const bool on = ui_->cbUseVersions->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->cbVersions, ui_->lbVersions, ui_->cbUseMontlyVersion})
    w->setEnabled(on);
}

void TGroupSettingsEditor::UpdateDeleteRuleControls() {
  const TAutoDelete mode = ui_->rbAutoRemove->isChecked()      ? TAutoDelete::Files
                           : ui_->rbAutoVerRemove->isChecked() ? TAutoDelete::Versions
                                                               : TAutoDelete::Disabled;
  // DeleteRuleControls decides which edits the mode enables. Each edit is enabled together with
  // its spin button.
  const TDeleteRuleControls c = DeleteRuleControls(mode);
  ui_->edRemoveDaysOpt1->setEnabled(c.RemoveDaysOpt1);
  ui_->sbRemoveDaysOpt1->setEnabled(c.RemoveDaysOpt1);
  ui_->edRemoveDays->setEnabled(c.RemoveDays);
  ui_->sbRemoveDays->setEnabled(c.RemoveDays);
  ui_->edVerRemoveDays->setEnabled(c.VerRemoveDays);
  ui_->sbVerRemoveDays->setEnabled(c.VerRemoveDays);
}

void TGroupSettingsEditor::UpdateRemoveButtons() {
  const struct {
    QTreeWidget* list;
    QPushButton* remove;
  } pairs[] = {{ui_->ExludedFileTypes, ui_->btRemoveCustomFT},
               {ui_->lvDelta, ui_->btRemDeltaType},
               {ui_->lvBckPaths, ui_->btRemPath},
               {ui_->lvAutoRemove, ui_->btAutoRemoveRemovePath},
               {ui_->lvAutoVerRemove, ui_->btAutoVerRemoveRemovePath}};
  // Each remove button is enabled while its list has a selection.
  for (const auto& p : pairs) p.remove->setEnabled(!p.list->selectedItems().isEmpty());
}

void TGroupSettingsEditor::SetVersions(int versions) {
  // Items "1" .. "6"; a stored count above 6 gets an item of its own so that it is shown and
  // saved as it came until the user chooses another.
  while (ui_->cbVersions->count() > 6) ui_->cbVersions->removeItem(ui_->cbVersions->count() - 1);
  if (versions > 6) {
    ui_->cbVersions->addItem(QString::number(versions));
    // With a stored count of 9, the list holds "1".."6" and "9", and index 6 is chosen.
    ui_->cbVersions->setCurrentIndex(6);
  } else {
    // A count of 3 selects index 2, and a count of 0 selects index -1.
    ui_->cbVersions->setCurrentIndex(versions - 1);  // 0: no item
  }
}

TGroupSettings TGroupSettingsEditor::Settings() const {
  TGroupSettings s;
  s.RunTime = ui_->mRunTime->displayText();
  s.RunFrequency = ui_->RunDaily->isChecked()          ? TRunFrequency::Daily
                   : ui_->RunSelectedDays->isChecked() ? TRunFrequency::SelectedDays
                                                       : TRunFrequency::None;
  for (size_t i = 0; i < 7; ++i) {
    s.RunDays[i] = runDays_[i]->isChecked();
    s.TimeFrameDays[i] = timeFrameDays_[i]->isChecked();
    s.Alerts[i] = alerts_[i]->isChecked();
  }
  // TimeFrame has no box of its own; it is true whenever any time-window day is ticked.
  s.TimeFrame = AnyChecked(s.TimeFrameDays);
  s.RunStart = ui_->TRStartTime->displayText();
  s.RunEnd = ui_->TREndTime->displayText();
  s.RunBeforeCommand = ui_->edCmdBeforeBCK->text();
  s.RunBeforeParams = ui_->edCmdBeforeBckParams->text();
  s.RunAfterCommand = ui_->edCmdAfterBCK->text();
  s.RunAfterParams = ui_->edCmdAfterBckParams->text();
  s.UseVersions = ui_->cbUseVersions->isChecked();
  // The count comes from the chosen item's text, so an extra item such as "9" reads back as 9.
  s.Versions = ui_->cbVersions->currentIndex() < 0 ? 0 : ui_->cbVersions->currentText().toInt();
  s.MonthlyVersions = ui_->cbUseMontlyVersion->isChecked();
  s.Delta = CheckedRows(ui_->lvDelta);
  s.AllRights = !ui_->rbLimitedRights->isChecked();
  s.NetDetect = ui_->cbConn1->isChecked();
  for (size_t i = 0; i < fixedTypes_.size(); ++i) s.FixedTypes[i] = fixedTypes_[i]->isChecked();
  s.CustomTypes = CheckedRows(ui_->ExludedFileTypes);
  s.FileSizeActive = ui_->cbFilterFileSizeActive->isChecked();
  s.FileSize = ui_->edFilterFileSize->text();
  // No chosen unit (index -1) reads as KB.
  s.FileSizeUnit = TSizeUnit(std::max(0, ui_->cbFilterFileSize->currentIndex()));
  s.BackupPaths = CheckedRows(ui_->lvBckPaths);
  s.AlertEmails = ui_->mEmail->toPlainText();
  s.AutoDelete = ui_->rbAutoRemove->isChecked()      ? TAutoDelete::Files
                 : ui_->rbAutoVerRemove->isChecked() ? TAutoDelete::Versions
                                                     : TAutoDelete::Disabled;
  s.RemoveDaysOpt1 = ui_->edRemoveDaysOpt1->text();
  s.RemoveDays = ui_->edRemoveDays->text();
  s.VerRemoveDays = ui_->edVerRemoveDays->text();
  s.DeleteRules = FolderRules(ui_->lvAutoRemove);
  s.VersionDeleteRules = FolderRules(ui_->lvAutoVerRemove);
  s.WeekReportEmail = ui_->EmailWeekReportEdit->text();
  return s;
}

void TGroupSettingsEditor::SetSettings(const TGroupSettings& s) {
  // Every control change below happens under the guard, so loading or resetting never emits
  // Edited.
  TQuiet quiet(quiet_);
  ui_->mRunTime->setText(s.RunTime);
  switch (s.RunFrequency) {
    case TRunFrequency::Daily:
      ui_->RunDaily->setChecked(true);
      break;
    case TRunFrequency::SelectedDays:
      ui_->RunSelectedDays->setChecked(true);
      break;
    case TRunFrequency::None:
      ui_->NoScheduling->setChecked(true);
      break;
  }
  for (size_t i = 0; i < 7; ++i) {
    runDays_[i]->setChecked(s.RunDays[i]);
    timeFrameDays_[i]->setChecked(s.TimeFrameDays[i]);
    alerts_[i]->setChecked(s.Alerts[i]);
  }
  ui_->TRStartTime->setText(s.RunStart);
  ui_->TREndTime->setText(s.RunEnd);
  ui_->edCmdBeforeBCK->setText(s.RunBeforeCommand);
  ui_->edCmdBeforeBckParams->setText(s.RunBeforeParams);
  ui_->edCmdAfterBCK->setText(s.RunAfterCommand);
  ui_->edCmdAfterBckParams->setText(s.RunAfterParams);
  ui_->cbUseVersions->setChecked(s.UseVersions);
  SetVersions(s.Versions);
  ui_->cbUseMontlyVersion->setChecked(s.MonthlyVersions);
  SetCheckedRows(ui_->lvDelta, s.Delta);
  (s.AllRights ? ui_->rbAllRights : ui_->rbLimitedRights)->setChecked(true);
  ui_->cbConn1->setChecked(s.NetDetect);
  for (size_t i = 0; i < fixedTypes_.size(); ++i) fixedTypes_[i]->setChecked(s.FixedTypes[i]);
  SetCheckedRows(ui_->ExludedFileTypes, s.CustomTypes);
  ui_->cbFilterFileSizeActive->setChecked(s.FileSizeActive);
  // The file size clamp handler still runs here and may rewrite an out-of-range value.
  ui_->edFilterFileSize->setText(s.FileSize);
  ui_->cbFilterFileSize->setCurrentIndex(int(s.FileSizeUnit));
  SetCheckedRows(ui_->lvBckPaths, s.BackupPaths);
  ui_->mEmail->setPlainText(s.AlertEmails);
  switch (s.AutoDelete) {
    case TAutoDelete::Disabled:
      ui_->rbDisableAutoRemove->setChecked(true);
      break;
    case TAutoDelete::Files:
      ui_->rbAutoRemove->setChecked(true);
      break;
    case TAutoDelete::Versions:
      ui_->rbAutoVerRemove->setChecked(true);
      break;
  }
  ui_->edRemoveDaysOpt1->setText(s.RemoveDaysOpt1);
  ui_->edRemoveDays->setText(s.RemoveDays);
  ui_->edVerRemoveDays->setText(s.VerRemoveDays);
  SetFolderRules(ui_->lvAutoRemove, s.DeleteRules);
  SetFolderRules(ui_->lvAutoVerRemove, s.VersionDeleteRules);
  ui_->EmailWeekReportEdit->setText(s.WeekReportEmail);
  // The enable states are recomputed even when no radio button toggled, and the rebuilt lists
  // start with no selection.
  UpdateScheduleControls();
  UpdateVersionControls();
  UpdateDeleteRuleControls();
  UpdateRemoveButtons();
}

void TGroupSettingsEditor::Reset() {
  try {
    // The guard covers the whole reset. The reset starts from the current controls, so fields
    // ResetGroupSettingsValues does not touch keep their values.
    TQuiet quiet(quiet_);
    TGroupSettings s = Settings();
    ResetGroupSettingsValues(s);
    SetSettings(s);
    for (QLineEdit* e : {ui_->edAddPath, ui_->edAddAutoRemovePath, ui_->edAddAutoVerRemovePath}) e->clear();
    // These entry defaults are not part of TGroupSettings, so they are set here directly.
    ui_->edRemoveDays2->setText(QStringLiteral("30"));
    ui_->edVerRemoveDays2->setText(QStringLiteral("30"));
    ui_->edVerRemoveVer->setText(QStringLiteral("2"));
    ui_->btAutoRemoveRemovePath->setEnabled(false);
    ui_->PageControl_DeleteRules->setCurrentWidget(ui_->TabSheet_FolderDeleteRules);
    // Both tab controls return to their first pages.
    ui_->SettingsPageControl->setCurrentIndex(0);
  } catch (const std::exception&) {
    // A failure is only logged; the controls keep whatever had been set before it.
    WriteLog(QStringLiteral("Error when reset group settings"));
  }
}

bool TGroupSettingsEditor::Load(const TGroupSections& sections) {
  // Starting from the controls keeps any field that no section sets.
  TGroupSettings s = Settings();
  bool ok = true;
  QString failure;
  auto failed = [&](const QString& prefix) {
    WriteLog(prefix + failure);
    ok = false;
  };
  // The main configuration, delta and filter sections end the load when they fail; the controls
  // keep what the failed section had given them.
  const bool whole = [&] {
    if (!ReadConfSection(sections.VENCONF_XML, s, failure)) {
      failed(QStringLiteral("Error: "));
      return false;
    }
    // The lists are emptied first so the reads replace their rows instead of adding to them.
    s.Delta.clear();
    if (!ReadDeltaSection(sections.VDDELTA_XML, s, failure)) {
      failed(QStringLiteral("VDDELTA_XML: "));
      return false;
    }
    s.CustomTypes.clear();
    if (!ReadFilterSection(sections.VENFILTER_XML, s, failure)) {
      failed(QStringLiteral("VENFILTER_XML: "));
      return false;
    }
    return true;
  }();
  // After a failure in the first three sections, the remaining sections are not read. SetSettings
  // still applies whatever was read.
  if (whole) {
    ReadBackupPathsSection(sections.VDDATANET_XML, s);
    if (!ReadAlertSection(sections.VENALERT_XML, s, failure)) failed(QStringLiteral("VENALERT_XML: "));
    // The general delete mode comes from these two sections alone.
    s.AutoDelete = TAutoDelete::Disabled;
    s.DeleteRules.clear();
    s.VersionDeleteRules.clear();
    if (!ReadDeleteSection(sections.VENDEL_XML, s, failure)) failed(QStringLiteral("DELHANDLER_XML: "));
    if (!ReadVersionDeleteSection(sections.VENVERDEL_XML, s, failure))
      failed(QStringLiteral("VERDELHANDLER_XML LOAD: "));
    if (!ReadTimeFrameSection(sections.VENTF_XML, s, failure)) failed(QStringLiteral("VENTF_XML: "));
  }
  SetSettings(s);
  // The result is false when any section failed, even if the controls were still filled.
  return ok;
}

void TGroupSettingsEditor::BuildSections(TGroupSections& sections) {
  const TGroupSettings s = Settings();
  // This section is written from its current text as well as the settings; every other section is
  // rebuilt from the settings alone.
  sections.VENCONF_XML = WriteConfSection(sections.VENCONF_XML, s);
  sections.VDDELTA_XML = WriteDeltaSection(s);
  sections.VENFILTER_XML = WriteFilterSection(s);
  try {
    // If writing the paths throws, the failure is logged and the previously held text stays in
    // VDDATANET_XML.
    sections.VDDATANET_XML = WriteBackupPathsSection(s);
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("DefBckPaths error"));
  }
  sections.VENALERT_XML = WriteAlertSection(s);
  sections.VENDEL_XML = WriteDeleteSection(s);
  sections.VENVERDEL_XML = WriteVersionDeleteSection(s);
  sections.VENTF_XML = WriteTimeFrameSection(s);
}

void TGroupSettingsEditor::AddPathClick(TPathList list) {
  QTreeWidget* target = list == TPathList::BackupPaths   ? ui_->lvBckPaths
                        : list == TPathList::DeleteRules ? ui_->lvAutoRemove
                                                         : ui_->lvAutoVerRemove;
  // Only the two delete-rule lists are checked against each other; backup paths have no other
  // list.
  QTreeWidget* other = list == TPathList::DeleteRules          ? ui_->lvAutoVerRemove
                       : list == TPathList::VersionDeleteRules ? ui_->lvAutoRemove
                                                               : nullptr;
  QLineEdit* edit = list == TPathList::BackupPaths   ? ui_->edAddPath
                    : list == TPathList::DeleteRules ? ui_->edAddAutoRemovePath
                                                     : ui_->edAddAutoVerRemovePath;
  const TPathAddition a =
      CheckPathAddition(list, edit->text(), Captions(target), other ? Captions(other) : QStringList(),
                        GroupFirstTimePathNotification_);
  // CheckPathAddition may rewrite the entry text, which is written back before any outcome is
  // handled.
  if (a.EditText != edit->text()) edit->setText(a.EditText);
  switch (a.Outcome) {
    case TPathOutcome::Invalid:
      ShowError(InvalidPathMessage(list), TallimoCaption());
      return;
    case TPathOutcome::Empty:
      return;
    case TPathOutcome::NoDrive:
      ShowMessage(QStringLiteral("Aseman tunnus puuttuu!"));
      edit->setFocus();
      return;
    case TPathOutcome::DirectoryTooLong:
      ShowMessage(QStringLiteral("Tiedostopolun enimmäispituus voi olla 450 merkkiä"));
      edit->setFocus();
      return;
    case TPathOutcome::NameTooLong:
      ShowMessage(QStringLiteral("Tiedostonimen enimmäispituus voi olla 255 merkkiä"));
      edit->setFocus();
      return;
    case TPathOutcome::AlreadyListed:
      // A path found in both lists gets both messages.
      if (a.InTarget) ShowError(QStringLiteral("Kohde on jo valittuna!"), TallimoCaption());
      if (a.InOther) ShowError(QStringLiteral("Kohde on jo valittuna toisella listalla!"), TallimoCaption());
      return;
    case TPathOutcome::Added:
      break;
  }
  if (list == TPathList::BackupPaths) {
    QList<TCheckedRow> rows = CheckedRows(target);
    rows.append({a.Path, true});
    SortByCaption(rows);
    // The new path is added ticked, and the list is sorted before the nested path rule runs over
    // the whole list.
    ApplyNestedPathRule(rows);
    {
      TQuiet quiet(quiet_);
      SetCheckedRows(target, rows);
    }
  } else {
    QList<TFolderRule> rules = FolderRules(target);
    // A folder rule takes its days from edRemoveDays2. A version rule takes edVerRemoveDays2 and
    // edVerRemoveVer.
    if (list == TPathList::DeleteRules)
      rules.append({a.Path, ui_->edRemoveDays2->text(), QString()});
    else
      rules.append({a.Path, ui_->edVerRemoveDays2->text(), ui_->edVerRemoveVer->text()});
    SortByPath(rules);
    // This guard lasts to the end of the else block, covering only the rebuild.
    TQuiet quiet(quiet_);
    SetFolderRules(target, rules);
  }
  UpdateRemoveButtons();
  // The rebuild itself was quiet, so the whole addition counts as one edit here.
  Changed();
  edit->clear();
  edit->setFocus();
  if (a.Notice) {
    ShowWarning(PathNoticeText(), TallimoCaption());
    // Clearing the flag means the notice is shown at most once for this editor.
    GroupFirstTimePathNotification_ = false;
  }
}

void TGroupSettingsEditor::PathListItemChanged(QTreeWidget* list) {
  // Rebuilds done by the editor itself are ignored; only the user's ticks are handled.
  if (quiet_ > 0) return;
  QList<TCheckedRow> rows = CheckedRows(list);
  const QList<TCheckedRow> before = rows;
  ApplyNestedPathRule(rows);
  // If the rule changes nothing, the handler returns without touching the list.
  if (rows == before) return;
  // The quiet guard stops these setCheckState calls from re-entering this handler.
  TQuiet quiet(quiet_);
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    list->topLevelItem(i)->setCheckState(0, rows[i].Checked ? Qt::Checked : Qt::Unchecked);
}

void TGroupSettingsEditor::AddTypeClick(bool custom) {
  QLineEdit* edit = custom ? ui_->edExludeFT : ui_->edNewDFT;
  QTreeWidget* list = custom ? ui_->ExludedFileTypes : ui_->lvDelta;
  QList<TCheckedRow> rows = CheckedRows(list);
  const TTypeAddition a =
      custom ? CheckCustomTypeAddition(edit->text(), rows) : CheckDeltaTypeAddition(edit->text(), rows);
  switch (a.Outcome) {
    case TTypeOutcome::Empty:
      return;
    case TTypeOutcome::Fixed:
      // A fixed type is refused and its text cleared. A duplicate keeps its text so the user can
      // correct it.
      ShowMessage(QStringLiteral("Tätä tiedostotyyppiä ei voi määrittää Muut-osioon."));
      edit->clear();
      break;
    case TTypeOutcome::AlreadyListed:
      ShowMessage(QStringLiteral("Tiedostotyyppi on jo listalla."));
      break;
    case TTypeOutcome::Added: {
      rows.append({a.Type, true});
      SortByCaption(rows);
      {
        TQuiet quiet(quiet_);
        SetCheckedRows(list, rows);
      }
      UpdateRemoveButtons();
      Changed();
      edit->clear();
      break;
    }
  }
  // Every outcome except an empty entry returns the focus to the entry.
  edit->setFocus();
}

void TGroupSettingsEditor::RemoveSelectedRow(QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty()) return;
  // Deleting a QTreeWidgetItem also removes it from its list. Only the first selected row is
  // removed.
  delete selected.first();
  UpdateRemoveButtons();
  Changed();
}

void TGroupSettingsEditor::SelectAllTypes(bool checked) {
  // This runs outside TQuiet, so each tick that changes counts as the user's edit.
  for (QCheckBox* box : fixedTypes_) box->setChecked(checked);
  for (int i = 0; i < ui_->ExludedFileTypes->topLevelItemCount(); ++i)
    ui_->ExludedFileTypes->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace tallimo
