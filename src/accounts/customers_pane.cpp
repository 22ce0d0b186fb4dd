#include "accounts/customers_pane.h"

#include "accounts/account_view.h"
#include "accounts/list_rows_model.h"
#include "accounts/worker.h"
#include "app/list_view.h"
#include "ui_customer_info.h"
#include "ui_customers_pane.h"

namespace tallimo {

TCustomersPane::TCustomersPane(TAccountView& view, QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui(std::make_unique<Ui::TCustomersPane>()),
      infoUi(std::make_unique<Ui::TCustomerInfo>()),
      infoBox_(new QFrame(this)),
      inUse_(new TListRowsModel({QStringLiteral("Asiakas"), QStringLiteral("Id")}, this)),
      notInUse_(new TListRowsModel({QStringLiteral("Asiakas"), QStringLiteral("id")}, this)) {
  ui->setupUi(this);
  infoUi->setupUi(infoBox_);
  inUse_->SetSortedByCaption(true);
  notInUse_->SetSortedByCaption(true);
  ui->asListView->SetRowsModel(inUse_);
  ui->asListview2->SetRowsModel(notInUse_);
  ui->asListView->setColumnHidden(1, true);
  ui->asListview2->setColumnHidden(1, true);
  connect(ui->asListView, &TListView::Click, this, &TCustomersPane::asListViewClick);
  connect(ui->asListview2, &TListView::Click, this, &TCustomersPane::asListview2Click);
}

TCustomersPane::~TCustomersPane() = default;

TListView* TCustomersPane::InUseList() const { return ui->asListView; }
TListView* TCustomersPane::NotInUseList() const { return ui->asListview2; }

QString TCustomersPane::LoadCustomers(const QString& sellerId) {
  return view_.Worker->GetAllClients(sellerId, *inUse_, *notInUse_);
}

void TCustomersPane::SetCustomerCount(const QString& count) { ui->jmCustomers->setText(count); }

void TCustomersPane::ClearLists() {
  inUse_->Clear();
  notInUse_->Clear();
}

void TCustomersPane::ClearPane() {
  ClearLists();
  view_.Selection.CurrentCustomerID.clear();
  ShowInUseTab();
}

void TCustomersPane::ShowInUseTab() { ui->PageControl2->setCurrentWidget(ui->tabInUse); }

void TCustomersPane::asListViewClick() {}

void TCustomersPane::asListview2Click() {}

void TCustomersPane::SelectDefaultUser() {
  TListView* list = ui->asListView;
  if (list->isVisible() && list->isEnabled()) list->setFocus();
  if (inUse_->RowCount() < 1) return;
  list->SelectRow(0);
  asListViewClick();
}

void TCustomersPane::ApplyProfileLayout(int prf) {
  if (prf == 4) ui->asHeader->setText(QStringLiteral("Lisenssit"));
  if (prf != 5) ui->CustomerTabs->setCurrentIndex(0);
}

void TCustomersPane::ApplyBrontalLayout() { ui->asHeader->setText(QStringLiteral("LISENSSIT")); }

}  // namespace tallimo
