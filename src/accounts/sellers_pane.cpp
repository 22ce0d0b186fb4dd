#include "accounts/sellers_pane.h"

#include <QLineEdit>

#include "accounts/account_view.h"
#include "accounts/customers_pane.h"
#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"
#include "accounts/list_rows_model.h"
#include "accounts/worker.h"
#include "accounts/workstations_pane.h"
#include "app/dialogs.h"
#include "app/form_fields.h"
#include "app/general_error.h"
#include "app/list_view.h"
#include "app/session.h"
#include "service/transport_error.h"
#include "ui_seller_info.h"
#include "ui_sellers_pane.h"

namespace tallimo {

TSellersPane::TSellersPane(TAccountView& view, QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui(std::make_unique<Ui::TSellersPane>()),
      infoUi(std::make_unique<Ui::TSellerInfo>()),
      infoBox_(new QFrame(this)),
      rows_(new TListRowsModel({QStringLiteral("Nimi"), QStringLiteral("ID")}, this)) {
  ui->setupUi(this);
  infoUi->setupUi(infoBox_);
  ui->jmListView->SetRowsModel(rows_);
  ui->jmListView->setColumnHidden(1, true);
  connect(ui->jmListView, &TListView::Click, this, Guarded([this] { jmListViewClick(); }));
  connect(ui->jmSaveSettings, &QPushButton::clicked, this, Guarded([this] { jmSaveSettingsClick(); }));
  for (QLineEdit* edit : ui->tabSellerDetails->findChildren<QLineEdit*>()) {
    connect(edit, &QLineEdit::textChanged, this, &TSellersPane::jmNameChange);
  }
}

TSellersPane::~TSellersPane() = default;

TListView* TSellersPane::List() const { return ui->jmListView; }

bool TSellersPane::LoadAllSellers() { return view_.Worker->GetAllsellers(*rows_); }

bool TSellersPane::LoadGroupSellers() { return view_.Worker->GetAllsellersFromGroup(*rows_); }

void TSellersPane::ClearSellerForm() {
  recordShown_ = false;
  for (QLineEdit* edit : ui->tabSellerDetails->findChildren<QLineEdit*>()) edit->clear();
  infoUi->jmAllocation->clear();
}

void TSellersPane::FillSellerForm(const TSellerRecord& r) {
  ui->jmName->setText(r.Name);
  ui->jmAddress->setText(r.PostalAddress);
  ui->jmVisitAddress->setText(r.VisitAddress);
  ui->jmPostalcode->setText(r.PostalCode);
  ui->jmCity->setText(r.City);
  ui->jmPhone->setText(r.Phone);
  ui->jmFax->setText(r.Fax);
  ui->jmContact->setText(r.Contact);
  ui->jmConphone->setText(r.ContactPhone);
  ui->jmEmail->setText(r.Email);
  ui->jmBillid->setText(r.BillingId);
  ui->jmQuota->setText(r.ReservedGB);
  infoUi->jmAllocation->setText(r.AllocatedGB + QStringLiteral(" \\ ") + r.ReservedGB + QStringLiteral(" Gt"));
  ShowFieldsFromStart(ui->tabSellerDetails);
  recordShown_ = true;
}

void TSellersPane::jmListViewClick() {
  view_.Selection.CurrentCustomerID.clear();
  const int row = ui->jmListView->SelectedRow();
  if (row < 0) {
    ui->jmSaveSettings->setEnabled(false);
    return;
  }
  ShowSeller();
  ui->jmSaveSettings->setEnabled(false);
}

void TSellersPane::ShowSeller() {
  const int row = ui->jmListView->SelectedRow();
  try {
    view_.Workstations->ClearPane();
    view_.Customers->ClearPane();
    view_.Selection.CurrentCustomerID.clear();
    const QString id = rows_->SubItem(row, 1);
    view_.Selection.CurrentSellerID = id;
    view_.Selection.EditedSellerID = id;
    view_.Selection.CurrentSellerName = rows_->Caption(row);

    // A previous seller's values must never stay in a form that can be saved for this one.
    ClearSellerForm();
    QStringList record;
    view_.Worker->GetSeller(id, record);
    if (const std::optional<TSellerRecord> seller = ReadSellerRecord(record)) {
      FillSellerForm(*seller);
    } else if (IsNothingFound(record)) {
      return;
    } else if (IsServiceError(record)) {
      ShowError(ServiceErrorText(record));
    }

    view_.Customers->ClearLists();
    const QString count = view_.Customers->LoadCustomers(id);
    view_.Customers->SetCustomerCount(count);
    view_.Customers->ShowInUseTab();
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("Yhteysvirhe: ") + ExceptionText(e));
  }
}

void TSellersPane::jmNameChange() {
  // Edits enable saving only over a seller's full record: typed values alone would blank the
  // rest of the seller on the service.
  if (recordShown_) ui->jmSaveSettings->setEnabled(true);
}

void TSellersPane::jmSaveSettingsClick() {
  const QString edited = view_.Selection.EditedSellerID;
  if (edited.isEmpty()) {
    ui->jmSaveSettings->setEnabled(false);
    return;
  }
  if (!ConfirmOkCancel(QStringLiteral("Haluatko varmasti päivittää myyjän?"))) return;
  if (ui->jmListView->SelectedRow() < 0 || edited == u"0") return;
  if (!recordShown_) return;
  if (ui->jmQuota->text().isEmpty()) ui->jmQuota->setText(QStringLiteral("0"));
  const bool saved = view_.Worker->UpdateSeller(
      edited, ui->jmName->text(), ui->jmAddress->text(), ui->jmVisitAddress->text(), ui->jmPostalcode->text(),
      ui->jmCity->text(), ui->jmPhone->text(), ui->jmFax->text(), ui->jmContact->text(), ui->jmConphone->text(),
      ui->jmEmail->text(), ui->jmBillid->text(), ui->jmQuota->text());
  if (saved) {
    ShowInformation(QStringLiteral("Päivitys onnistui."));
    ui->jmSaveSettings->setEnabled(false);
  } else {
    ShowError(QStringLiteral("Päivitys epäonnistui."));
  }
}

void TSellersPane::SelectDefaultSeller() {
  TListView* list = ui->jmListView;
  if (list->isVisible() && list->isEnabled()) list->setFocus();
  const qsizetype row = rows_->FindBySubItem(1, Session().Seid);
  if (row < 0) return;
  list->SelectRow(int(row));
  jmListViewClick();
}

void TSellersPane::ApplyProfileLayout(int prf, bool groupAdmin) {
  const bool sellerLevel = prf == 1 || (prf == 2 && groupAdmin);
  infoBox_->setVisible(sellerLevel);
  if (prf == 5) return;  // the pane keeps its designed state
  setVisible(sellerLevel);
  if (sellerLevel) ui->jmHeader->setText(QStringLiteral("Myyjät"));
  if (prf == 2 && groupAdmin) {
    ui->jmName->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->jmBillidLabel, ui->jmBillid, ui->jmQuotaLabel, ui->jmQuota}) {
      w->setVisible(false);
    }
  }
}

void TSellersPane::ApplyBrontalLayout() {
  ui->jmHeader->setText(QStringLiteral("MYYJÄT"));
  infoBox_->setVisible(false);
}

}  // namespace tallimo
