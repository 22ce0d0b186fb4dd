/*
 * Lists a seller's customers in two lists sorted by name, in use and not in use, and shows the
 * picked customer in a form with its capacity bar, licence type, status and note. A row click goes
 * through ClickRow to ShowCustomer, which empties the form, asks the worker for the record, fills
 * it through ShowRecord and then has the account view list the licence's workstations. The clicked
 * row, its list and the customer identifier are kept in editedRow_, lastlist_ and editedId_; the
 * save buttons act on them, removing the customer or updating it and moving its row between the
 * lists when its status changes. recordShown_ decides whether edits enable saving, and memoByPane_
 * marks note changes made by the pane itself.
 */
#include "accounts/customers_pane.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "accounts/account_view.h"
#include "accounts/customer_details.h"
#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"
#include "accounts/worker.h"
#include "platform/console_style.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/form_fields.h"
#include "platform/general_error.h"
#include "platform/list_view.h"
#include "service/code_page.h"
#include "service/list_rows_model.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "ui_customer_info.h"
#include "ui_customers_pane.h"

namespace tallimo {
namespace {

// Counted in characters of the plain text; LimitMemo holds the user's edits to it.
constexpr int kMemoMaxLength = 5000;

// Every text field the update sends passes through here first.
QString Ansi(const QString& text) {
  return ThroughWindows1252(text);
}

// The search button's magnifying glass, drawn in the pane headers' colour.
QIcon SearchIcon() {
  // A 32×32 picture on a transparent ground, so only the lens and handle show on the button.
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = HeadingColour();
  p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawEllipse(QRectF(4, 4, 17, 17));
  p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19.5, 19.5), QPointF(27, 27));
  p.end();
  return QIcon(picture);
}

}  // namespace

TCustomersPane::TCustomersPane(TAccountView& view, QWidget* parent)
    : QFrame(parent),
      view_(view),
      ui_(std::make_unique<Ui::TCustomersPane>()),
      infoUi_(std::make_unique<Ui::TCustomerInfo>()),
      infoBox_(new QFrame(this)),
      inUse_(new TListRowsModel({QStringLiteral("Asiakas"), QStringLiteral("Id")}, this)),
      notInUse_(new TListRowsModel({QStringLiteral("Asiakas"), QStringLiteral("id")}, this)) {
  ui_->setupUi(this);
  infoUi_->setupUi(infoBox_);
  // The header shares the row of the forms' tab bar: the lists' tabs start level with the forms.
  ui_->asHeader->setFixedHeight(ui_->CustomerTabs->tabBar()->sizeHint().height());
  // Sorted lists keep rows in caption order, so MoveEditedRow gets the moved row's new position
  // back from AddRow.
  inUse_->SetSortedByCaption(true);
  notInUse_->SetSortedByCaption(true);
  ui_->asListView->SetRowsModel(inUse_);
  ui_->asListview2->SetRowsModel(notInUse_);
  // Column 1 holds the customer identifier: hidden from the user, but PickCustomer and
  // ShowCustomer read it with SubItem.
  ui_->asListView->setColumnHidden(1, true);
  ui_->asListview2->setColumnHidden(1, true);
  connect(ui_->asListView, &TListView::Click, this, Guarded([this] { asListViewClick(); }));
  connect(ui_->asListview2, &TListView::Click, this, Guarded([this] { asListview2Click(); }));
  // Selecting a row in the not-in-use list puts the status box on "out of use".
  connect(ui_->asListview2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TCustomersPane::asListview2Change);
  ui_->SpeedButton2->setIcon(SearchIcon());
  connect(ui_->SpeedButton2, &QToolButton::clicked, this, &TCustomersPane::SearchClicked);

  for (QPushButton* save : {ui_->asSaveSettings, ui_->asSaveSettings2, ui_->asSaveSettings3}) {
    connect(save, &QPushButton::clicked, this, Guarded([this] { asSaveSettingsClick(); }));
  }
  for (QLineEdit* edit : {ui_->asCompany, ui_->asAdress, ui_->asPostal, ui_->asCity, ui_->asPhone,
                          ui_->asEmail, ui_->asContact, ui_->asYtunnus, ui_->edContract, ui_->asSeller}) {
    connect(edit, &QLineEdit::textChanged, this, &TCustomersPane::DetailChange);
  }
  // Only a choice of the user's counts as an edit; the pane selects items itself when it shows.
  for (QComboBox* box : {ui_->asLicenceType, ui_->asStatuscb}) {
    connect(box, &QComboBox::activated, this, &TCustomersPane::DetailChange);
  }
  connect(ui_->asMemo, &QPlainTextEdit::textChanged, this, &TCustomersPane::LimitMemo);
  connect(ui_->asMemo, &QPlainTextEdit::textChanged, this, &TCustomersPane::DetailChange);
  // LimitMemo reads the range this records to know which characters the latest edit added.
  connect(ui_->asMemo->document(), &QTextDocument::contentsChange, this, &TCustomersPane::MemoContentsChange);
  // The filter below catches double clicks on the licence number and the "¶" key in the note.
  ui_->asMemo->installEventFilter(this);
  infoUi_->asLicNum->installEventFilter(this);
}

TCustomersPane::~TCustomersPane() = default;

TListView* TCustomersPane::InUseList() const {
  return ui_->asListView;
}
TListView* TCustomersPane::NotInUseList() const {
  return ui_->asListview2;
}

// The worker fills both lists from one answer and returns the count text shown above them.
QString TCustomersPane::LoadCustomers(const QString& sellerId) {
  return view_.Worker().GetAllClients(sellerId, *inUse_, *notInUse_);
}

void TCustomersPane::ShowSellerCustomers(const QString& sellerId) {
  ClearLists();
  SetCustomerCount(LoadCustomers(sellerId));
  ShowInUseTab();
}

bool TCustomersPane::PickCustomer(const QString& id) {
  // The in-use list is searched first, so an identifier in both lists is picked there; the pick
  // then follows the click's own path, tab change included.
  for (const int lastlist : {0, 1}) {
    TListView* list = lastlist == 0 ? ui_->asListView : ui_->asListview2;
    const qsizetype row = list->RowsModel()->FindBySubItem(1, id);
    if (row < 0) continue;
    ui_->PageControl2->setCurrentWidget(lastlist == 0 ? ui_->tabInUse : ui_->tabNotUse);
    list->SelectRow(int(row));
    ClickRow(list, lastlist);
    return true;
  }
  return false;
}

void TCustomersPane::SetCustomerCount(const QString& count) {
  ui_->jmCustomers->setText(count);
}

void TCustomersPane::ClearLists() {
  inUse_->Clear();
  notInUse_->Clear();
  ui_->asStatuscb->setCurrentIndex(-1);
  // The status index reset keeps a later save from acting on a status left from an emptied list.
  editedRow_ = -1;  // the remembered row is gone with its list
}

// Besides the lists, the status items and editedId_ go too, so no save can act until a customer is
// shown again.
void TCustomersPane::ClearPane() {
  recordShown_ = false;
  ui_->asStatuscb->clear();
  ClearDetails();
  view_.EditSelection().CurrentCustomerID.clear();
  ClearLists();
  ShowInUseTab();
  SetSaveEnabled(false);
  editedId_.clear();
}

void TCustomersPane::ShowInUseTab() {
  ui_->PageControl2->setCurrentWidget(ui_->tabInUse);
}

void TCustomersPane::ClearCustomerFields() {
  ui_->edLicencekey->clear();
  ui_->edLicencepwd->clear();
  ui_->edContract->clear();
}

// Everything shown of a customer but the status items. The business identifier, licence number
// and allocation go too: a record need not carry them, and another customer's values must not
// stay on screen, nor be saved for this one.
void TCustomersPane::ClearDetails() {
  for (QLineEdit* edit : {ui_->asCompany, ui_->asAdress, ui_->asPostal, ui_->asCity, ui_->asPhone,
                          ui_->asEmail, ui_->asSeller, ui_->asContact, ui_->asYtunnus}) {
    edit->clear();
  }
  ClearCustomerFields();
  infoUi_->asLicNum->clear();
  infoUi_->asAlloc->clear();
  infoUi_->asUsers->clear();
  view_.EditSelection().CurrentLicenceNumber.clear();
  ui_->asLicenceType->clear();
  storedLicenceType_.clear();
  // The flag keeps LimitMemo from treating the pane's own clearing as a user edit.
  memoByPane_ = true;
  ui_->asMemo->clear();
  memoByPane_ = false;
  ClearQuota();
}

// The selection's quota fields are zeroed with the bar, so other subsystems do not read the
// previous customer's capacity.
void TCustomersPane::ClearQuota() {
  infoUi_->QuotaFill->setToolTip(QString());
  infoUi_->QuotaFill->setValue(0);
  infoUi_->QuotaFill->setFormat(QString());
  infoUi_->QuotaFillPercent->setText(QStringLiteral("100%"));
  infoUi_->QuotaFillPercent->setVisible(false);
  view_.EditSelection().LICQUOTA = 0;
  view_.EditSelection().LicenceQuotaGB = 0;
}

void TCustomersPane::SetSaveEnabled(bool enabled) {
  for (QPushButton* save : {ui_->asSaveSettings, ui_->asSaveSettings2, ui_->asSaveSettings3})
    save->setEnabled(enabled);
}

void TCustomersPane::DetailChange() {
  if (recordShown_) SetSaveEnabled(true);
}

void TCustomersPane::asListViewClick() {
  ClickRow(ui_->asListView, 0);
}

void TCustomersPane::asListview2Click() {
  ClickRow(ui_->asListview2, 1);
}

// A click with no row selected keeps the old editedRow_ and lastlist_, but ShowCustomer then drops
// the status items and turns saving off.
void TCustomersPane::ClickRow(TListView* list, int lastlist) {
  ClearCustomerFields();
  const int row = list->SelectedRow();
  if (row >= 0) {
    editedRow_ = row;
    lastlist_ = lastlist;
  }
  ShowCustomer(list);
  view_.ReleaseWorkstationEditors();
}

void TCustomersPane::asListview2Change() {
  if (ui_->asListview2->SelectedRow() >= 0) ui_->asStatuscb->setCurrentIndex(csOutOfUse);
}

void TCustomersPane::ShowCustomer(TListView* list) {
  TAccountSelection& selection = view_.EditSelection();
  // A shown customer clears the seller identifier, as the selection's rules require.
  selection.CurrentSellerID.clear();
  const int row = list->SelectedRow();
  if (row < 0) {
    ui_->asStatuscb->clear();
    // Without status items a save could not tell the customer's state.
    recordShown_ = false;
    SetSaveEnabled(false);
    return;
  }
  const TListRowsModel* rows = list->RowsModel();
  try {
    // Kept false while the form is refilled: the textChanged signals from ClearDetails and
    // ShowRecord reach DetailChange, which then leaves saving off.
    recordShown_ = false;
    ui_->asStatuscb->clear();
    ui_->asStatuscb->addItems(CustomerStatusItems());
    ui_->asStatuscb->setCurrentIndex(-1);
    view_.ClearWorkstations();
    ClearDetails();
    SetSaveEnabled(false);

    const QString id = rows->SubItem(row, 1);
    selection.CurrentCustomerName = rows->Caption(row);
    selection.CurrentCustomerID = id;
    editedId_ = id;

    QStringList answer;
    // An empty answer ends here without listing workstations; a service error is shown, and the
    // workstations are listed all the same.
    view_.Worker().GetClient(id, answer);
    if (const std::optional<TCustomerRecord> record = ReadCustomerRecord(answer)) {
      ShowRecord(*record);
    } else if (IsNothingFound(answer)) {
      return;
    } else if (IsServiceError(answer)) {
      ShowError(ServiceErrorText(answer));
    }
    // Saving starts off for the freshly shown record; only the user's later edits turn it on.
    SetSaveEnabled(false);
    infoUi_->asUsers->setText(view_.ListLicenceWorkstations(id));
  } catch (const std::exception& e) {
    ShowFailure(QStringLiteral("Yhteysvirhe: "), e);
  }
}

void TCustomersPane::ShowRecord(const TCustomerRecord& r) {
  ui_->asCompany->setText(r.Company);
  ui_->asAdress->setText(r.PostalAddress);
  ui_->asPostal->setText(r.PostalCode);
  ui_->asCity->setText(r.City);
  ui_->asPhone->setText(r.Phone);
  ui_->asEmail->setText(r.Email);
  ui_->asSeller->setText(r.Seller);
  ui_->asContact->setText(r.Contact);
  // Optional fields are set only when the record carries them; ClearDetails has already emptied
  // them.
  if (r.LicenceNumber) {
    infoUi_->asLicNum->setText(*r.LicenceNumber);
    view_.EditSelection().CurrentLicenceNumber = *r.LicenceNumber;
    ui_->edLicencekey->setText(*r.LicenceNumber);
  }
  if (r.Allocated) infoUi_->asAlloc->setText(*r.Allocated);
  if (r.LicencePassword) ui_->edLicencepwd->setText(*r.LicencePassword);
  if (r.Contract) ui_->edContract->setText(*r.Contract);
  if (r.BusinessId) ui_->asYtunnus->setText(*r.BusinessId);
  ShowFieldsFromStart(ui_->CustomerTabs);

  memoByPane_ = true;
  ui_->asMemo->setPlainText(r.Note && !r.Note->isEmpty() ? NoteLines(*r.Note).join(u'\n') : QString());
  memoByPane_ = false;

  // The demo flag picks "Demo" or "in use"; on the not-in-use tab the status is switched to "out
  // of use" further down.
  asDemo = IsDemoCustomer(r.DemoFlag);
  ui_->asStatuscb->setCurrentIndex(asDemo ? csDemo : csInUse);
  // Profile 4 is the customer's own user, who gets no status box.
  const bool ownLicence = Session().Prf == 4;
  ui_->asStatuscb->setVisible(!ownLicence);
  ui_->asStatuscbLabel->setVisible(!ownLicence);

  // A capacity that is not an integer throws ECapacityFormat, caught in ShowCustomer, so
  // recordShown_ stays false.
  ShowCapacity(r.CapacityText, r.CapacityBytes);
  ShowLicenceTypes(r.LicenceType);
  if (ui_->PageControl2->currentWidget() == ui_->tabNotUse) ui_->asStatuscb->setCurrentIndex(csOutOfUse);
  recordShown_ = true;
}

// An empty capacity text shows nothing; a capacity of 0 sets only the tooltip with the used space.
void TCustomersPane::ShowCapacity(const QString& capacityText, const QString& capacityBytes) {
  const std::optional<TCapacityDisplay> d = CapacityDisplay(capacityText, capacityBytes);
  if (!d) return;
  infoUi_->QuotaFill->setToolTip(d->Hint);
  if (!d->HasCapacity) return;
  infoUi_->QuotaFill->setFormat(d->Text);
  infoUi_->QuotaFill->setValue(d->Percent);
  infoUi_->QuotaFillPercent->setText(d->PercentLeft);
  infoUi_->QuotaFillPercent->setVisible(true);
  view_.EditSelection().LICQUOTA = d->CapacityBytes;
  view_.EditSelection().LicenceQuotaGB = d->CapacityGB;
}

// A stored "1,5 Gt" reads as "1.5 Gt" when matched; a type not among the items leaves no item
// chosen, and storedLicenceType_ keeps it for the update.
void TCustomersPane::ShowLicenceTypes(const QString& storedType) {
  const QStringList items = GetProfilelics(Session().Lics);
  ui_->asLicenceType->clear();
  ui_->asLicenceType->addItems(items);
  ui_->asLicenceType->setCurrentIndex(MatchingLicenceType(items, storedType));
  storedLicenceType_ = storedType;
}

void TCustomersPane::asSaveSettingsClick() {
  if (!recordShown_) return;
  const TListRowsModel* rows = lastlist_ == 1 ? notInUse_ : inUse_;
  // A row index that no longer fits its list, as after a removal or a list reload, stops the save.
  if (editedRow_ < 0 || editedRow_ >= rows->RowCount()) return;
  const int status = ui_->asStatuscb->currentIndex();
  // Only the last item, index 3, removes; every other index goes to the update.
  if (status == csRemove) {
    RemoveCustomer();
  } else {
    UpdateCustomer(status);
  }
}

// A transport failure is not caught here: the general error handler shows it, and the lists
// stay as they are.
void TCustomersPane::RemoveCustomer() {
  if (!ConfirmOkCancel(QStringLiteral("Haluatko varmasti poistaa asiakkaan?"), QString(),
                       TDialogIcon::Question, TDefaultButton::Refuse)) {
    return;
  }
  // When removal is refused, the lists and the form stay as they are.
  if (!view_.Worker().RemoveClient(editedId_)) {
    ShowError(QStringLiteral("Poistaminen epäonnistui."));
    return;
  }
  (lastlist_ == 1 ? notInUse_ : inUse_)->RemoveRowAt(editedRow_);
  // The removed customer is no longer the one edited: a later save must not reach the row that
  // took its place, nor send the removed identifier.
  recordShown_ = false;
  editedRow_ = -1;
  editedId_.clear();
  view_.EditSelection().CurrentCustomerID.clear();
  ClearDetails();
  view_.ClearWorkstations();
  SetSaveEnabled(false);
  ShowInformation(QStringLiteral("Poistaminen onnistui."));
  ui_->asStatuscb->setCurrentIndex(-1);
}

void TCustomersPane::UpdateCustomer(int status) {
  if (!ConfirmOkCancel(QStringLiteral("Haluatko varmasti päivittää asiakkaan?"))) return;
  const TStatusFlags flags = StatusFlags(status);
  // asDemo follows what is sent, not the record shown before.
  asDemo = flags.Demo == u"1";
  const QString memo = NoteFromText(ui_->asMemo->toPlainText());
  // A type the user may not give is not among the items; the customer keeps it.
  const QString type =
      ui_->asLicenceType->currentIndex() >= 0 ? ui_->asLicenceType->currentText() : storedLicenceType_;
  const bool saved = view_.Worker().UpdateClient(
      editedId_, Ansi(ui_->asCompany->text()), Ansi(ui_->asAdress->text()), Ansi(ui_->asPostal->text()),
      Ansi(ui_->asCity->text()), Ansi(ui_->asPhone->text()), Ansi(ui_->asContact->text()),
      Ansi(ui_->asSeller->text()), Ansi(ui_->asEmail->text()), Ansi(LicenceTypeToSend(type)), flags.Disabled,
      Ansi(memo), flags.Demo, Ansi(ui_->edContract->text()), Ansi(ui_->asYtunnus->text()));
  if (!saved) {
    ShowError(QStringLiteral("Päivitys epäonnistui."));
    return;
  }
  ShowInformation(QStringLiteral("Päivitys onnistui."));
  SetSaveEnabled(false);
  // The row moves only after the service has accepted the update.
  MoveEditedRow(status);
  SetSaveEnabled(false);
}

void TCustomersPane::MoveEditedRow(int status) {
  // Rows move only across lists: an in-use row set to "out of use" (2) goes to the not-in-use
  // list; a not-in-use row set to demo (0) or in use (1) goes back.
  const bool toNotInUse = status == csOutOfUse && lastlist_ == 0;
  const bool toInUse = (status == csDemo || status == csInUse) && lastlist_ == 1;
  if (!toNotInUse && !toInUse) return;
  TListRowsModel* from = toNotInUse ? inUse_ : notInUse_;
  TListRowsModel* to = toNotInUse ? notInUse_ : inUse_;
  TListView* toList = toNotInUse ? ui_->asListview2 : ui_->asListView;
  // The sorted list puts the row in its place by caption.
  const int at = int(to->AddRow(from->Row(editedRow_)));
  ui_->PageControl2->setCurrentWidget(toNotInUse ? ui_->tabNotUse : ui_->tabInUse);
  toList->SelectRow(at);
  from->RemoveRowAt(editedRow_);
  editedRow_ = at;
  toList->scrollTo(to->index(at, 0));
  // editedRow_ and lastlist_ now point at the moved row, so a further save reaches it.
  lastlist_ = toNotInUse ? 1 : 0;
}

void TCustomersPane::asLicNumDblClick() {
  if (DesktopService()) DesktopService()->SetClipboardText(infoUi_->asLicNum->text());
}

// Only the range of the latest change is kept; removed characters play no part in the limit.
void TCustomersPane::MemoContentsChange(int position, int /*charsRemoved*/, int charsAdded) {
  memoAddedFrom_ = position;
  memoAddedTo_ = position + charsAdded;
}

// The note takes at most 5000 characters from the user: what an edit adds beyond that is
// dropped, the text already there is never cut.
void TCustomersPane::LimitMemo() {
  if (memoByPane_) return;
  // The document counts one more character than the plain text, hence the -1. Ten characters
  // pasted at 4998 into 4998 make 5008: excess 8, so 5000 to 5008 is cut and two of the pasted
  // characters stay.
  const int excess = ui_->asMemo->document()->characterCount() - 1 - kMemoMaxLength;
  // An edit that only removed text adds nothing to cut.
  if (excess <= 0 || memoAddedTo_ <= memoAddedFrom_) return;
  QTextCursor cursor(ui_->asMemo->document());
  cursor.setPosition(std::max(memoAddedFrom_, memoAddedTo_ - excess));
  cursor.setPosition(memoAddedTo_, QTextCursor::KeepAnchor);
  memoByPane_ = true;
  cursor.removeSelectedText();
  memoByPane_ = false;
}

bool TCustomersPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == infoUi_->asLicNum && event->type() == QEvent::MouseButtonDblClick) {
    asLicNumDblClick();
    return true;
  }
  // "¶" separates the note's lines where it is stored: typed, it starts a new line.
  if (watched == ui_->asMemo && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->text() == QStringLiteral("\u00B6")) {
    ui_->asMemo->insertPlainText(QStringLiteral("\n"));
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

// The three save buttons are always enabled together, so the first one stands for all of them.
bool TCustomersPane::HasUnsavedEdits() const {
  return ui_->asSaveSettings->isEnabled();
}

// Lower levels are emptied first; the view then refills the customer lists for the signed-in
// seller.
void TCustomersPane::Reload() {
  view_.ClearWorkstations();
  view_.ClearLicence();
  view_.ShowSellerCustomers(Session().Seid);
}

void TCustomersPane::SelectDefaultUser() {
  TListView* list = ui_->asListView;
  if (list->isVisible() && list->isEnabled()) list->setFocus();
  // With no customers in use there is nothing to pick; otherwise the first row is shown exactly as
  // a click would show it.
  if (inUse_->RowCount() < 1) return;
  list->SelectRow(0);
  asListViewClick();
}

void TCustomersPane::ApplyProfileLayout() {
  const int prf = Session().Prf;
  // The layout is changed only for profile 4; nothing here restores it for another profile.
  if (prf == 4) {
    // The customer's own user: sees its licence, changes nothing of it.
    ui_->asHeader->setText(QStringLiteral("Lisenssit"));
    for (QLineEdit* edit : {ui_->asCompany, ui_->asAdress, ui_->asPostal, ui_->asCity, ui_->asSeller,
                            ui_->asEmail, ui_->asPhone, ui_->asContact}) {
      SetReadOnly(edit, true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_->asSellerLabel, ui_->asSeller, ui_->asStatuscbLabel, ui_->asStatuscb,
             ui_->asLicenceTypeLabel, ui_->asLicenceType, ui_->asSaveSettings, ui_->asSaveSettings2,
             ui_->asSaveSettings3, ui_->asMemo}) {
      w->setVisible(false);
    }
    ui_->CustomerTabs->removeTab(ui_->CustomerTabs->indexOf(ui_->tabCustomerMemo));
    ui_->customerExtraContent->setVisible(false);
  }
  // Profile 5 keeps whichever form tab is current; all others start on the first.
  if (prf != 5) ui_->CustomerTabs->setCurrentIndex(0);
}

void TCustomersPane::ApplyBrontalLayout() {
  ui_->asHeader->setText(QStringLiteral("LISENSSIT"));
}

}  // namespace tallimo
