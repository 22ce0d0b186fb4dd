/*
 * Forms the seller level of the account view. The worker's seller-list commands fill the list
 * model. A click, and also PickSeller, SelectDefaultSeller and Reload, which all go through
 * jmListViewClick, clears the dependent levels and writes the seller into the view's shared
 * selection. It then clears the details form, refills it from "GetS" and asks the view to show the
 * seller's customers. Edits in the details tab enable saving only while recordShown_ holds, and
 * HasUnsavedEdits reads that same button state. The layout methods set what is visible for the
 * session's profile.
 */
#include "accounts/sellers_pane.h"

#include <QLineEdit>
#include <QTabBar>

#include "accounts/account_view.h"
#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"
#include "accounts/worker.h"
#include "platform/dialogs.h"
#include "platform/form_fields.h"
#include "platform/general_error.h"
#include "platform/list_view.h"
#include "service/list_rows_model.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "ui_seller_info.h"
#include "ui_sellers_pane.h"

namespace tallimo {

TSellersPane::TSellersPane(TAccountView& view, QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui_(std::make_unique<Ui::TSellersPane>()),
      infoUi_(std::make_unique<Ui::TSellerInfo>()),
      infoBox_(new QFrame(this)),
      rows_(new TListRowsModel({QStringLiteral("Nimi"), QStringLiteral("ID")}, this)) {
  ui_->setupUi(this);
  infoUi_->setupUi(infoBox_);
  // The header shares the row of the form's tab bar: the list starts level with the form's frame.
  ui_->jmHeader->setFixedHeight(ui_->SellerTabs->tabBar()->sizeHint().height());
  ui_->jmListView->SetRowsModel(rows_);
  // Column 1 holds the seller identifier, which ShowSeller and FindBySubItem read even though it
  // is hidden.
  ui_->jmListView->setColumnHidden(1, true);
  connect(ui_->jmListView, &TListView::Click, this, Guarded([this] { jmListViewClick(); }));
  connect(ui_->jmSaveSettings, &QPushButton::clicked, this, Guarded([this] { jmSaveSettingsClick(); }));
  for (QLineEdit* edit : ui_->tabSellerDetails->findChildren<QLineEdit*>()) {
    // Every line edit in the details tab is connected, so a change in any field, not just the
    // name, reaches jmNameChange.
    connect(edit, &QLineEdit::textChanged, this, &TSellersPane::jmNameChange);
  }
}

TSellersPane::~TSellersPane() = default;

TListView* TSellersPane::List() const {
  return ui_->jmListView;
}

bool TSellersPane::LoadAllSellers() {
  return view_.Worker().GetAllsellers(*rows_);
}

bool TSellersPane::LoadGroupSellers() {
  return view_.Worker().GetAllsellersFromGroup(*rows_);
}

void TSellersPane::ClearSellerForm() {
  // Set false before the edits are cleared: clearing emits textChanged, and with the flag already
  // false jmNameChange does not enable saving.
  recordShown_ = false;
  for (QLineEdit* edit : ui_->tabSellerDetails->findChildren<QLineEdit*>()) edit->clear();
  infoUi_->jmAllocation->clear();
}

void TSellersPane::FillSellerForm(const TSellerRecord& r) {
  // Each setText also emits textChanged; recordShown_ is still false from ClearSellerForm until
  // the last step, so filling alone never enables save.
  ui_->jmName->setText(r.Name);
  ui_->jmAddress->setText(r.PostalAddress);
  ui_->jmVisitAddress->setText(r.VisitAddress);
  ui_->jmPostalcode->setText(r.PostalCode);
  ui_->jmCity->setText(r.City);
  ui_->jmPhone->setText(r.Phone);
  ui_->jmFax->setText(r.Fax);
  ui_->jmContact->setText(r.Contact);
  ui_->jmConphone->setText(r.ContactPhone);
  ui_->jmEmail->setText(r.Email);
  ui_->jmBillid->setText(r.BillingId);
  ui_->jmQuota->setText(r.ReservedGB);
  infoUi_->jmAllocation->setText(r.AllocatedGB + QStringLiteral(" \\ ") + r.ReservedGB +
                                 QStringLiteral(" Gt"));
  ShowFieldsFromStart(ui_->tabSellerDetails);
  recordShown_ = true;
}

void TSellersPane::jmListViewClick() {
  // Cleared even when no row is selected, so no stale customer outlives a seller change.
  view_.EditSelection().CurrentCustomerID.clear();
  const int row = ui_->jmListView->SelectedRow();
  if (row < 0) {
    ui_->jmSaveSettings->setEnabled(false);
    return;
  }
  ShowSeller();
  // Saving starts disabled for the newly shown seller, whatever edits were pending before.
  ui_->jmSaveSettings->setEnabled(false);
}

void TSellersPane::ShowSeller() {
  const int row = ui_->jmListView->SelectedRow();
  try {
    // The dependent workstation and licence levels are emptied before the new seller's data is
    // requested.
    view_.ClearWorkstations();
    view_.ClearLicence();
    TAccountSelection& selection = view_.EditSelection();
    selection.CurrentCustomerID.clear();
    const QString id = rows_->SubItem(row, 1);
    selection.CurrentSellerID = id;
    // EditedSellerID is the identifier jmSaveSettingsClick sends; it is set together with the
    // current seller.
    selection.EditedSellerID = id;
    selection.CurrentSellerName = rows_->Caption(row);

    // A previous seller's values must never stay in a form that can be saved for this one.
    ClearSellerForm();
    QStringList record;
    view_.Worker().GetSeller(id, record);
    if (const std::optional<TSellerRecord> seller = ReadSellerRecord(record)) {
      FillSellerForm(*seller);
    } else if (IsNothingFound(record)) {
      return;
    } else if (IsServiceError(record)) {
      ShowError(ServiceErrorText(record));
    }

    view_.ShowSellerCustomers(id);
  } catch (const std::exception& e) {
    // A failure part-way leaves whatever was already cleared or filled, with recordShown_ as set
    // by then.
    ShowFailure(QStringLiteral("Yhteysvirhe: "), e);
  }
}

void TSellersPane::jmNameChange() {
  // Edits enable saving only over a seller's full record: typed values alone would blank the
  // rest of the seller on the service.
  if (recordShown_) ui_->jmSaveSettings->setEnabled(true);
}

void TSellersPane::jmSaveSettingsClick() {
  const QString edited = view_.EditSelection().EditedSellerID;
  if (edited.isEmpty()) {
    ui_->jmSaveSettings->setEnabled(false);
    return;
  }
  if (!ConfirmOkCancel(QStringLiteral("Haluatko varmasti päivittää myyjän?"))) return;
  // These checks come after the confirmation and end silently: no selected row, or identifier "0".
  if (ui_->jmListView->SelectedRow() < 0 || edited == u"0") return;
  if (!recordShown_) return;
  // An empty quota is written into the field and sent as "0".
  if (ui_->jmQuota->text().isEmpty()) ui_->jmQuota->setText(QStringLiteral("0"));
  const bool saved = view_.Worker().UpdateSeller(
      edited, ui_->jmName->text(), ui_->jmAddress->text(), ui_->jmVisitAddress->text(),
      ui_->jmPostalcode->text(), ui_->jmCity->text(), ui_->jmPhone->text(), ui_->jmFax->text(),
      ui_->jmContact->text(), ui_->jmConphone->text(), ui_->jmEmail->text(), ui_->jmBillid->text(),
      ui_->jmQuota->text());
  if (saved) {
    ShowInformation(QStringLiteral("Päivitys onnistui."));
    ui_->jmSaveSettings->setEnabled(false);
  } else {
    // On failure the button stays enabled, so the same edits can be saved again.
    ShowError(QStringLiteral("Päivitys epäonnistui."));
  }
}

bool TSellersPane::HasUnsavedEdits() const {
  return ui_->jmSaveSettings->isEnabled();
}

void TSellersPane::SelectDefaultSeller() {
  TListView* list = ui_->jmListView;
  if (list->isVisible() && list->isEnabled()) list->setFocus();
  // The session's own seller identifier is looked up in the hidden column; an unlisted one leaves
  // the selection as it is.
  const qsizetype row = rows_->FindBySubItem(1, Session().Seid);
  if (row < 0) return;
  list->SelectRow(int(row));
  jmListViewClick();
}

bool TSellersPane::Reload() {
  // An empty list means this profile has no seller list, and the caller gets false.
  if (rows_->RowCount() == 0) return false;
  if (ui_->jmListView->SelectedRow() >= 0) jmListViewClick();
  return true;
}

bool TSellersPane::PickSeller(const QString& id) {
  const qsizetype row = rows_->FindBySubItem(1, id);
  if (row < 0) return false;
  ui_->jmListView->SelectRow(int(row));
  jmListViewClick();
  return true;
}

void TSellersPane::ApplyProfileLayout() {
  const int prf = Session().Prf;
  const bool groupAdmin = Session().GroupAdmin;
  // E.g. Prf 2 without group admin: sellerLevel is false, so the info box and the pane are hidden.
  const bool sellerLevel = prf == 1 || (prf == 2 && groupAdmin);
  infoBox_->setVisible(sellerLevel);
  // The info box visibility is already set for profile 5 too; only the pane's own visibility and
  // fields are left alone.
  if (prf == 5) return;  // the pane keeps its designed state
  setVisible(sellerLevel);
  if (sellerLevel) ui_->jmHeader->setText(QStringLiteral("Myyjät"));
  if (prf == 2 && groupAdmin) {
    // A group admin sees the seller but cannot rename it, and billing id and quota are hidden from
    // it.
    SetReadOnly(ui_->jmName, true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->jmBillidLabel, ui_->jmBillid, ui_->jmQuotaLabel,
                                                      ui_->jmQuota}) {
      w->setVisible(false);
    }
  }
}

void TSellersPane::ApplyBrontalLayout() {
  ui_->jmHeader->setText(QStringLiteral("MYYJÄT"));
  infoBox_->setVisible(false);
}

}  // namespace tallimo
