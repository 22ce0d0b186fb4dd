#include "accounts/workstations_pane.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTabBar>
#include <QThread>

#include "accounts/account_view.h"
#include "accounts/list_rows_model.h"
#include "accounts/worker.h"
#include "accounts/workstation_commands.h"
#include "accounts/workstation_details.h"
#include "app/dialogs.h"
#include "app/general_error.h"
#include "app/list_view.h"
#include "service/code_page.h"
#include "service/local_log.h"
#include "service/request_ui.h"
#include "service/transport_error.h"
#include "statistics/backup_log_tabs.h"
#include "ui_workstation_info.h"
#include "ui_workstations_pane.h"

namespace tallimo {
namespace {

QStringList ListColumns() {
  return {QStringLiteral("WNAME"), QStringLiteral("WID"), QStringLiteral("GID"), QStringLiteral("GNAME")};
}

// A short pause between a workstation's record and its history request, which the service is
// used to. The windows go on painting meanwhile and user input waits, as while a request runs.
void PauseBeforeHistory() {
  constexpr qint64 kPauseMs = 300;
  TRequestUi* ui = RequestUi();
  if (ui) ui->RequestStarted(TCursorRule::Unchanged);
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < kPauseMs) {
    if (ui) ui->RequestWaiting(elapsed.elapsed());
    QThread::msleep(10);
  }
  if (ui) ui->RequestFinished(TCursorRule::Unchanged);
}

}  // namespace

TWorkstationsPane::TWorkstationsPane(TAccountView& view, QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui(std::make_unique<Ui::TWorkstationsPane>()),
      infoUi(std::make_unique<Ui::TWorkstationInfo>()),
      infoBox_(new QFrame(this)),
      rows_(new TListRowsModel(ListColumns(), this)),
      filteredRows_(new TListRowsModel(ListColumns(), this)),
      log_(nullptr),
      popup_(new QMenu(this)) {
  ui->setupUi(this);
  infoUi->setupUi(infoBox_);
  // The details scroll over the column's own background.
  infoUi->usInfoScroll->viewport()->setAutoFillBackground(false);
  ui->WS_PageControl->tabBar()->hide();
  ui->usListView->SetRowsModel(rows_);
  ui->usListViewFiltered->SetRowsModel(filteredRows_);
  for (TListView* list : {ui->usListView, ui->usListViewFiltered}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int column = 1; column < 4; ++column) list->setColumnHidden(column, true);
    connect(list, &TListView::Click, this, Guarded([this] { usListViewClick(); }));
    connect(list, &TListView::SelectionCountChanged, this, &TWorkstationsPane::UpdateDetailArea);
  }
  log_ = new TBackupLogTabs(
      view_, {ui->PageControl1, ui->tabInfo, ui->tabLog, ui->tabFiles, ui->asLogListView, ui->usFileListView},
      this);

  popup_->setObjectName(QStringLiteral("usPopupMenu"));
  QAction* remove = popup_->addAction(QStringLiteral("Poista asematunnus"));
  remove->setObjectName(QStringLiteral("DelWS"));
  connect(remove, &QAction::triggered, this, Guarded([this] { DelWSClick(); }));
  connect(ui->usListView, &QWidget::customContextMenuRequested, this,
          &TWorkstationsPane::usListViewContextMenu);

  connect(ui->lbWeekReportEmail, &QLineEdit::textEdited, this, &TWorkstationsPane::lbWeekReportEmailEdited);
  for (QLineEdit* edit : {ui->lbWeekReportEmail, ui->lbUsername}) {
    connect(edit, &QLineEdit::textChanged, this, [this] { ui->wsSaveBtn->setEnabled(true); });
  }
  connect(ui->wsSaveBtn, &QPushButton::clicked, this, Guarded([this] { wsSaveBtnClick(); }));
  connect(ui->btFileCount, &QPushButton::clicked, this, Guarded([this] { btFileCountClick(); }));
  connect(ui->cbWSGroup, &QComboBox::activated, this, &TWorkstationsPane::cbWSGroupChange);

  // The "Tiedot" detail tab belongs to the BRONTAL layout only.
  ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tabInfo), false);
  ui->PageControl1->setCurrentWidget(ui->tabLog);
}

TWorkstationsPane::~TWorkstationsPane() = default;

TListView* TWorkstationsPane::List() const {
  return ui->usListView;
}
TListView* TWorkstationsPane::FilteredList() const {
  return ui->usListViewFiltered;
}

TListView* TWorkstationsPane::ActiveList() const {
  return ui->WS_PageControl->currentWidget() == ui->TabFiltered ? ui->usListViewFiltered : ui->usListView;
}

QString TWorkstationsPane::LoadWorkstations(const QString& customerId) {
  return view_.Worker->GetAllWs(customerId, *rows_);
}

void TWorkstationsPane::ClearDetails() {
  ResetDetails(true);
}

void TWorkstationsPane::ResetDetails(bool usage) {
  for (QLabel* label :
       {infoUi->usUsed, infoUi->usVersion, infoUi->usStarted, infoUi->usCompleted, infoUi->usFiles,
        infoUi->usSkipped, infoUi->usStatus, infoUi->usHiCompleted, infoUi->usHiFailed}) {
    label->clear();
  }
  infoUi->wsQuotaFill->setRange(0, 100);
  infoUi->wsQuotaFill->setValue(0);
  infoUi->wsQuotaFill->setFormat(QString());
  infoUi->wsQuotaPercent->setText(QStringLiteral("100%"));
  if (usage) view_.Selection.WSUSEDQUOTA = 0;
  log_->Clear();
  ui->PageControl1->setCurrentWidget(view_.BrontalGUI ? ui->tabInfo : ui->tabLog);
  ui->edWSname->clear();
  ui->cbWSGroup->clear();
  // A group change left pending belongs to the workstation that is no longer shown.
  ui->btJoinGroup->setEnabled(false);
}

void TWorkstationsPane::ClearPane() {
  ResetDetails(false);
  rows_->Clear();
}

void TWorkstationsPane::ClearDetailEditors() {
  ui->lbWeekReportEmail->clear();
  ui->lbUsername->clear();
  ui->lbeFileCount->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{ui->lbWeekReportEmail, ui->lbUsername, ui->wsSaveBtn,
                                                    ui->btFileCount}) {
    w->setEnabled(false);
  }
}

void TWorkstationsPane::ShowWorkstationsPage() {
  ui->WS_PageControl->setCurrentWidget(ui->TabWorkstations);
}
void TWorkstationsPane::ShowFilteredPage() {
  ui->WS_PageControl->setCurrentWidget(ui->TabFiltered);
}

void TWorkstationsPane::UpdateDetailArea() {
  const bool single = ui->usListView->SelectedCount() <= 1 && ui->usListViewFiltered->SelectedCount() <= 1;
  ui->PageControl1->setVisible(single);
  ui->PageControl1->setEnabled(single);
}

void TWorkstationsPane::FillDetails(const TWorkstationDetails& d) {
  infoUi->usUsed->setText(d.Used);
  view_.Selection.WSUSEDQUOTA = d.UsedBytes;
  infoUi->usVersion->setText(d.Version);
  infoUi->usStarted->setText(d.Started);
  infoUi->usCompleted->setText(d.Completed);
  infoUi->usFiles->setText(d.Files);
  infoUi->usSkipped->setText(d.Skipped);
  infoUi->usStatus->setText(d.Status);
  infoUi->usHiCompleted->setText(d.HiCompleted);
  infoUi->usHiFailed->setText(d.HiFailed);
  // The address field shows lower case only, as it keeps what is typed into it.
  if (d.ReportEmail) ui->lbWeekReportEmail->setText(d.ReportEmail->toLower());
  if (d.UserName) ui->lbUsername->setText(*d.UserName);
}

void TWorkstationsPane::usListViewClick() {
  ui->lbWeekReportEmail->clear();
  ui->lbUsername->clear();
  ui->lbeFileCount->clear();
  ui->wsSaveBtn->setEnabled(false);
  ResetDetails(true);

  TListView* list = ActiveList();
  const int row = list->SelectedRow();
  if (row < 0) return;
  ui->edWSname->setText(list->RowsModel()->Caption(row));
  TAccountSelection& s = view_.Selection;
  s.SelectedWSID = list->RowsModel()->SubItem(row, 1);
  log_->WorkstationPicked();

  try {
    QStringList record;
    view_.Worker->GetWs(s.SelectedWSID, record);
    if (const std::optional<TWorkstationDetails> details = WorkstationDetailsOf(record))
      FillDetails(*details);
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("GetWsInfo failed: ") + ExceptionText(e));
    ui->cbWSGroup->setEnabled(false);
  }

  if (view_.BrontalGUI) {
    ui->PageControl1->setCurrentWidget(ui->tabInfo);
    LoadGroups();
    ShowQuotaBar();
  }
  PauseBeforeHistory();
  if (!view_.BrontalGUI) log_->LoadBackupLog();

  const bool shown = !s.SelectedWSID.trimmed().isEmpty();
  if (shown) {
    ui->lbeFileCount->clear();
  } else {
    ui->lbWeekReportEmail->clear();
    ui->lbUsername->clear();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ui->lbWeekReportEmail, ui->lbUsername, ui->btFileCount}) {
    w->setEnabled(shown);
  }
  ui->wsSaveBtn->setEnabled(false);  // filling the editors enabled it
}

void TWorkstationsPane::LoadGroups() {
  QComboBox* box = ui->cbWSGroup;
  box->setEnabled(false);
  // The previous workstation's group must not decide this one's "Käyttäjä" tab.
  selectedGroup_ = 0;
  try {
    const TWorkstationGroups groups = RequestWorkstationGroups(view_.Selection.SelectedWSID);
    if (groups.Refused) {
      ShowMessage(QStringLiteral("Virhe yhteydessä"));
    } else {
      box->clear();
      box->setEnabled(true);
      box->addItem(QStringLiteral("Ei ryhmää"), 0);
      box->setCurrentIndex(0);
      for (const TWorkstationGroup& group : groups.Groups) {
        box->addItem(group.Name, group.Id);
        if (group.Member) box->setCurrentIndex(box->count() - 1);
      }
      selectedGroup_ = groups.SelectedGroup;
    }
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("LoadGroupSettings failed: ") + ExceptionText(e));
    box->setEnabled(false);
  }
  ui->btJoinGroup->setEnabled(false);
  // A group member's user details come from its group.
  ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->Tiedot), selectedGroup_ == 0);
}

void TWorkstationsPane::ShowQuotaBar() {
  const TQuotaBar bar = WorkstationQuotaBar(view_.Selection.WSUSEDQUOTA, view_.Selection.LICQUOTA);
  infoUi->wsQuotaFill->setRange(0, 100);
  infoUi->wsQuotaFill->setValue(bar.Position);
  infoUi->wsQuotaFill->setFormat(bar.Text);
  infoUi->wsQuotaPercent->setText(bar.PercentText);
}

void TWorkstationsPane::cbWSGroupChange() {
  ui->btJoinGroup->setEnabled(true);
}

void TWorkstationsPane::lbWeekReportEmailEdited(const QString& text) {
  const QString kept = ReportEmailText(text);
  if (kept == text) return;
  QLineEdit* edit = ui->lbWeekReportEmail;
  const qsizetype cursor = ReportEmailText(QStringView(text).left(edit->cursorPosition())).size();
  edit->setText(kept);
  edit->setCursorPosition(int(cursor));
}

void TWorkstationsPane::usListViewContextMenu(const QPoint& pos) {
  if (ui->usListView->SelectedCount() == 0) return;
  popup_->popup(ui->usListView->viewport()->mapToGlobal(pos));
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
  for (const auto& [name, id] : targets) {
    if (name.isEmpty() || id.isEmpty()) continue;
    if (!ConfirmYesNo(DeletionQuestion(name, id), QString(), TDialogIcon::Warning)) continue;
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
    } else {
      ShowMessage(message);
    }
  }
  if (!deleted) return;
  rows_->Clear();
  filteredRows_->Clear();
  LoadWorkstations(view_.Selection.CurrentCustomerID);
}

void TWorkstationsPane::wsSaveBtnClick() {
  const bool saved = view_.Worker->UpdateWSinfo(view_.Selection.SelectedWSID,
                                                ThroughWindows1252(ui->lbWeekReportEmail->text()),
                                                ThroughWindows1252(ui->lbUsername->text()));
  if (saved) {
    ui->wsSaveBtn->setEnabled(false);
  } else {
    ShowInformation(QStringLiteral("Tallennus epäonnistui."));
  }
}

void TWorkstationsPane::btFileCountClick() {
  const QString wid = view_.Selection.SelectedWSID;
  if (wid.isEmpty()) return;
  try {
    const TFileCount count = FileCountOf(RequestFileCount(wid));
    if (!count.Message.isEmpty()) {
      ShowMessage(count.Message);
    } else {
      ui->lbeFileCount->setText(count.Count);
    }
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("FileCount Error: ") + ExceptionText(e));
  }
}

void TWorkstationsPane::ApplyBrontalLayout() {
  ui->usHeader->setText(QStringLiteral("KÄYTTÄJÄT"));
  ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tabInfo), true);
  ui->PageControl1->setCurrentWidget(ui->tabInfo);
  ui->WSGroupPanel->setVisible(true);
  infoUi->usUsedLabel->setVisible(false);
  infoUi->usUsed->setVisible(false);
  infoUi->wsQuotaPanel->setVisible(true);
}

}  // namespace tallimo
