/*
 * Lists the groups of the licence picked in the customer pane, shows a picked group's record and
 * members on the info tab, and hands its other settings to an editor that is made on first use. A
 * click on a group row stores its identifier in the account view's shared selection;
 * OpenGroupSettings then fetches the group's sections into sections_, and ParseGroupSettings reads
 * them, first into the info tab, then into the editor. A save rebuilds every section from the
 * forms, posts them, reloads the list and picks the saved row again with its tabs closed.
 * groupTabsEnabled_ records whether a group is loaded, and ApplySaveButtonRule uses it to decide
 * whether an edit on the info tab enables the two save buttons.
 */
#include "groups/groups_panel.h"

#include <QHeaderView>
#include <QSlider>

#include "accounts/account_view.h"
#include "groups/group_commands.h"
#include "groups/group_rules.h"
#include "groups/group_settings_editor.h"
#include "groups/group_settings_sections.h"
#include "groups/new_group_form.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/list_view.h"
#include "service/list_rows_model.h"
#include "service/local_log.h"
#include "service/text_lines.h"
#include "service/transport_error.h"
#include "ui_groups_panel.h"

namespace tallimo {
namespace {

// Column 0 is the caption, the member's name; sub-items 1 and 2 are its identifier and quota,
// which the constructor hides and MemberList and tbCapUserChange read by those indexes.
QStringList MemberColumns() {
  return {QStringLiteral("WNAME"), QStringLiteral("WID"), QStringLiteral("WQUOTA")};
}

// A message of any other kind shows nothing.
void ShowCommandMessage(const TGroupCommandMessage& message) {
  if (message.Kind == TGroupCommandMessage::Error) ShowError(message.Text, TallimoCaption());
  if (message.Kind == TGroupCommandMessage::Information) ShowInformation(message.Text, TallimoCaption());
}

}  // namespace

TGroupsPanel::TGroupsPanel(TAccountView& view, std::function<void()> showPanel, QWidget* parent)
    : QWidget(parent),
      view_(view),
      showPanel_(std::move(showPanel)),
      ui_(std::make_unique<Ui::TGroupsPanel>()),
      groups_(new TListRowsModel(GroupListColumns(), this)),
      members_(new TListRowsModel(MemberColumns(), this)),
      editor_(nullptr) {
  ui_->setupUi(this);
  // The empty layout is made here because Editor() adds the editor through SettingsHost->layout(),
  // which would be null without it.
  auto* settingsLayout = new QVBoxLayout(ui_->SettingsHost);
  settingsLayout->setContentsMargins(0, 0, 0, 0);
  ui_->usrGroups->SetRowsModel(groups_);
  // The name and the reservations show; the identifiers and quotas behind them do not.
  for (int column = gcGid; column < gcDesc; ++column) ui_->usrGroups->setColumnHidden(column, true);
  ui_->usrGroups->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  ui_->usrGroups->header()->setStretchLastSection(false);
  ui_->usrGroups->header()->setSectionResizeMode(gcDesc, QHeaderView::ResizeToContents);
  ui_->lvGroupMembers->SetRowsModel(members_);
  for (int column = 1; column < 3; ++column) ui_->lvGroupMembers->setColumnHidden(column, true);

  // Only a click loads a group; a selection change from the keyboard only updates the remove
  // button and, when nothing is selected, closes the tabs.
  connect(ui_->usrGroups, &TListView::Click, this, Guarded([this] { usrGroupsClick(); }));
  connect(ui_->usrGroups->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TGroupsPanel::usrGroupsChange);
  connect(ui_->btAddGroup, &QPushButton::clicked, this, Guarded([this] { btAddGroupClick(); }));
  connect(ui_->btRemoveGroup, &QPushButton::clicked, this, Guarded([this] { btRemoveGroupClick(); }));
  connect(ui_->edGroupName, &QLineEdit::textChanged, this, &TGroupsPanel::edGroupNameChange);
  connect(ui_->tbCapTotal, &QSlider::valueChanged, this, &TGroupsPanel::tbCapTotalChange);
  connect(ui_->tbCapUser, &QSlider::valueChanged, this, &TGroupsPanel::tbCapUserChange);
  for (QPushButton* save : {ui_->BtnSAVE1, ui_->BtnSAVE2})
    connect(save, &QPushButton::clicked, this, Guarded([this] { BtnSAVE1Click(); }));
  // The tabs stay closed until a group's settings have loaded.
  SetGroupTabsEnabled(false);
}

// The settings editor is a large form that only a group's settings need: it is made when first
// asked for, not at the console's start.
TGroupSettingsEditor* TGroupsPanel::Editor() {
  if (!editor_) {
    editor_ = new TGroupSettingsEditor(ui_->SettingsHost);
    ui_->SettingsHost->layout()->addWidget(editor_);
    // An edit in the editor enables saving directly, without going through ApplySaveButtonRule.
    connect(editor_, &TGroupSettingsEditor::Edited, this, [this] { SetSaveEnabled(true); });
  }
  return editor_;
}

TGroupsPanel::~TGroupsPanel() = default;

TListView* TGroupsPanel::GroupList() const {
  return ui_->usrGroups;
}

// The licence shown in the customer pane: the one every group command acts on.
QString TGroupsPanel::Licence() const {
  return view_.Selection().CurrentLicenceNumber;
}

bool TGroupsPanel::GroupFirstTimePathNotification() const {
  return editor_ && editor_->GroupFirstTimePathNotification();  // a fresh editor's is off
}

bool TGroupsPanel::Reload() {
  // Pending edits (either save button enabled) or no licence refuse the reload and return false,
  // so unsaved changes are not thrown away.
  if (ui_->BtnSAVE1->isEnabled() || ui_->BtnSAVE2->isEnabled() || Licence().trimmed().isEmpty()) return false;
  btnGROUPSClick();
  return true;
}

void TGroupsPanel::btnGROUPSClick() {
  // This is set before the licence check, so it holds even when the method returns early.
  Editor()->SetGroupFirstTimePathNotification(true);
  if (Licence().trimmed().isEmpty()) {
    ShowInformation(QStringLiteral("Ole hyvä ja valitse lisenssi ensin."), TallimoCaption());
    return;
  }
  try {
    if (showPanel_) showPanel_();
    Editor()->ShowTimingPage();
    // The reset also resets the editor and shows the first page, so nothing of a previous group
    // stays on screen after the reload.
    ResetGroupSettings();
    ui_->GroupPageControl->setCurrentWidget(ui_->TabGroupInfo);
    if (!ListGroups()) ShowInformation(QStringLiteral("Ryhmiä ei voida näyttää."), TallimoCaption());
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("Error when Click Group Button"));
  }
}

bool TGroupsPanel::ListGroups() {
  try {
    const TGroupListAnswer answer = RequestGroupList(Licence());
    // A refused answer is reported, but its lines are still read below, so the list is cleared and
    // refilled from whatever lines they hold.
    if (answer.Refused) {
      ShowMessage(QStringLiteral("Haussa tapahtui virhe"));
      WriteLog(QStringLiteral("Error - ListGroups"));
    }
    groups_->Clear();
    TGroupListRead read = ReadGroupList(answer.Lines);
    groups_->AppendRows(std::move(read.Rows));
    if (!read.Failure.isEmpty()) WriteLog(QStringLiteral("Error when listing groups:") + read.Failure);
    // Called after the rows are replaced so that the remove button and the tabs follow the
    // selection the new rows leave.
    usrGroupsChange();
    return true;
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("Error when listing groups:") + ExceptionText(e));
    return false;
  }
}

void TGroupsPanel::btAddGroupClick() {
  TNewGroupForm form(window());
  if (form.exec() == QDialog::Accepted)
    ShowCommandMessage(NewGroupMessage(RequestNewGroup(Licence(), form.GroupName())));
  // The list is refreshed whether the form was accepted or cancelled.
  ListGroups();
}

void TGroupsPanel::btRemoveGroupClick() {
  const int row = ui_->usrGroups->SelectedRow();
  if (row < 0) return;
  const QString name = groups_->Caption(row);
  // The group asked about is the group removed.
  const QString groupId = groups_->SubItem(row, gcGid).trimmed();
  if (!ConfirmYesNo(RemoveGroupQuestion(name), QStringLiteral("Ryhmän poisto"), TDialogIcon::Warning,
                    TDefaultButton::Refuse)) {
    return;
  }
  try {
    const QStringList answer = RequestRemoveGroup(Licence(), groupId);
    const TGroupCommandMessage message = RemoveGroupMessage(answer);
    ShowCommandMessage(message);
    // Only a successful removal clears the forms; the list is refreshed in every case, after an
    // exception too.
    if (message.Kind == TGroupCommandMessage::Information) ResetGroupSettings();
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("RemGroup error: ") + ExceptionText(e));
  }
  ListGroups();
}

void TGroupsPanel::usrGroupsChange() {
  const bool selected = ui_->usrGroups->SelectedRow() >= 0;
  ui_->btRemoveGroup->setEnabled(selected);
  // Selecting a row does not open the tabs; only a successful load in OpenGroupSettings does.
  if (!selected) SetGroupTabsEnabled(false);
}

void TGroupsPanel::usrGroupsClick() {
  // The forms are cleared before the row check, so a click that picks nothing still empties them.
  ResetGroupSettings();
  const int row = ui_->usrGroups->SelectedRow();
  if (row < 0) return;
  Editor()->ShowTimingPage();
  view_.EditSelection().SelectedGroupID = groups_->SubItem(row, gcGid).trimmed();
  OpenGroupSettings();
}

void TGroupsPanel::OpenGroupSettings() {
  const QString groupId = view_.Selection().SelectedGroupID;
  if (groupId.isEmpty()) {
    ShowMessage(QStringLiteral("Valitse ryhmä"));
    return;
  }
  // sections_ keeps the fetched texts; the save writes its sections back into the same buffers.
  if (!RequestGroupSections(groupId, Licence(), sections_)) {
    ShowMessage(QStringLiteral("Ryhmän asetuksia ei voitu ladata. Tarkista yhteys."));
    return;
  }
  if (!ParseGroupSettings()) {
    SetGroupTabsEnabled(false);
    ShowMessage(QStringLiteral("Ryhmän asetuksia ei voitu ladata."));
    return;
  }
  SetGroupTabsEnabled(true);
  // Save is turned off last because filling the forms fires change handlers that can enable it.
  SetSaveEnabled(false);
}

bool TGroupsPanel::ParseGroupSettings() {
  // The record goes first because it sets the slider ranges the later values must fit in.
  if (!ReadGroupInfo()) return false;
  if (!Editor()->Load(sections_)) return false;
  // Only a whole load tells the per-workstation reservation, kept in the group's row.
  const int row = ui_->usrGroups->SelectedRow();
  int workstationQuota = 0;
  // Example: a row quota of " 5" reads as 5; setValue clamps it to the range tbCapTotalChange
  // left, and tbCapUserChange then writes "5" into every member's quota.
  if (row >= 0 && ParseDecimalInt(groups_->SubItem(row, gcWQuota).trimmed(), workstationQuota))
    ui_->tbCapUser->setValue(workstationQuota);
  ui_->tbCapUser->setTickInterval(1);
  return true;
}

// The group record and the members, onto "Tiedot".
bool TGroupsPanel::ReadGroupInfo() {
  // Defaults for a missing record: empty name, total 1 in 1 to 100, per-workstation 0 in 0 to 100.
  ui_->edGroupName->clear();
  ui_->tbCapTotal->setRange(1, 100);
  ui_->tbCapTotal->setValue(1);
  ui_->tbCapUser->setRange(0, 100);
  ui_->tbCapUser->setValue(0);
  try {
    if (const std::optional<TGroupRecord> record = ReadGroupRecord(sections_.VENGRPINFO1_XML)) {
      ui_->edGroupName->setText(record->Name);
      ui_->tbCapTotal->setMaximum(record->LicenceQuotaGB);
      ui_->tbCapUser->setMaximum(record->LicenceQuotaGB);
      // The minimum is lowered to 0 before the value is set, so a group quota of 0 is not raised
      // to 1; setting the value then runs tbCapTotalChange, which sets the minimum from the member
      // count.
      ui_->tbCapTotal->setMinimum(0);
      ui_->tbCapTotal->setValue(record->GroupQuotaGB);
    }
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("CDS1: ") + ExceptionText(e));
    return false;
  }
  members_->Clear();
  try {
    QList<TListRow> rows;
    for (const TGroupMember& member : ReadGroupMembers(sections_.VENGRPINFO2_XML))
      rows.emplaceBack(member.Name, QStringList{member.Id, member.Quota});
    members_->AppendRows(std::move(rows));
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("CDS2: ") + ExceptionText(e));
    return false;
  }
  return true;
}

QList<TGroupMember> TGroupsPanel::MemberList() const {
  QList<TGroupMember> members;
  for (qsizetype row = 0; row < members_->RowCount(); ++row)
    members.append({members_->Caption(row), members_->SubItem(row, 1), members_->SubItem(row, 2)});
  return members;
}

void TGroupsPanel::ResetGroupSettings() {
  try {
    ui_->edGroupName->clear();
    for (QSlider* slider : {ui_->tbCapTotal, ui_->tbCapUser})
      slider->setValue(std::max(0, slider->minimum()));
    members_->Clear();
    ui_->GroupPageControl->setCurrentIndex(0);
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("Error when reset group settings"));
  }
  // The editor is reset outside the try, so its exceptions are not caught here.
  Editor()->Reset();
}

void TGroupsPanel::BtnSAVE1Click() {
  // Invalid times stop the save before any section is built or sent.
  if (!Editor()->ValidateTimes()) return;
  if (!SaveGroupSettings()) {
    ShowMessage(QStringLiteral("Asetuksia ei voitu tallentaa"));
    return;
  }
  ShowMessage(QStringLiteral("Tallennus suoritettu"));
  SetSaveEnabled(false);
  // The reload resets the forms and the editor and lists the groups again.
  btnGROUPSClick();
  // The saved group stays picked, its tabs closed: the editor holds the defaults now, and saving
  // them would overwrite the group. A click on the row loads it again.
  const QString groupId = view_.Selection().SelectedGroupID;
  if (groups_->RowCount() > 0 && !groupId.isEmpty()) {
    const qsizetype row = groups_->FindBySubItem(gcGid, groupId);
    // FindBySubItem gives a negative row when the saved group is no longer listed, and then
    // nothing is picked.
    if (row >= 0) ui_->usrGroups->SelectRow(int(row));
  }
}

// Every section is rebuilt from the tabs and sent, whether it changed or not; the buffers keep
// what was sent. A failure while building ends the save before anything is sent.
bool TGroupsPanel::SaveGroupSettings() {
  Editor()->BuildSections(sections_);
  const QString groupId = view_.Selection().SelectedGroupID;
  // Written after BuildSections, so this group info section is the one sent.
  sections_.VENGRPINFO_XML =
      WriteGroupInfoSection(groupId, ui_->edGroupName->text(), ui_->tbCapTotal->value(), MemberList());
  return PostGroupSections(groupId, Licence(), sections_);
}

void TGroupsPanel::SetGroupTabsEnabled(bool enabled) {
  // Remembered so that ApplySaveButtonRule can tell whether an edit belongs to a loaded group.
  groupTabsEnabled_ = enabled;
  ui_->TabGroupInfo->setEnabled(enabled);
  ui_->TabGroupSettings->setEnabled(enabled);
}

void TGroupsPanel::SetSaveEnabled(bool enabled) {
  ui_->BtnSAVE1->setEnabled(enabled);
  ui_->BtnSAVE2->setEnabled(enabled);
}

void TGroupsPanel::ApplySaveButtonRule() {
  // Edits made while the tabs are closed, such as the slider moves of a reset, leave saving off.
  SetSaveEnabled(groupTabsEnabled_);
}

void TGroupsPanel::edGroupNameChange() {
  ApplySaveButtonRule();
}

void TGroupsPanel::tbCapTotalChange() {
  const int group = ui_->tbCapTotal->value();
  ui_->slGQ->setText(CapacityText(group, view_.Selection().LicenceQuotaGB));
  // The group's reservation never goes below one gigabyte per member.
  ui_->tbCapTotal->setMinimum(int(members_->RowCount()));
  // Lowering this maximum clamps the per-workstation value, which runs tbCapUserChange.
  ui_->tbCapUser->setMaximum(ui_->tbCapTotal->value());
  ApplySaveButtonRule();
  ui_->lbWQ->setText(CapacityText(ui_->tbCapUser->value(), ui_->tbCapTotal->value()));
}

void TGroupsPanel::tbCapUserChange() {
  const int workstation = ui_->tbCapUser->value();
  ui_->lbWQ->setText(CapacityText(workstation, ui_->tbCapTotal->value()));
  const QString quota = QString::number(workstation);
  // Every member gets the same quota as text, and MemberList sends it on save.
  for (qsizetype row = 0; row < members_->RowCount(); ++row) members_->SetSubItem(row, 2, quota);
  ApplySaveButtonRule();
}

}  // namespace tallimo
