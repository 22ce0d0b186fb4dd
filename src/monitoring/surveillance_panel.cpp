/*
 * The panel fetches the alert list from the admin service for the state picked in the combo box
 * and loads it into the alerts module's table. It filters the list locally by the priority check
 * boxes and the customer text, and opens the double-clicked alert in the alert-management dialog.
 * Each refresh first removes the grid's columns and rebuilds them only when the list loads, so a
 * failed load leaves the grid without columns even if earlier rows remain in the table. The seller
 * list is fetched on every refresh, whatever the list's outcome. Every handler connected in the
 * constructor is wrapped in Guarded.
 */
#include "monitoring/surveillance_panel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "monitoring/alert_management.h"
#include "monitoring/alerts_data.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/glyph_text_delegate.h"
#include "platform/row_copy.h"
#include "service/command_params.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/text_lines.h"
#include "service/transport_error.h"
#include "ui_surveillance_panel.h"

namespace tallimo {
namespace {

// Shown when the service answers either the list or the seller request with a refusal.
const QString kLoadRefused = QStringLiteral("Tietoja ei voitu ladata. Yritä hetken päästä uudelleen");

bool CentredSurveillanceColumn(int position) {
  // Alignment follows the column's position in the packet, not its field name.
  return SurveillanceColumn(position).Centred;
}

bool CanTakeFocus(const QWidget* w) {
  // Every setFocus in this file is guarded by this check, so focus is only moved to a widget that
  // is shown, enabled and able to take it.
  return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// A packet that lacks a field the console reads is not the answer it asked for.
void RequireFields(const TDataTable& table, const QStringList& fields) {
  // Runs before the table is loaded, so a packet that fails the check leaves the previous rows in
  // place.
  for (const QString& field : fields) {
    if (table.FieldIndex(field) < 0)
      throw EDataPacketError(QStringLiteral("The packet has no field '%1'.").arg(field));
  }
}

QByteArray PostAdmin(const QString& command, const QStringList& params) {
  // The command name is appended to the admin endpoint. Any exception from the request reaches the
  // caller unchanged.
  QByteArray answer;
  TRequester().DoFileRequestV3(AdminEndpoint() + command, params, answer);
  return answer;
}

}  // namespace

TSurveillancePanel::TSurveillancePanel(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TSurveillancePanel>()),
      alerts_(new TDataModule_ALERTS(this)) {
  ui_->setupUi(this);
  Ui::TSurveillancePanel& u = *ui_;
  // The grid starts with no columns; they first appear after a successful load.
  grid_ = new TAlertGridModel(&alerts_->CDS_SURVEILLANCE, &CentredSurveillanceColumn, this);
  grid_->SetColumnsShown(false);

  // With no state selected, the prompt placeholder shows, and PanelOpened knows that no list has
  // been loaded yet.
  u.cbSURVEILLANCESTATUS->setCurrentIndex(-1);
  u.cbSURVEILLANCESTATUS->lineEdit()->setPlaceholderText(SurveillanceStatePrompt());
  // Typing selects only an item it names whole: no completion guesses one from a few letters.
  u.cbSURVEILLANCESTATUS->setCompleter(nullptr);

  QTableView* grid = u.DBGrid_SURVEILLANCE;
  grid->setModel(grid_);
  // A hundred thousand alerts scroll by: the cells' texts are drawn from glyphs, not laid out.
  grid->setItemDelegate(new TGlyphTextDelegate(grid));
  InstallRowCopy(grid);
  grid->verticalHeader()->setVisible(false);
  // Rows have a fixed height of 22 pixels, which the user cannot resize.
  grid->verticalHeader()->setDefaultSectionSize(22);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Clicking a title does nothing, so the grid keeps the table's order.
  grid->horizontalHeader()->setSectionsClickable(false);
  grid->horizontalHeader()->setHighlightSections(false);
  // The service's widths are narrow: a slightly smaller face lets the figures fit them, and the
  // default width fits a date and time.
  QFont face = grid->font();
  // The face is scaled to 0.9 of the grid's own point size; for example, 10 pt becomes 9 pt.
  face.setPointSizeF(face.pointSizeF() * 0.9);
  grid->setFont(face);
  grid->horizontalHeader()->setFont(face);
  grid->horizontalHeader()->setDefaultSectionSize(135);
  // The selected alert stays marked while the focus is elsewhere.
  QPalette palette = grid->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  grid->setPalette(palette);
  // Double clicks on the grid's cells and key releases in the customer box are handled in
  // eventFilter.
  grid->viewport()->installEventFilter(this);
  u.edCustomerFilter->installEventFilter(this);

  connect(u.cbSURVEILLANCESTATUS, &QComboBox::activated, this,
          Guarded([this] { cbSURVEILLANCESTATUSChange(); }));
  connect(u.cbSURVEILLANCESTATUS->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { Guarded([this, text] { StatusTextEdited(text); })(); });
  connect(u.btnReload, &QPushButton::clicked, this, Guarded([this] { btnReloadClick(); }));
  for (QCheckBox* box : {u.LMDcbShowErrors, u.LMDcbShowWarnings, u.LMDcbShowOther})
    connect(box, &QCheckBox::toggled, this, Guarded([this] { ApplySurveillanceFilter(); }));
  connect(u.btClearCustomerFilter, &QToolButton::clicked, this,
          Guarded([this] { btClearCustomerFilterClick(); }));
  // The filter starts with the check boxes' initial states, so Expression is valid before any box
  // is toggled.
  filter_.SetPriorityGroups(u.LMDcbShowErrors->isChecked(), u.LMDcbShowWarnings->isChecked(),
                            u.LMDcbShowOther->isChecked());
}

TSurveillancePanel::~TSurveillancePanel() = default;

void TSurveillancePanel::PanelOpened() {
  // A selected state means a list was already chosen. A failed load clears the selection, so the
  // next opening retries with index 1.
  if (ui_->cbSURVEILLANCESTATUS->currentIndex() >= 0) return;
  SetStateSelection(1);
  RefreshSurveillance();
}

bool TSurveillancePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->edCustomerFilter && event->type() == QEvent::KeyRelease) {
    // The last release of a held key applies the text; the repeated ones in between need not.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) Guarded([this] { edCustomerFilterKeyUp(); })();
  } else if (watched == ui_->DBGrid_SURVEILLANCE->viewport() &&
             event->type() == QEvent::MouseButtonDblClick) {
    Guarded([this] { DBGrid_SURVEILLANCEDblClick(); })();
    // Returning true consumes the double click, so the view itself never acts on it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Typing into the state filter selects the item it names; any other text leaves none selected.
void TSurveillancePanel::StatusTextEdited(const QString& text) {
  QComboBox* box = ui_->cbSURVEILLANCESTATUS;
  // MatchFixedString compares the whole text without regard to case; for example, "kaikki" finds
  // index 0.
  const int match = box->findText(text, Qt::MatchFixedString);
  // If the item is already selected, or nothing matches and nothing is selected, there is nothing
  // to change.
  if (match == box->currentIndex()) return;
  if (match >= 0) {
    SetStateSelection(match);
    cbSURVEILLANCESTATUSChange();
    return;
  }
  // Clearing the selection also empties the edit, so the typed text and the cursor position are
  // put back afterwards.
  const int cursor = box->lineEdit()->cursorPosition();
  SetStateSelection(-1);
  box->lineEdit()->setText(text);
  box->lineEdit()->setCursorPosition(cursor);
}

void TSurveillancePanel::SetStateSelection(int index) {
  // Signals are blocked so that selecting an item never triggers a refresh by itself; the callers
  // decide whether to refresh.
  QSignalBlocker block(ui_->cbSURVEILLANCESTATUS);
  ui_->cbSURVEILLANCESTATUS->setCurrentIndex(index);
}

void TSurveillancePanel::cbSURVEILLANCESTATUSChange() {
  const int index = ui_->cbSURVEILLANCESTATUS->currentIndex();
  // Only the five items, 0 to 4, fetch a list; the grid takes the focus in any case.
  if (index >= 0 && index <= 4) RefreshSurveillance();
  if (CanTakeFocus(ui_->DBGrid_SURVEILLANCE)) ui_->DBGrid_SURVEILLANCE->setFocus();
}

void TSurveillancePanel::btnReloadClick() {
  RefreshSurveillance();
}

void TSurveillancePanel::RemoveColumns() {
  grid_->SetColumnsShown(false);
}

bool TSurveillancePanel::RefreshSurveillance() {
  Ui::TSurveillancePanel& u = *ui_;
  // The columns are removed first, so the grid has none while loading and after any failure.
  RemoveColumns();
  const int index = u.cbSURVEILLANCESTATUS->currentIndex();
  // With no state chosen, no request is sent.
  if (index < 0) {
    ShowMessage(QStringLiteral("Valitse ensin ryhmä"));
    if (CanTakeFocus(u.cbSURVEILLANCESTATUS)) u.cbSURVEILLANCESTATUS->setFocus();
    return false;
  }
  const bool loaded = LoadSurveillanceData(index);
  if (!loaded) {
    u.lbINFO->setText(SurveillanceLoadFailedText());
    // The selection is cleared so the prompt shows again and PanelOpened retries the load.
    SetStateSelection(-1);
    RemoveColumns();
  }
  // The sellers are loaded whatever the list's outcome.
  const bool sellers = LoadAlertSellers();
  if (sellers) {
    const TMemTable& table = alerts_->cdsALERTSELLER;
    const int seller = table.FieldByName(QStringLiteral("SELLER"));
    QStringList names;
    // The names are added in the table's row order, to both boxes.
    for (qsizetype row = 0; row < table.RowCount(); ++row) names << table.AsText(row, seller);
    for (QComboBox* box : {u.DBCB_ALERTSELLERS, u.DBLookupComboBox_ALERTSELLERS}) {
      box->clear();
      box->addItems(names);
    }
    // Shown for information only: the seller list takes no part in filtering.
    u.DBCB_ALERTSELLERS->setVisible(true);
    u.DBCB_ALERTSELLERS->setEnabled(false);
  } else {
    // After a failed seller load, the boxes keep any earlier items, but the information box shows
    // none selected.
    u.DBCB_ALERTSELLERS->setCurrentIndex(-1);
  }
  // The table may still be open from an earlier load. The filter is applied again, and because the
  // columns are hidden the footer would read zero results, so the failure text is written over it.
  if (alerts_->CDS_SURVEILLANCE.IsOpen()) {
    ApplySurveillanceFilter();
    // Rows left from an earlier load are not a result of this one: the footer keeps the failure.
    if (!loaded) u.lbINFO->setText(SurveillanceLoadFailedText());
  }
  u.btnReload->setEnabled(true);
  // The result is true only when both the list and the sellers loaded.
  return loaded && sellers;
}

bool TSurveillancePanel::LoadSurveillanceData(int index) {
  // The button stays disabled during the request, so a second click cannot start another one. It
  // is enabled again on every path, because exceptions are caught below.
  ui_->btnReload->setEnabled(false);
  bool loaded = false;
  try {
    const QByteArray answer =
        PostAdmin(QStringLiteral("GETSURVEILLANCEDATA"),
                  TCommandParams::Credentials(u"usr").Add(u"sta", QString::number(index)));
    if (IsAlertRefusal(answer)) {
      ShowInformation(kLoadRefused, TallimoCaption());
    } else {
      LoadSurveillancePacket(answer);
      loaded = true;
    }
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("SURVEILLANCEDATA Request Error: ") + ExceptionText(e));
  }
  ui_->btnReload->setEnabled(true);
  return loaded;
}

void TSurveillancePanel::LoadSurveillancePacket(const QByteArray& answer) {
  TDataTable table = ReadDataPacket(answer);
  RequireFields(table, SurveillanceFieldsRead());
  // The pending show is marked before Load, so the reset that Load causes brings the columns back
  // within the same model reset.
  grid_->ShowColumnsAtNextReset();
  try {
    alerts_->CDS_SURVEILLANCE.Load(std::move(table));
  } catch (...) {
    // A failed Load cancels the pending show and keeps the columns hidden before the error is
    // passed on.
    grid_->SetColumnsShown(false);
    throw;
  }
  // If Load already reset the table, shown_ is true and this call does nothing; otherwise it
  // builds the columns itself.
  grid_->SetColumnsShown(true);
  // Widths can only be set once the columns exist.
  ApplyColumnLayout();
}

bool TSurveillancePanel::LoadAlertSellers() {
  try {
    const QByteArray answer =
        PostAdmin(QStringLiteral("GETSURVEILLANCEDATASEL"), TCommandParams::Credentials(u"usr"));
    if (IsAlertRefusal(answer)) {
      ShowInformation(kLoadRefused, TallimoCaption());
      return false;
    }
    TDataTable table = ReadDataPacket(answer);
    // A seller list lacking either field is treated as a failed load.
    RequireFields(table, {QStringLiteral("SE_ID"), QStringLiteral("SELLER")});
    alerts_->cdsALERTSELLER.Load(std::move(table));
    return true;
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("SURVEILLANCEDATASELLERS Request Error: ") + ExceptionText(e));
    return false;
  }
}

// Widths and alignments go by position: a packet with its fields in another order gets the
// layout of the positions, as the service's format has it.
void TSurveillancePanel::ApplyColumnLayout() {
  QTableView* grid = ui_->DBGrid_SURVEILLANCE;
  const int defaultWidth = grid->horizontalHeader()->defaultSectionSize();
  // Columns past the layout table get Width 0 from SurveillanceColumn, and so the default width.
  for (int column = 0; column < grid_->columnCount(); ++column) {
    const int width = SurveillanceColumn(column).Width;
    grid->setColumnWidth(column, width > 0 ? width : defaultWidth);
  }
}

void TSurveillancePanel::ApplySurveillanceFilter() {
  Ui::TSurveillancePanel& u = *ui_;
  // The check boxes are read again on every call, including at each refresh.
  filter_.SetPriorityGroups(u.LMDcbShowErrors->isChecked(), u.LMDcbShowWarnings->isChecked(),
                            u.LMDcbShowOther->isChecked());
  TMemTable& table = alerts_->CDS_SURVEILLANCE;
  // Before the first load there is no table to filter.
  if (!table.IsOpen()) return;
  // With filtering already on, the new expression replaces the old one in a single pass; a load
  // has already applied an unchanged one to its rows.
  const QString expression = filter_.Expression();
  // Setting the same expression again is skipped; it is already applied to the rows.
  if (!table.Filtered() || table.Filter() != expression) table.SetFilter(expression);
  if (!table.Filtered()) table.SetFiltered(true);
  // The footer takes the table's row count, or zero while the grid has no columns.
  u.lbINFO->setText(SurveillanceFooter(grid_->ColumnsShown() ? table.RowCount() : 0));
}

void TSurveillancePanel::edCustomerFilterKeyUp() {
  filter_.SetCustomerText(ui_->edCustomerFilter->text());
  ApplySurveillanceFilter();
}

void TSurveillancePanel::btClearCustomerFilterClick() {
  ui_->edCustomerFilter->clear();
  // Clearing the box in code causes no key release, so the filter is updated here directly.
  filter_.SetCustomerText(QString());
  ApplySurveillanceFilter();
  if (CanTakeFocus(ui_->edCustomerFilter)) ui_->edCustomerFilter->setFocus();
}

void TSurveillancePanel::DBGrid_SURVEILLANCEDblClick() {
  const TMemTable& table = alerts_->CDS_SURVEILLANCE;
  // Nothing opens without columns or rows.
  if (!grid_->ColumnsShown() || grid_->rowCount() == 0) return;
  const QModelIndex current = ui_->DBGrid_SURVEILLANCE->currentIndex();
  // Without a current cell, the first row is opened.
  const qsizetype row = current.isValid() ? current.row() : 0;

  TAlertRecord alert;
  alert.IdText = table.AsText(row, QStringLiteral("ID"));
  int id = 0;
  // A non-numeric ID gives Id 0, while IdText keeps the raw text.
  alert.Id = ParseDecimalInt(alert.IdText.trimmed(), id) ? id : 0;
  int status = 0;
  // STATUS 1 to 4 maps to selector index 0 to 3, so "3" gives 2; any other value, or a non-number,
  // gives -1.
  alert.StateIndex = ParseDecimalInt(table.AsText(row, QStringLiteral("STATUS")).trimmed(), status) &&
                             status >= 1 && status <= 4
                         ? status - 1
                         : -1;
  // The customer is shown as "NAME [user]".
  alert.Customer = table.AsText(row, QStringLiteral("CUSTOMER")) + QStringLiteral(" [") +
                   table.AsText(row, QStringLiteral("USERNAME")) + u']';
  alert.Workstation = table.AsText(row, QStringLiteral("WORKSTATION"));
  alert.Info = table.AsText(row, QStringLiteral("INFO"));
  alert.Priority = table.AsText(row, QStringLiteral("PRIORITY"));

  // The modal dialog works on the same alerts module. When it is accepted, the list is fetched
  // again for the same state.
  TALERTMANAGEMENT window(*alerts_, this);
  window.ShowAlert(alert);
  if (window.exec() == QDialog::Accepted) RefreshSurveillance();
}

}  // namespace tallimo
