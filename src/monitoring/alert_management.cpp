/*
 * The window for one surveillance alert. The constructor puts a grid model over the shared
 * cdsALERTSBYAID table, keeping its columns hidden until a load succeeds. It wires every button
 * through Guarded, and FormCreate sets both date pickers to today and applies the state rule. The
 * opener sets the alert with ShowAlert. Each window activation then refetches the failed-files
 * list for SelectedAID unless a request is already waiting. Saving posts UPDSURVEILLANCEDATA and
 * closes the window only for the answer "0" or "1". The clipboard, save-to-file and mail actions
 * use the loaded table and DesktopService.
 */
#include "monitoring/alert_management.h"

#include <QDir>
#include <QHeaderView>
#include <QScreen>

#include "monitoring/alert_rules.h"
#include "monitoring/alerts_data.h"
#include "monitoring/surveillance_rules.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/request_waiter.h"
#include "platform/row_copy.h"
#include "service/clock.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"
#include "ui_alert_management.h"

namespace tallimo {
namespace {

// Pixel widths of the first two failed-files columns, set again after each successful load.
constexpr int kTargetWidth = 600;
constexpr int kErrorWidth = 1420;

}  // namespace

TALERTMANAGEMENT::TALERTMANAGEMENT(TDataModule_ALERTS& alerts, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TALERTMANAGEMENT>()), alerts_(alerts) {
  ui_->setupUi(this);
  Ui::TALERTMANAGEMENT& u = *ui_;
  failedFiles_ = new TAlertGridModel(&alerts_.cdsALERTSBYAID, nullptr, this);
  failedFiles_->SetColumnsShown(false);
  u.dbgALERTS_FAILEDFILES->setModel(failedFiles_);
  InstallRowCopy(u.dbgALERTS_FAILEDFILES);
  u.dbgALERTS_FAILEDFILES->verticalHeader()->setVisible(false);
  u.dbgALERTS_FAILEDFILES->verticalHeader()->setDefaultSectionSize(22);
  u.dbgALERTS_FAILEDFILES->horizontalHeader()->setSectionsClickable(false);

  // QComboBox::activated fires only on a user's choice, so the bypass date rule runs only for user
  // picks.
  connect(u.cbSelectedStatus, &QComboBox::activated, this, Guarded([this] { cbSelectedStatusChange(); }));
  connect(u.btUpdateAction, &QPushButton::clicked, this, Guarded([this] { btUpdateActionClick(); }));
  connect(u.btCloseForm, &QPushButton::clicked, this, Guarded([this] { btCloseForm(); }));
  connect(u.btnFFClipBoard, &QPushButton::clicked, this, Guarded([this] { btnFFClipBoardClick(); }));
  connect(u.btnFFSaveToFile, &QPushButton::clicked, this, Guarded([this] { btnFFSaveToFileClick(); }));
  connect(u.btSendMail, &QPushButton::clicked, this, Guarded([this] { btSendMailClick(); }));
  FormCreate();

  // Centred on the desktop.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

TALERTMANAGEMENT::~TALERTMANAGEMENT() = default;

void TALERTMANAGEMENT::FormCreate() {
  // created_ is taken once. Its time of day goes into both bypass values in SaveAlertChanges, so
  // the saved times are the window's opening time, not the save time.
  created_ = Now();
  ui_->dtStartDT->setDate(created_.date());
  ui_->dtEndDT->setDate(created_.date());
  cbSelectedStatusChange();
}

void TALERTMANAGEMENT::ShowAlert(const TAlertRecord& alert) {
  Ui::TALERTMANAGEMENT& u = *ui_;
  SelectedAID = alert.Id;
  u.edSelectedID->setText(alert.IdText);
  {
    // Setting the state from the list does not run the state rule.
    QSignalBlocker block(u.cbSelectedStatus);
    // An index outside 0–3 leaves no state selected. SaveAlertChanges then sends status 0.
    u.cbSelectedStatus->setCurrentIndex(alert.StateIndex >= 0 && alert.StateIndex < 4 ? alert.StateIndex
                                                                                      : -1);
  }
  u.edSelectedCustomer->setText(alert.Customer);
  u.edSelectedWorkstation->setText(alert.Workstation);
  u.meSelectedINFO->setPlainText(alert.Info);
  u.edSelectedPriority->setText(alert.Priority);
  for (QLineEdit* edit :
       {u.edSelectedID, u.edSelectedCustomer, u.edSelectedWorkstation, u.edSelectedPriority})
    edit->setCursorPosition(0);
}

void TALERTMANAGEMENT::cbSelectedStatusChange() {
  // The start and end dates are editable only while the bypass state is chosen.
  const bool bypass = ui_->cbSelectedStatus->currentIndex() == kBypassStateIndex;
  ui_->dtStartDT->setEnabled(bypass);
  ui_->dtEndDT->setEnabled(bypass);
}

bool TALERTMANAGEMENT::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // A request's own wait swallows activations; one that gets through while a request runs
  // must not start a second.
  if (event->type() == QEvent::WindowActivate && !RequestWaiting()) Guarded([this] { FormActivate(); })();
  return handled;
}

void TALERTMANAGEMENT::FormActivate() {
  LoadFailedFiles(SelectedAID);
}

bool TALERTMANAGEMENT::doRequest(const QStringList& params, const QString& command, QByteArray& answer) {
  try {
    // A transport failure arrives as an exception; it is logged and gives false.
    TRequester().DoFileRequestV3(AdminEndpoint() + command, params, answer);
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("TALERTMANAGEMENT.doRequest Exception: ") + ExceptionText(e));
    return false;
  }
  return !IsAlertRefusal(answer);
}

bool TALERTMANAGEMENT::LoadFailedFiles(int alertId) {
  Ui::TALERTMANAGEMENT& u = *ui_;
  QByteArray answer;
  bool loaded = false;
  // The table outlives the window: until this alert's list is in, the last alert's stays unseen.
  failedFiles_->SetColumnsShown(false);
  if (doRequest(TCommandParams::Credentials(u"usr").Add(u"aid", QString::number(alertId)),
                QStringLiteral("GETSURVEILLANCEDATAFAILEDFILESAID"), answer)) {
    try {
      alerts_.cdsALERTSBYAID.Load(answer);
      failedFiles_->SetColumnsShown(true);
      // At most two columns get a width; an answer with only one column sizes only that one.
      const int widths[] = {kTargetWidth, kErrorWidth};
      for (int column = 0; column < std::min(2, failedFiles_->columnCount()); ++column)
        u.dbgALERTS_FAILEDFILES->setColumnWidth(column, widths[column]);
      loaded = true;
    } catch (const EDataPacketError& e) {
      WriteLog(QStringLiteral("TALERTMANAGEMENT.doRequest Exception: ") + ExceptionText(e));
    }
  }
  // Example: 3 rows give "Virheitä: 3 kpl."; no rows give "Ei virheitä.".
  u.lbINFO->setText(loaded ? FailedFilesFooter(alerts_.cdsALERTSBYAID.RowCount())
                           : FailedFilesLoadFailedText());
  u.btnFFClipBoard->setEnabled(loaded);
  u.btnFFSaveToFile->setEnabled(loaded);
  return loaded;
}

bool TALERTMANAGEMENT::SaveAlertChanges() {
  Ui::TALERTMANAGEMENT& u = *ui_;
  const QTime timeOfDay = created_.time();
  const QStringList params = AlertUpdateParams(
      u.edSelectedID->text(), u.cbSelectedStatus->currentIndex(), BypassValue(u.dtStartDT->date(), timeOfDay),
      BypassValue(u.dtEndDT->date(), timeOfDay), u.meSelectedINFO->toPlainText());
  QByteArray answer;
  try {
    // This calls the requester directly rather than doRequest, because a refusal here must show a
    // message to the user.
    TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("UPDSURVEILLANCEDATA"), params, answer);
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("TALERTMANAGEMENT.doRequest Exception: ") + ExceptionText(e));
    return false;
  }
  if (IsAlertRefusal(answer)) {
    ShowInformation(QStringLiteral("Tietoja ei voitu päivittää. Yritä hetken päästä uudelleen"),
                    TallimoCaption());
    return false;
  }
  const QByteArray text = answer.trimmed();
  // Only "0" or "1", after trimming, counts as saved. Any other answer returns false and leaves
  // the window open with no message.
  return text == "0" || text == "1";
}

void TALERTMANAGEMENT::btUpdateActionClick() {
  if (SaveAlertChanges()) accept();
}

void TALERTMANAGEMENT::btCloseForm() {
  reject();
}

void TALERTMANAGEMENT::btnFFClipBoardClick() {
  TWaitCursor wait;
  const QString text = TableClipboardText(alerts_.cdsALERTSBYAID);
  // Without a desktop service nothing is copied.
  if (DesktopService()) DesktopService()->SetClipboardText(text);
}

void TALERTMANAGEMENT::btnFFSaveToFileClick() {
  const TMemTable& table = alerts_.cdsALERTSBYAID;
  // Nothing is offered for a closed or empty table.
  if (!table.IsOpen() || table.RowCount() < 1 || !DesktopService()) return;
  const QString proposed =
      ProposedSaveName(ui_->edSelectedCustomer->text(), ui_->edSelectedWorkstation->text());
  const QString path =
      DesktopService()->SaveFileName(QStringLiteral("TALLIMO - SAVE DATA"), QDir::home().filePath(proposed),
                                     QStringLiteral("XML file (*.xml);;Text (*.txt)"), QStringLiteral("xml"));
  if (path.isEmpty()) return;
  try {
    // The format follows the chosen extension: "list.XML" is saved as Xml and "list.txt" as
    // Binary.
    table.SaveToFile(path, SaveFormFor(path));
  } catch (const EXmlCharacterError&) {
    ShowError(EXmlCharacterError::UserMessage());
  }
}

void TALERTMANAGEMENT::btSendMailClick() {
  Ui::TALERTMANAGEMENT& u = *ui_;
  QByteArray answer;
  QString address;
  // When the request fails, the address stays empty and the mail still opens, with no recipient.
  if (doRequest(TCommandParams::Credentials(u"usr").Add(u"aid", u.edSelectedID->text().trimmed()),
                QStringLiteral("GETSURVAILLANCEDATAEMAILAID"), answer))
    address = QString::fromUtf8(answer);
  const QString body = AlertExplanation(u.meSelectedINFO->toPlainText());
  const QString subject = AlertMailSubject(u.edSelectedCustomer->text(), u.edSelectedWorkstation->text());
  if (DesktopService()) DesktopService()->OpenUrl(AlertMailUrl(address, subject, body));
}

}  // namespace tallimo
