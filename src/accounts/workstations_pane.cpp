#include "accounts/workstations_pane.h"

#include <QTabBar>

#include "accounts/account_view.h"
#include "accounts/list_rows_model.h"
#include "accounts/worker.h"
#include "app/list_view.h"
#include "ui_workstation_info.h"
#include "ui_workstations_pane.h"

namespace tallimo {

TWorkstationsPane::TWorkstationsPane(TAccountView& view, QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui(std::make_unique<Ui::TWorkstationsPane>()),
      infoUi(std::make_unique<Ui::TWorkstationInfo>()),
      infoBox_(new QFrame(this)),
      rows_(new TListRowsModel({QStringLiteral("WNAME"), QStringLiteral("WID"), QStringLiteral("GID"),
                                QStringLiteral("GNAME")},
                               this)),
      filteredRows_(new TListRowsModel({QStringLiteral("WNAME"), QStringLiteral("WID"), QStringLiteral("GID"),
                                        QStringLiteral("GNAME")},
                                       this)) {
  ui->setupUi(this);
  infoUi->setupUi(infoBox_);
  ui->WS_PageControl->tabBar()->hide();
  ui->usListView->SetRowsModel(rows_);
  ui->usListViewFiltered->SetRowsModel(filteredRows_);
  for (TListView* list : {ui->usListView, ui->usListViewFiltered}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int column = 1; column < 4; ++column) list->setColumnHidden(column, true);
  }
  // The "Tiedot" detail tab belongs to the BRONTAL layout only.
  ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tabInfo), false);
  ui->PageControl1->setCurrentWidget(ui->tabLog);
}

TWorkstationsPane::~TWorkstationsPane() = default;

QString TWorkstationsPane::LoadWorkstations(const QString& customerId) {
  return view_.Worker->GetAllWs(customerId, *rows_);
}

void TWorkstationsPane::ClearPane() { rows_->Clear(); }

void TWorkstationsPane::ClearDetailEditors() {}

void TWorkstationsPane::ShowWorkstationsPage() { ui->WS_PageControl->setCurrentWidget(ui->TabWorkstations); }

void TWorkstationsPane::ApplyBrontalLayout() {
  ui->usHeader->setText(QStringLiteral("KÄYTTÄJÄT"));
  ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tabInfo), true);
  ui->PageControl1->setCurrentWidget(ui->tabInfo);
}

}  // namespace tallimo
