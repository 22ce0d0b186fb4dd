/*
 * A dialog that lists licence upgrades from the admin service, lets the user tick each row's
 * accepted field and sends every row back. The grid shows CDS through TLicenceUpgradeModel; CDS
 * starts with the designed table, so columns exist before any data, and is loaded from the service
 * on the first show and on Päivitä. Hyväksy kaikki ticks every row; Tallenna sends the rows in
 * order, one request each, stopping at the first failure. Buttons are disabled while a request or
 * pause runs.
 */
#include "reports/licence_upgrade_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/request_waiter.h"
#include "reports/report_rules.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/transport_error.h"

namespace tallimo {

namespace {
// Width given to the third and fourth columns after the others are sized to their contents.
constexpr int kLicenceColumnWidth = 100;
// The service expects a pause between loading the list and the next request.
constexpr qint64 kReloadPauseMs = 1000;

// The designed table, before the first load.
TDataTable DesignedTable() {
  TDataTable t;
  for (const char* name :
       {"MYYJÄ", "ASIAKAS", "NYKYINEN LISENSSI", "UUSI LISENSSI", "TILA YLITTYNYT", "MUUTOSPÄIVÄ"})
    t.AddField(FieldOf(QString::fromUtf8(name), TFieldType::String, 50));
  t.AddField(FieldOf(kAcceptedField, TFieldType::Boolean));
  for (const char* name : {"ID", "LTC", "LTN", "SID", "UID", "ULID"})
    t.AddField(FieldOf(QString::fromLatin1(name), TFieldType::Int32));
  return t;
}
}  // namespace

Qt::Alignment TLicenceUpgradeModel::AlignmentOf(int column) const {
  if (!Table() || column < 0 || column >= Table()->FieldCount()) return Qt::AlignLeft | Qt::AlignVCenter;
  const QString name = Table()->Fields()[column].Name;
  // Compared without case, so a loaded table whose field names differ in case aligns the same.
  if (name.compare(QStringLiteral("TILA YLITTYNYT"), Qt::CaseInsensitive) == 0 ||
      name.compare(kAcceptedField, Qt::CaseInsensitive) == 0)
    return Qt::AlignRight | Qt::AlignVCenter;
  if (name.compare(QStringLiteral("MUUTOSPÄIVÄ"), Qt::CaseInsensitive) == 0) return Qt::AlignCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant TLicenceUpgradeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Table()) return TMemTableModel::data(index, role);
  // The editable column is taken as the accepted column, the only field made editable in the
  // constructor.
  const bool accepted = Table()->IsEditable(index.column());
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(index.column()));
  if (accepted && role == Qt::DisplayRole) return QVariant();  // the check box says it
  if (accepted && role == Qt::ToolTipRole) {
    return Table()->AsBoolean(index.row(), index.column()) ? QStringLiteral("Hyväksytty")
                                                           : QStringLiteral("Odottaa hyväksyntää");
  }
  return TMemTableModel::data(index, role);
}

QVariant TLicenceUpgradeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Each column title is aligned like its cells.
  if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
    return QVariant::fromValue(AlignmentOf(section));
  return TMemTableModel::headerData(section, orientation, role);
}

TRSLICENCEUPGRADE::TRSLICENCEUPGRADE(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TRSLICENCEUPGRADE"));
  setWindowTitle(QStringLiteral("RS-LICENCE UPGRADE"));
  resize(1120, 520);

  CDS.SetEditableField(kAcceptedField);
  CDS.Load(DesignedTable());
  model_ = new TLicenceUpgradeModel(&CDS, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("DBGrid_LICUPG"));
  grid_->setAccessibleName(QStringLiteral("Lisenssipäivitykset"));
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->verticalHeader()->setVisible(false);
  grid_->verticalHeader()->setDefaultSectionSize(22);
  grid_->horizontalHeader()->setStretchLastSection(true);

  btnReload_ = new QPushButton(QStringLiteral("Päivitä"), this);
  btnReload_->setObjectName(QStringLiteral("btnReload"));
  // Not auto-default, so Enter in the dialog presses none of these buttons.
  btnReload_->setAutoDefault(false);
  btnAcceptAll_ = new QPushButton(QStringLiteral("Hyväksy kaikki"), this);
  btnAcceptAll_->setObjectName(QStringLiteral("btnAcceptAll"));
  btnAcceptAll_->setAutoDefault(false);
  // Enabled later by a successful load and by an edit.
  btnAcceptAll_->setEnabled(false);
  bitbtnSave_ = new QPushButton(QStringLiteral("Tallenna"), this);
  bitbtnSave_->setObjectName(QStringLiteral("bitbtnSave"));
  bitbtnSave_->setAutoDefault(false);
  bitbtnSave_->setEnabled(false);

  auto* top = new QHBoxLayout;
  top->addStretch(1);
  top->addWidget(btnReload_);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btnAcceptAll_);
  bottom->addWidget(bitbtnSave_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(bottom);
  LayOutColumns();

  connect(btnReload_, &QPushButton::clicked, this, Guarded([this] { btnReloadClick(); }));
  connect(btnAcceptAll_, &QPushButton::clicked, this, Guarded([this] { btnAcceptAllClick(); }));
  connect(bitbtnSave_, &QPushButton::clicked, this, Guarded([this] { bitbtnSaveClick(); }));
  // A tick in the grid (click or space bar) is an edit to save.
  connect(&CDS, &TMemTable::ValueChanged, this, [this] { bitbtnSave_->setEnabled(true); });
}

TRSLICENCEUPGRADE::~TRSLICENCEUPGRADE() = default;

void TRSLICENCEUPGRADE::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window; only a
  // show by the program loads, and the zero timer lets the dialog finish showing before the
  // blocking request.
  if (!event->spontaneous()) QTimer::singleShot(0, this, Guarded([this] { Load(); }));
}

void TRSLICENCEUPGRADE::btnReloadClick() {
  Load();
}

bool TRSLICENCEUPGRADE::Load() {
  btnReload_->setEnabled(false);
  bool loaded = false;
  try {
    QByteArray answer;
    TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("GETLICUPGDATA"),
                                 LicenceUpgradeLoadParams(), answer);
    // On a refusal the table keeps what it had.
    if (IsLoadRefusal(answer)) {
      ShowInformation(QStringLiteral("Tietoja ei voitu ladata. Yritä hetken päästä uudelleen"),
                      TallimoCaption());
    } else {
      CDS.Load(answer);
      LayOutColumns();
      loaded = true;
    }
  } catch (const std::exception& e) {
    // A failed request or unreadable answer is only logged; the table keeps its rows and Hyväksy
    // kaikki is disabled.
    WriteLog(QStringLiteral("TRSLICENCEUPGRADE Error: ") + ExceptionText(e));
  }
  btnAcceptAll_->setEnabled(loaded);
  // The pause follows success and failure alike, and Päivitä stays disabled through it, so a new
  // load cannot follow sooner than kReloadPauseMs.
  WaitAsForRequest(kReloadPauseMs);
  btnReload_->setEnabled(true);
  return loaded;
}

void TRSLICENCEUPGRADE::LayOutColumns() {
  grid_->resizeColumnsToContents();
  // Only columns the loaded table has are widened.
  for (int column : {2, 3}) {
    if (column < model_->columnCount()) grid_->setColumnWidth(column, kLicenceColumnWidth);
  }
}

void TRSLICENCEUPGRADE::btnAcceptAllClick() {
  grid_->setFocus();
  const int field = CDS.FieldIndex(kAcceptedField);
  // Rows are ticked only when the accepted field is found and editable; Tallenna is enabled either
  // way.
  if (field >= 0 && CDS.IsEditable(field)) {
    for (qsizetype row = 0; row < CDS.RowCount(); ++row) CDS.SetBoolean(row, field, true);
  }
  grid_->viewport()->update();
  bitbtnSave_->setEnabled(true);
}

void TRSLICENCEUPGRADE::bitbtnSaveClick() {
  btnReload_->setEnabled(false);
  btnAcceptAll_->setEnabled(false);
  bitbtnSave_->setEnabled(false);
  bool allSent = true;
  // Rows go out in table order; the first failure stops the loop, so rows before it are sent and
  // rows after it are not.
  for (qsizetype row = 0; row < CDS.RowCount(); ++row) {
    if (!SaveRow(row)) {
      allSent = false;
      break;
    }
  }
  grid_->viewport()->update();
  btnReload_->setEnabled(true);
  if (allSent) {
    ShowInformation(QStringLiteral("Tallennus suoritettu."), TallimoCaption());
  } else {
    ShowWarning(QStringLiteral("Tallennuksessa tapahtui virheitä!"), TallimoCaption());
  }
  // Usable again whether or not every row was sent, so a failed save can be tried again.
  btnAcceptAll_->setEnabled(true);
  bitbtnSave_->setEnabled(true);
}

// A row whose values cannot be read (no identifier, a date that is none) is not sent and stops
// the save like a failed update.
bool TRSLICENCEUPGRADE::SaveRow(qsizetype row) {
  qint64 id = 0;
  bool accepted = false;
  QDateTime changed;
  try {
    id = CDS.AsInteger(row, QStringLiteral("ID"));
    accepted = CDS.AsBoolean(row, kAcceptedField);
    changed = CDS.AsDateTime(row, QStringLiteral("MUUTOSPÄIVÄ"));
    // Thrown so that an empty date is logged and stops the save like a failed read.
    if (!changed.isValid()) throw EFieldError(QStringLiteral("MUUTOSPÄIVÄ is empty"));
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("TRSLICENCEUPGRADE.doUpdate Error: ") + ExceptionText(e));
    return false;
  }
  return doUpdate(id, accepted, changed);
}

bool TRSLICENCEUPGRADE::doUpdate(qint64 id, bool accepted, const QDateTime& changed) {
  btnReload_->setEnabled(false);
  QByteArray answer;
  try {
    TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("UPDLICUPGDATA"),
                                 LicenceUpgradeUpdateParams(id, changed, accepted), answer);
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("TRSLICENCEUPGRADE.doUpdate Error: ") + ExceptionText(e));
    return false;
  }
  // A refusal tells the user; any other answer fails without a message.
  switch (ReadUpdateAnswer(answer)) {
    case TUpdateAnswer::Accepted:
      return true;
    case TUpdateAnswer::Refused:
      ShowInformation(QStringLiteral("Tietoja ei voitu päivittää. Yritä hetken päästä uudelleen"),
                      TallimoCaption());
      return false;
    case TUpdateAnswer::Other:
      return false;
  }
  return false;
}

}  // namespace tallimo
