/*
 * Runs the workstation part of an account view. It has a full list and a group-filtered list, each
 * backed by its own row model, a details area for the picked workstation, and handlers for
 * deleting, joining a group, counting files and saving the report address and user name. A pick
 * goes through usListViewClick: it resets the details, stores the workstation id in the view's
 * edit selection, asks the worker for the record, then loads groups and the quota bar or the
 * history. The view's selection is the shared state: SelectedWSID, WSUSEDQUOTA and SelectedGroup
 * are written here and read by later handlers. Handlers that send requests run through Guarded.
 */
#include "accounts/workstations_pane.h"

#include <QFocusEvent>
#include <QMenu>
#include <QTabBar>

#include "accounts/account_view.h"
#include "accounts/worker.h"
#include "accounts/workstation_commands.h"
#include "accounts/workstation_details.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/list_view.h"
#include "platform/request_waiter.h"
#include "service/code_page.h"
#include "service/list_rows_model.h"
#include "service/local_log.h"
#include "service/transport_error.h"
#include "ui_workstation_info.h"
#include "ui_workstations_pane.h"

namespace tallimo {
namespace {

QStringList ListColumns() {
  return {QStringLiteral("WNAME"), QStringLiteral("WID"), QStringLiteral("GID"), QStringLiteral("GNAME")};
}

// The service is used to a short pause between a workstation's record and its history request.
constexpr qint64 kPauseBeforeHistoryMs = 300;

}  // namespace

// log_ starts null and is made only after setupUi, because the factory needs the form's widgets.
// ResetGroupFilter runs last because it needs both models and the filter box.
TWorkstationsPane::TWorkstationsPane(TAccountView& view, const TWorkstationHistoryFactory& makeHistory,
                                     QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui_(std::make_unique<Ui::TWorkstationsPane>()),
      infoUi_(std::make_unique<Ui::TWorkstationInfo>()),
      infoBox_(new QFrame(this)),
      rows_(new TListRowsModel(ListColumns(), this)),
      filteredRows_(new TListRowsModel(ListColumns(), this)),
      log_(nullptr),
      popup_(new QMenu(this)) {
  ui_->setupUi(this);
  infoUi_->setupUi(infoBox_);
  // The details scroll over the column's own background.
  infoUi_->usInfoScroll->viewport()->setAutoFillBackground(false);
  // The pages are switched only in code (ShowWorkstationsPage, ShowFilteredPage), so their tab bar
  // is hidden.
  ui_->WS_PageControl->tabBar()->hide();
  // The header shares the row of the details' tab bar: the list starts level with their frame.
  ui_->usHeader->setFixedHeight(ui_->PageControl1->tabBar()->sizeHint().height());
  // A multi-selection hides the details; the list beside them must not move.
  QSizePolicy details = ui_->PageControl1->sizePolicy();
  details.setRetainSizeWhenHidden(true);
  ui_->PageControl1->setSizePolicy(details);
  ui_->usListView->SetRowsModel(rows_);
  ui_->usListViewFiltered->SetRowsModel(filteredRows_);
  for (TListView* list : {ui_->usListView, ui_->usListViewFiltered}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the name column shows; the id and group columns stay in the model for lookups.
    for (int column = 1; column < 4; ++column) list->setColumnHidden(column, true);
    connect(list, &TListView::Click, this, Guarded([this] { usListViewClick(); }));
    // The detail area hides or shows as the number of selected rows changes.
    connect(list, &TListView::SelectionCountChanged, this, &TWorkstationsPane::UpdateDetailArea);
  }
  log_ = makeHistory(
      {ui_->PageControl1, ui_->tabInfo, ui_->tabLog, ui_->tabFiles, ui_->asLogListView, ui_->usFileListView},
      this);

  popup_->setObjectName(QStringLiteral("usPopupMenu"));
  QAction* remove = popup_->addAction(QStringLiteral("Poista asematunnus"));
  remove->setObjectName(QStringLiteral("DelWS"));
  connect(remove, &QAction::triggered, this, Guarded([this] { DelWSClick(); }));
  // The deletion menu opens only from the full list.
  connect(ui_->usListView, &QWidget::customContextMenuRequested, this,
          &TWorkstationsPane::usListViewContextMenu);

  connect(ui_->lbWeekReportEmail, &QLineEdit::textEdited, this, &TWorkstationsPane::lbWeekReportEmailEdited);
  for (QLineEdit* edit : {ui_->lbWeekReportEmail, ui_->lbUsername}) {
    // Any text change enables saving, including the setText calls in FillDetails; usListViewClick
    // disables the button again at its end.
    connect(edit, &QLineEdit::textChanged, this, [this] { ui_->wsSaveBtn->setEnabled(true); });
  }
  connect(ui_->wsSaveBtn, &QPushButton::clicked, this, Guarded([this] { wsSaveBtnClick(); }));
  connect(ui_->btFileCount, &QPushButton::clicked, this, Guarded([this] { btFileCountClick(); }));
  // activated fires only on a user's choice, so LoadGroups setting the current item does not
  // enable joining.
  connect(ui_->cbWSGroup, &QComboBox::activated, this, &TWorkstationsPane::cbWSGroupChange);
  connect(ui_->btJoinGroup, &QPushButton::clicked, this, Guarded([this] { btJoinGroupClick(); }));
  connect(ui_->cbGroupFilter, &QComboBox::activated, this, Guarded([this] { cbGroupFilterChange(); }));
  // eventFilter rebuilds the filter's items each time the box gains focus.
  ui_->cbGroupFilter->installEventFilter(this);

  // The "Tiedot" detail tab belongs to the BRONTAL layout only.
  ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->tabInfo), false);
  ui_->PageControl1->setCurrentWidget(ui_->tabLog);
  ResetGroupFilter();
}

TWorkstationsPane::~TWorkstationsPane() = default;

TListView* TWorkstationsPane::List() const {
  return ui_->usListView;
}
TListView* TWorkstationsPane::FilteredList() const {
  return ui_->usListViewFiltered;
}

TListView* TWorkstationsPane::ActiveList() const {
  return ui_->WS_PageControl->currentWidget() == ui_->TabFiltered ? ui_->usListViewFiltered : ui_->usListView;
}

QString TWorkstationsPane::LoadWorkstations(const QString& customerId) {
  // The worker fills rows_ directly; its returned text goes back to the caller unchanged.
  return view_.Worker().GetAllWs(customerId, *rows_);
}

void TWorkstationsPane::ClearDetails() {
  ResetDetails(true);
}

void TWorkstationsPane::ResetDetails(bool usage) {
  for (QLabel* label :
       {infoUi_->usUsed, infoUi_->usVersion, infoUi_->usStarted, infoUi_->usCompleted, infoUi_->usFiles,
        infoUi_->usSkipped, infoUi_->usStatus, infoUi_->usHiCompleted, infoUi_->usHiFailed}) {
    label->clear();
  }
  infoUi_->wsQuotaFill->setRange(0, 100);
  infoUi_->wsQuotaFill->setValue(0);
  infoUi_->wsQuotaFill->setFormat(QString());
  infoUi_->wsQuotaPercent->setText(QStringLiteral("100%"));
  // Only a reset with usage set zeroes the selection's used quota; ClearPane keeps it.
  if (usage) view_.EditSelection().WSUSEDQUOTA = 0;
  log_->Clear();
  ui_->PageControl1->setCurrentWidget(view_.BrontalGUI() ? ui_->tabInfo : ui_->tabLog);
  ui_->edWSname->clear();
  ui_->cbWSGroup->clear();
  // A group change left pending belongs to the workstation that is no longer shown.
  ui_->btJoinGroup->setEnabled(false);
}

void TWorkstationsPane::ClearPane() {
  ResetDetails(false);
  rows_->Clear();
  ResetGroupFilter();
}

// A filter chosen for one list of workstations says nothing of the next one.
void TWorkstationsPane::ResetGroupFilter() {
  filteredRows_->Clear();
  ShowWorkstationsPage();
  ui_->cbGroupFilter->clear();
  // With no rows, only the two fixed items are added; the group items come when the box is
  // entered.
  ui_->cbGroupFilter->addItems(GroupFilterItems({}));
  ui_->cbGroupFilter->setCurrentIndex(gfAll);
}

bool TWorkstationsPane::HasUnsavedEdits() const {
  // The save button doubles as the unsaved flag: any edit enables it, and a successful save or a
  // new pick disables it.
  return ui_->wsSaveBtn->isEnabled();
}

void TWorkstationsPane::ClearDetailEditors() {
  ui_->lbWeekReportEmail->clear();
  ui_->lbUsername->clear();
  ui_->lbeFileCount->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->lbWeekReportEmail, ui_->lbUsername, ui_->wsSaveBtn,
                                                    ui_->btFileCount}) {
    w->setEnabled(false);
  }
}

bool TWorkstationsPane::PickWorkstation(const QString& id) {
  // Searches the full model and switches to its page before selecting, because usListViewClick
  // reads whichever list is active.
  const qsizetype row = rows_->FindBySubItem(1, id);
  if (row < 0) return false;
  ShowWorkstationsPage();
  ui_->usListView->SelectRow(int(row));
  usListViewClick();
  return true;
}

void TWorkstationsPane::ShowWorkstationsPage() {
  ui_->WS_PageControl->setCurrentWidget(ui_->TabWorkstations);
}
void TWorkstationsPane::ShowFilteredPage() {
  ui_->WS_PageControl->setCurrentWidget(ui_->TabFiltered);
}

void TWorkstationsPane::UpdateDetailArea() {
  // Both lists are counted, so a multi-selection left in the hidden list also hides the details.
  const bool single = ui_->usListView->SelectedCount() <= 1 && ui_->usListViewFiltered->SelectedCount() <= 1;
  ui_->PageControl1->setVisible(single);
  ui_->PageControl1->setEnabled(single);
}

void TWorkstationsPane::FillDetails(const TWorkstationDetails& d) {
  infoUi_->usUsed->setText(d.Used);
  // Stores the used bytes in the selection, where ShowQuotaBar reads them.
  view_.EditSelection().WSUSEDQUOTA = d.UsedBytes;
  infoUi_->usVersion->setText(d.Version);
  infoUi_->usStarted->setText(d.Started);
  infoUi_->usCompleted->setText(d.Completed);
  infoUi_->usFiles->setText(d.Files);
  infoUi_->usSkipped->setText(d.Skipped);
  infoUi_->usStatus->setText(d.Status);
  infoUi_->usHiCompleted->setText(d.HiCompleted);
  infoUi_->usHiFailed->setText(d.HiFailed);
  // The address field shows lower case only, as it keeps what is typed into it.
  if (d.ReportEmail) ui_->lbWeekReportEmail->setText(d.ReportEmail->toLower());
  if (d.UserName) ui_->lbUsername->setText(*d.UserName);
}

void TWorkstationsPane::usListViewClick() {
  // Clears the editors first, so a pick whose record fails to load shows nothing of the previous
  // workstation.
  ui_->lbWeekReportEmail->clear();
  ui_->lbUsername->clear();
  ui_->lbeFileCount->clear();
  ui_->wsSaveBtn->setEnabled(false);
  ResetDetails(true);

  TListView* list = ActiveList();
  const int row = list->SelectedRow();
  // With no selected row, for example after clearSelection, everything stays cleared.
  if (row < 0) return;
  ui_->edWSname->setText(list->RowsModel()->Caption(row));
  TAccountSelection& s = view_.EditSelection();
  s.SelectedWSID = list->RowsModel()->SubItem(row, 1);
  log_->WorkstationPicked();

  try {
    QStringList record;
    // A failure here is caught, so the pick still goes on to groups, quota and history.
    view_.Worker().GetWs(s.SelectedWSID, record);
    if (const std::optional<TWorkstationDetails> details = WorkstationDetailsOf(record))
      FillDetails(*details);
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("GetWsInfo failed: ") + ExceptionText(e));
    ui_->cbWSGroup->setEnabled(false);
  }

  // ShowQuotaBar relies on FillDetails having stored WSUSEDQUOTA above.
  if (view_.BrontalGUI()) {
    ui_->PageControl1->setCurrentWidget(ui_->tabInfo);
    LoadGroups();
    ShowQuotaBar();
  }
  // The 300 ms pause happens on every pick, even when no history is loaded afterwards.
  WaitAsForRequest(kPauseBeforeHistoryMs);
  // Not caught here: a failure reaches the Guarded wrapper, or PickWorkstation's caller.
  if (!view_.BrontalGUI()) log_->LoadBackupLog();

  // A blank id disables the editors and empties them. A shown workstation keeps what FillDetails
  // wrote.
  const bool shown = !s.SelectedWSID.trimmed().isEmpty();
  if (shown) {
    ui_->lbeFileCount->clear();
  } else {
    ui_->lbWeekReportEmail->clear();
    ui_->lbUsername->clear();
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->lbWeekReportEmail, ui_->lbUsername, ui_->btFileCount}) {
    w->setEnabled(shown);
  }
  ui_->wsSaveBtn->setEnabled(false);  // filling the editors enabled it
  view_.WorkstationShown(s.SelectedWSID);
}

void TWorkstationsPane::LoadGroups() {
  QComboBox* box = ui_->cbWSGroup;
  box->setEnabled(false);
  // The previous workstation's group must not decide this one's "Käyttäjä" tab.
  int& selectedGroup = view_.EditSelection().SelectedGroup;
  selectedGroup = 0;
  try {
    const TWorkstationGroups groups = RequestWorkstationGroups(view_.Selection().SelectedWSID);
    // A refusal leaves the box disabled and empty, as ResetDetails left it, and SelectedGroup at
    // 0.
    if (groups.Refused) {
      ShowMessage(QStringLiteral("Virhe yhteydessä"));
    } else {
      box->clear();
      box->setEnabled(true);
      // The item data is the group id; this first item carries 0, which JoinWorkstationToGroup
      // takes as leaving every group.
      box->addItem(QStringLiteral("Ei ryhmää"), 0);
      box->setCurrentIndex(0);
      for (const TWorkstationGroup& group : groups.Groups) {
        box->addItem(group.Name, group.Id);
        // Each member row becomes the current item, so the last flagged group is shown, matching
        // SelectedGroup.
        if (group.Member) box->setCurrentIndex(box->count() - 1);
      }
      selectedGroup = groups.SelectedGroup;
    }
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("LoadGroupSettings failed: ") + ExceptionText(e));
    box->setEnabled(false);
  }
  // A fresh load never leaves a join pending.
  ui_->btJoinGroup->setEnabled(false);
  // A group member's user details come from its group.
  ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->Tiedot), selectedGroup == 0);
}

void TWorkstationsPane::ShowQuotaBar() {
  // 750 MB used of a 1000 MB licence gives Position 75 and "75%"; with LICQUOTA 0 the bar stays at
  // 0 and "0%".
  const TQuotaBar bar = WorkstationQuotaBar(view_.Selection().WSUSEDQUOTA, view_.Selection().LICQUOTA);
  infoUi_->wsQuotaFill->setRange(0, 100);
  infoUi_->wsQuotaFill->setValue(bar.Position);
  infoUi_->wsQuotaFill->setFormat(bar.Text);
  infoUi_->wsQuotaPercent->setText(bar.PercentText);
}

void TWorkstationsPane::cbWSGroupChange() {
  ui_->btJoinGroup->setEnabled(true);
}

void TWorkstationsPane::btJoinGroupClick() {
  const TAccountSelection& s = view_.Selection();
  try {
    // The current item's data is the group id that LoadGroups stored.
    const int gid = ui_->cbWSGroup->currentData().toInt();
    const QString message =
        JoinGroupMessage(JoinWorkstationToGroup(s.SelectedWSID, gid, s.CurrentLicenceNumber));
    if (message.isEmpty()) {
      // On failure the button stays enabled, so the join can be tried again.
      ui_->btJoinGroup->setEnabled(false);
    } else {
      ShowMessage(message);
    }
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("JoinToGroup: ") + ExceptionText(e));
  }
  // The list shows each workstation's group: it is read again.
  view_.ShowInUseCustomerAgain();
}

void TWorkstationsPane::cbGroupFilterEnter() {
  QComboBox* box = ui_->cbGroupFilter;
  // Rebuilding on each entry keeps the items in step with the rows loaded now.
  box->clear();
  box->addItems(GroupFilterItems(rows_->Rows()));
  box->setCurrentIndex(gfAll);
  // The box now reads "Näytä kaikki": so must the list beside it.
  if (ui_->WS_PageControl->currentWidget() == ui_->TabFiltered) cbGroupFilterChange();
}

void TWorkstationsPane::cbGroupFilterChange() {
  QComboBox* box = ui_->cbGroupFilter;
  // Any change empties the filtered list and both selections, so no detail belongs to a row that
  // may be gone.
  filteredRows_->Clear();
  ui_->usListView->clearSelection();
  ui_->usListViewFiltered->clearSelection();
  ClearDetails();
  // No workstation is shown any more: its editors must not stay usable.
  ClearDetailEditors();
  const int index = box->currentIndex();
  // Index 0, or -1 for an empty box, shows the full list. Any other index filters by the item's
  // text.
  if (index <= gfAll) {
    ShowWorkstationsPage();
  } else {
    filteredRows_->AppendRows(FilteredWorkstations(rows_->Rows(), index, box->currentText()));
    ShowFilteredPage();
  }
  // A current index of -1 is moved to the first item when the box has one.
  if (box->currentIndex() <= gfAll) box->setCurrentIndex(gfAll);
}

bool TWorkstationsPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->cbGroupFilter && event->type() == QEvent::FocusIn) {
    // Entering the box, not the window coming back to the front or a closing pop-up.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      Guarded([this] { cbGroupFilterEnter(); })();
  }
  // The event is never consumed, so the box still handles its focus.
  return QFrame::eventFilter(watched, event);
}

void TWorkstationsPane::lbWeekReportEmailEdited(const QString& text) {
  const QString kept = ReportEmailText(text);
  // Text that already follows the rule is left alone, which keeps the edit's undo history and
  // cursor.
  if (kept == text) return;
  QLineEdit* edit = ui_->lbWeekReportEmail;
  // The cursor goes to the end of the filtered text that was before it. "aÖ," before the cursor
  // becomes "ao;", which puts the cursor at 3; a dropped character before the cursor moves it one
  // place left.
  const qsizetype cursor = ReportEmailText(QStringView(text).left(edit->cursorPosition())).size();
  // setText emits textChanged, which enables saving, but not textEdited, so this handler does not
  // run again.
  edit->setText(kept);
  edit->setCursorPosition(int(cursor));
}

void TWorkstationsPane::usListViewContextMenu(const QPoint& pos) {
  // With nothing selected there is nothing to delete, so no menu opens.
  if (ui_->usListView->SelectedCount() == 0) return;
  popup_->popup(ui_->usListView->viewport()->mapToGlobal(pos));
}

void TWorkstationsPane::DelWSClick() {
  TListView* list = ActiveList();
  const QList<int> selected = list->SelectedRows();
  if (selected.isEmpty()) return;
  // The rows are read before the first question: nothing may change them while it is open.
  QList<std::pair<QString, QString>> targets;
  for (int row : selected)
    targets.append({list->RowsModel()->Caption(row), list->RowsModel()->SubItem(row, 1)});

  bool deleted = false;
  bool shownDeleted = false;
  for (const auto& [name, id] : targets) {
    // Rows without a name or id are skipped without asking.
    if (name.isEmpty() || id.isEmpty()) continue;
    // Each workstation is confirmed on its own, and refusing is the default button.
    if (!ConfirmYesNo(DeletionQuestion(name, id), QString(), TDialogIcon::Warning, TDefaultButton::Refuse))
      continue;
    QString result;
    try {
      result = DeleteWorkstation(id, name);
    } catch (const std::exception& e) {
      WriteLog(QStringLiteral("Exception - WsRemove: ") + ExceptionText(e));
      // A request that never reached the service is an error, not a missing right.
      result = QStringLiteral("-1");
    }
    const QString message = DeletionMessage(result, name, id);
    if (message.isEmpty()) {
      deleted = true;
      // Records whether the workstation shown in the details is one of those deleted.
      shownDeleted = shownDeleted || id == view_.Selection().SelectedWSID;
    } else {
      ShowMessage(message);
    }
  }
  // If nothing was deleted, the list and the filter stay as they are.
  if (!deleted) return;
  // Nothing may go on acting on a workstation that is gone.
  if (shownDeleted) {
    ResetDetails(true);
    ClearDetailEditors();
    view_.EditSelection().SelectedWSID.clear();
  }
  // Reloads the current customer's list and resets the filter, whose group items came from the old
  // rows.
  rows_->Clear();
  ResetGroupFilter();
  LoadWorkstations(view_.Selection().CurrentCustomerID);
}

void TWorkstationsPane::wsSaveBtnClick() {
  const bool saved = view_.Worker().UpdateWSinfo(view_.Selection().SelectedWSID,
                                                 ThroughWindows1252(ui_->lbWeekReportEmail->text()),
                                                 ThroughWindows1252(ui_->lbUsername->text()));
  // On failure the button stays enabled, so the edits still count as unsaved and can be saved
  // again.
  if (saved) {
    ui_->wsSaveBtn->setEnabled(false);
  } else {
    ShowInformation(QStringLiteral("Tallennus epäonnistui."));
  }
}

void TWorkstationsPane::btFileCountClick() {
  const QString wid = view_.Selection().SelectedWSID;
  // With no picked workstation, no request is sent.
  if (wid.isEmpty()) return;
  try {
    const TFileCount count = FileCountOf(RequestFileCount(wid));
    if (!count.Message.isEmpty()) {
      ShowMessage(count.Message);
    } else {
      ui_->lbeFileCount->setText(count.Count);
    }
  } catch (const std::exception& e) {
    // A transport failure is only logged; the count field keeps what it showed.
    WriteLog(QStringLiteral("FileCount Error: ") + ExceptionText(e));
  }
}

// Shows the info tab and the group controls. The used-space label gives way to the quota panel,
// which ShowQuotaBar fills on each pick.
void TWorkstationsPane::ApplyBrontalLayout() {
  ui_->usHeader->setText(QStringLiteral("KÄYTTÄJÄT"));
  ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->tabInfo), true);
  ui_->PageControl1->setCurrentWidget(ui_->tabInfo);
  ui_->WSGroupPanel->setVisible(true);
  ui_->cbGroupFilter->setVisible(true);
  infoUi_->usUsedLabel->setVisible(false);
  infoUi_->usUsed->setVisible(false);
  infoUi_->wsQuotaPanel->setVisible(true);
}

}  // namespace tallimo
