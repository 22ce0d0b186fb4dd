#include "accounts/customers_pane.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "accounts/account_view.h"
#include "accounts/customer_details.h"
#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"
#include "accounts/list_rows_model.h"
#include "accounts/worker.h"
#include "accounts/workstations_pane.h"
#include "app/desktop.h"
#include "app/dialogs.h"
#include "app/form_fields.h"
#include "app/general_error.h"
#include "app/list_view.h"
#include "app/session.h"
#include "service/code_page.h"
#include "service/transport_error.h"
#include "ui_customer_info.h"
#include "ui_customers_pane.h"

namespace tallimo {
namespace {

constexpr int kMemoMaxLength = 5000;

QString Ansi(const QString& text) {
  return ThroughWindows1252(text);
}

}  // namespace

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
  connect(ui->asListView, &TListView::Click, this, Guarded([this] { asListViewClick(); }));
  connect(ui->asListview2, &TListView::Click, this, Guarded([this] { asListview2Click(); }));
  connect(ui->asListview2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TCustomersPane::asListview2Change);

  for (QPushButton* save : {ui->asSaveSettings, ui->asSaveSettings2, ui->asSaveSettings3}) {
    connect(save, &QPushButton::clicked, this, Guarded([this] { asSaveSettingsClick(); }));
  }
  for (QLineEdit* edit : {ui->asCompany, ui->asAdress, ui->asPostal, ui->asCity, ui->asPhone, ui->asEmail,
                          ui->asContact, ui->asYtunnus, ui->edContract, ui->asSeller}) {
    connect(edit, &QLineEdit::textChanged, this, &TCustomersPane::DetailChange);
  }
  // Only a choice of the user's counts as an edit; the pane selects items itself when it shows.
  for (QComboBox* box : {ui->asLicenceType, ui->asStatuscb}) {
    connect(box, &QComboBox::activated, this, &TCustomersPane::DetailChange);
  }
  connect(ui->asMemo, &QPlainTextEdit::textChanged, this, &TCustomersPane::LimitMemo);
  connect(ui->asMemo, &QPlainTextEdit::textChanged, this, &TCustomersPane::DetailChange);
  connect(ui->asMemo->document(), &QTextDocument::contentsChange, this, &TCustomersPane::MemoContentsChange);
  ui->asMemo->installEventFilter(this);
  infoUi->asLicNum->installEventFilter(this);
}

TCustomersPane::~TCustomersPane() = default;

TListView* TCustomersPane::InUseList() const {
  return ui->asListView;
}
TListView* TCustomersPane::NotInUseList() const {
  return ui->asListview2;
}

QString TCustomersPane::LoadCustomers(const QString& sellerId) {
  return view_.Worker->GetAllClients(sellerId, *inUse_, *notInUse_);
}

void TCustomersPane::SetCustomerCount(const QString& count) {
  ui->jmCustomers->setText(count);
}

void TCustomersPane::ClearLists() {
  inUse_->Clear();
  notInUse_->Clear();
  ui->asStatuscb->setCurrentIndex(-1);
  editedRow_ = -1;  // the remembered row is gone with its list
}

void TCustomersPane::ClearPane() {
  recordShown_ = false;
  ui->asStatuscb->clear();
  ClearDetails();
  view_.Selection.CurrentCustomerID.clear();
  ClearLists();
  ShowInUseTab();
  SetSaveEnabled(false);
  editedId_.clear();
}

void TCustomersPane::ShowInUseTab() {
  ui->PageControl2->setCurrentWidget(ui->tabInUse);
}

void TCustomersPane::ClearCustomerFields() {
  ui->edLicencekey->clear();
  ui->edLicencepwd->clear();
  ui->edContract->clear();
}

// Everything shown of a customer but the status items. The business identifier, licence number
// and allocation go too: a record need not carry them, and another customer's values must not
// stay on screen, nor be saved for this one.
void TCustomersPane::ClearDetails() {
  for (QLineEdit* edit : {ui->asCompany, ui->asAdress, ui->asPostal, ui->asCity, ui->asPhone, ui->asEmail,
                          ui->asSeller, ui->asContact, ui->asYtunnus}) {
    edit->clear();
  }
  ClearCustomerFields();
  infoUi->asLicNum->clear();
  infoUi->asAlloc->clear();
  infoUi->asUsers->clear();
  view_.Selection.CurrentLicenceNumber.clear();
  ui->asLicenceType->clear();
  storedLicenceType_.clear();
  memoByPane_ = true;
  ui->asMemo->clear();
  memoByPane_ = false;
  ClearQuota();
}

void TCustomersPane::ClearQuota() {
  infoUi->QuotaFill->setToolTip(QString());
  infoUi->QuotaFill->setValue(0);
  infoUi->QuotaFill->setFormat(QString());
  infoUi->QuotaFillPercent->setText(QStringLiteral("100%"));
  infoUi->QuotaFillPercent->setVisible(false);
  view_.Selection.LICQUOTA = 0;
  view_.Selection.LicenceQuotaGB = 0;
}

void TCustomersPane::SetSaveEnabled(bool enabled) {
  for (QPushButton* save : {ui->asSaveSettings, ui->asSaveSettings2, ui->asSaveSettings3})
    save->setEnabled(enabled);
}

void TCustomersPane::DetailChange() {
  if (recordShown_) SetSaveEnabled(true);
}

void TCustomersPane::asListViewClick() {
  ClickRow(ui->asListView, 0);
}

void TCustomersPane::asListview2Click() {
  ClickRow(ui->asListview2, 1);
}

void TCustomersPane::ClickRow(TListView* list, int lastlist) {
  ClearCustomerFields();
  const int row = list->SelectedRow();
  if (row >= 0) {
    editedRow_ = row;
    lastlist_ = lastlist;
  }
  ShowCustomer(list);
  view_.Workstations->ClearDetailEditors();
}

void TCustomersPane::asListview2Change() {
  if (ui->asListview2->SelectedRow() >= 0) ui->asStatuscb->setCurrentIndex(csOutOfUse);
}

void TCustomersPane::ShowCustomer(TListView* list) {
  TAccountSelection& selection = view_.Selection;
  selection.CurrentSellerID.clear();
  const int row = list->SelectedRow();
  if (row < 0) {
    ui->asStatuscb->clear();
    // Without status items a save could not tell the customer's state.
    recordShown_ = false;
    SetSaveEnabled(false);
    return;
  }
  const TListRowsModel* rows = list->RowsModel();
  try {
    recordShown_ = false;
    ui->asStatuscb->clear();
    ui->asStatuscb->addItems(CustomerStatusItems());
    ui->asStatuscb->setCurrentIndex(-1);
    view_.Workstations->ClearPane();
    ClearDetails();
    SetSaveEnabled(false);

    const QString id = rows->SubItem(row, 1);
    selection.CurrentCustomerName = rows->Caption(row);
    selection.CurrentCustomerID = id;
    editedId_ = id;

    QStringList answer;
    view_.Worker->GetClient(id, answer);
    if (const std::optional<TCustomerRecord> record = ReadCustomerRecord(answer)) {
      ShowRecord(*record);
    } else if (IsNothingFound(answer)) {
      return;
    } else if (IsServiceError(answer)) {
      ShowError(ServiceErrorText(answer));
    }
    SetSaveEnabled(false);
    infoUi->asUsers->setText(view_.Workstations->LoadWorkstations(id));
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("Yhteysvirhe: ") + ExceptionText(e));
  }
}

void TCustomersPane::ShowRecord(const TCustomerRecord& r) {
  ui->asCompany->setText(r.Company);
  ui->asAdress->setText(r.PostalAddress);
  ui->asPostal->setText(r.PostalCode);
  ui->asCity->setText(r.City);
  ui->asPhone->setText(r.Phone);
  ui->asEmail->setText(r.Email);
  ui->asSeller->setText(r.Seller);
  ui->asContact->setText(r.Contact);
  if (r.LicenceNumber) {
    infoUi->asLicNum->setText(*r.LicenceNumber);
    view_.Selection.CurrentLicenceNumber = *r.LicenceNumber;
    ui->edLicencekey->setText(*r.LicenceNumber);
  }
  if (r.Allocated) infoUi->asAlloc->setText(*r.Allocated);
  if (r.LicencePassword) ui->edLicencepwd->setText(*r.LicencePassword);
  if (r.Contract) ui->edContract->setText(*r.Contract);
  if (r.BusinessId) ui->asYtunnus->setText(*r.BusinessId);
  ShowFieldsFromStart(ui->CustomerTabs);

  memoByPane_ = true;
  ui->asMemo->setPlainText(r.Note && !r.Note->isEmpty() ? NoteLines(*r.Note).join(u'\n') : QString());
  memoByPane_ = false;

  asDemo = IsDemoCustomer(r.DemoFlag);
  ui->asStatuscb->setCurrentIndex(asDemo ? csDemo : csInUse);
  const bool ownLicence = Session().Prf == 4;
  ui->asStatuscb->setVisible(!ownLicence);
  ui->asStatuscbLabel->setVisible(!ownLicence);

  ShowCapacity(r.CapacityText, r.CapacityBytes);
  ShowLicenceTypes(r.LicenceType);
  if (ui->PageControl2->currentWidget() == ui->tabNotUse) ui->asStatuscb->setCurrentIndex(csOutOfUse);
  recordShown_ = true;
}

void TCustomersPane::ShowCapacity(const QString& capacityText, const QString& capacityBytes) {
  const std::optional<TCapacityDisplay> d = CapacityDisplay(capacityText, capacityBytes);
  if (!d) return;
  infoUi->QuotaFill->setToolTip(d->Hint);
  if (!d->HasCapacity) return;
  infoUi->QuotaFill->setFormat(d->Text);
  infoUi->QuotaFill->setValue(d->Percent);
  infoUi->QuotaFillPercent->setText(d->PercentLeft);
  infoUi->QuotaFillPercent->setVisible(true);
  view_.Selection.LICQUOTA = d->CapacityBytes;
  view_.Selection.LicenceQuotaGB = d->CapacityGB;
}

void TCustomersPane::ShowLicenceTypes(const QString& storedType) {
  const QStringList items = GetProfilelics(Session().Lics);
  ui->asLicenceType->clear();
  ui->asLicenceType->addItems(items);
  ui->asLicenceType->setCurrentIndex(MatchingLicenceType(items, storedType));
  storedLicenceType_ = storedType;
}

void TCustomersPane::asSaveSettingsClick() {
  if (!recordShown_) return;
  const TListRowsModel* rows = lastlist_ == 1 ? notInUse_ : inUse_;
  if (editedRow_ < 0 || editedRow_ >= rows->RowCount()) return;
  const int status = ui->asStatuscb->currentIndex();
  if (status == csRemove) {
    RemoveCustomer();
  } else {
    UpdateCustomer(status);
  }
}

// A transport failure is not caught here: the general error handler shows it, and the lists
// stay as they are.
void TCustomersPane::RemoveCustomer() {
  if (!ConfirmOkCancel(QStringLiteral("Haluatko varmasti poistaa asiakkaan?"))) return;
  if (!view_.Worker->RemoveClient(editedId_)) {
    ShowError(QStringLiteral("Poistaminen epäonnistui."));
    return;
  }
  (lastlist_ == 1 ? notInUse_ : inUse_)->RemoveRowAt(editedRow_);
  // The removed customer is no longer the one edited: a later save must not reach the row that
  // took its place, nor send the removed identifier.
  recordShown_ = false;
  editedRow_ = -1;
  editedId_.clear();
  view_.Selection.CurrentCustomerID.clear();
  ClearDetails();
  view_.Workstations->ClearPane();
  SetSaveEnabled(false);
  ShowInformation(QStringLiteral("Poistaminen onnistui."));
  ui->asStatuscb->setCurrentIndex(-1);
}

void TCustomersPane::UpdateCustomer(int status) {
  if (!ConfirmOkCancel(QStringLiteral("Haluatko varmasti päivittää asiakkaan?"))) return;
  const TStatusFlags flags = StatusFlags(status);
  asDemo = flags.Demo == u"1";
  const QString memo = NoteFromText(ui->asMemo->toPlainText());
  // A type the user may not give is not among the items; the customer keeps it.
  const QString type =
      ui->asLicenceType->currentIndex() >= 0 ? ui->asLicenceType->currentText() : storedLicenceType_;
  const bool saved = view_.Worker->UpdateClient(
      editedId_, Ansi(ui->asCompany->text()), Ansi(ui->asAdress->text()), Ansi(ui->asPostal->text()),
      Ansi(ui->asCity->text()), Ansi(ui->asPhone->text()), Ansi(ui->asContact->text()),
      Ansi(ui->asSeller->text()), Ansi(ui->asEmail->text()), Ansi(LicenceTypeToSend(type)), flags.Disabled,
      Ansi(memo), flags.Demo, Ansi(ui->edContract->text()), Ansi(ui->asYtunnus->text()));
  if (!saved) {
    ShowError(QStringLiteral("Päivitys epäonnistui."));
    return;
  }
  ShowInformation(QStringLiteral("Päivitys onnistui."));
  SetSaveEnabled(false);
  MoveEditedRow(status);
  SetSaveEnabled(false);
}

void TCustomersPane::MoveEditedRow(int status) {
  const bool toNotInUse = status == csOutOfUse && lastlist_ == 0;
  const bool toInUse = (status == csDemo || status == csInUse) && lastlist_ == 1;
  if (!toNotInUse && !toInUse) return;
  TListRowsModel* from = toNotInUse ? inUse_ : notInUse_;
  TListRowsModel* to = toNotInUse ? notInUse_ : inUse_;
  TListView* toList = toNotInUse ? ui->asListview2 : ui->asListView;
  // The sorted list puts the row in its place by caption.
  const int at = int(to->AddRow(from->Row(editedRow_)));
  ui->PageControl2->setCurrentWidget(toNotInUse ? ui->tabNotUse : ui->tabInUse);
  toList->SelectRow(at);
  from->RemoveRowAt(editedRow_);
  editedRow_ = at;
  toList->scrollTo(to->index(at, 0));
  lastlist_ = toNotInUse ? 1 : 0;
}

void TCustomersPane::asLicNumDblClick() {
  if (DesktopService()) DesktopService()->SetClipboardText(infoUi->asLicNum->text());
}

void TCustomersPane::MemoContentsChange(int position, int /*charsRemoved*/, int charsAdded) {
  memoAddedFrom_ = position;
  memoAddedTo_ = position + charsAdded;
}

// The note takes at most 5000 characters from the user: what an edit adds beyond that is
// dropped, the text already there is never cut.
void TCustomersPane::LimitMemo() {
  if (memoByPane_) return;
  const int excess = ui->asMemo->document()->characterCount() - 1 - kMemoMaxLength;
  if (excess <= 0 || memoAddedTo_ <= memoAddedFrom_) return;
  QTextCursor cursor(ui->asMemo->document());
  cursor.setPosition(std::max(memoAddedFrom_, memoAddedTo_ - excess));
  cursor.setPosition(memoAddedTo_, QTextCursor::KeepAnchor);
  memoByPane_ = true;
  cursor.removeSelectedText();
  memoByPane_ = false;
}

bool TCustomersPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == infoUi->asLicNum && event->type() == QEvent::MouseButtonDblClick) {
    asLicNumDblClick();
    return true;
  }
  // "¶" separates the note's lines where it is stored: typed, it starts a new line.
  if (watched == ui->asMemo && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->text() == QStringLiteral("\u00B6")) {
    ui->asMemo->insertPlainText(QStringLiteral("\n"));
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void TCustomersPane::SelectDefaultUser() {
  TListView* list = ui->asListView;
  if (list->isVisible() && list->isEnabled()) list->setFocus();
  if (inUse_->RowCount() < 1) return;
  list->SelectRow(0);
  asListViewClick();
}

void TCustomersPane::ApplyProfileLayout(int prf) {
  if (prf == 4) {
    // The customer's own user: sees its licence, changes nothing of it.
    ui->asHeader->setText(QStringLiteral("Lisenssit"));
    for (QLineEdit* edit : {ui->asCompany, ui->asAdress, ui->asPostal, ui->asCity, ui->asSeller, ui->asEmail,
                            ui->asPhone, ui->asContact}) {
      edit->setReadOnly(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->asSellerLabel, ui->asSeller, ui->asStatuscbLabel, ui->asStatuscb, ui->asLicenceTypeLabel,
             ui->asLicenceType, ui->asSaveSettings, ui->asSaveSettings2, ui->asSaveSettings3, ui->asMemo}) {
      w->setVisible(false);
    }
    ui->CustomerTabs->removeTab(ui->CustomerTabs->indexOf(ui->tabCustomerMemo));
    ui->customerExtraContent->setVisible(false);
  }
  if (prf != 5) ui->CustomerTabs->setCurrentIndex(0);
}

void TCustomersPane::ApplyBrontalLayout() {
  ui->asHeader->setText(QStringLiteral("LISENSSIT"));
}

}  // namespace tallimo
