// The surveillance panel and the alert window on the real main window against the scripted
// service: the first opening, failed loads, the filter boxes and customer text, the grid's layout
// by position, opening an alert, saving its state, and the failed files copied, saved and mailed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>
#include <functional>

#include "monitoring/alert_management.h"
#include "monitoring/alert_rules.h"
#include "monitoring/alerts_data.h"
#include "monitoring/surveillance_panel.h"
#include "platform/glyph_text_delegate.h"
#include "platform/request_waiter.h"
#include "service/clock.h"
#include "service/datapacket.h"
#include "service/local_log.h"
#include "support/console_fixture.h"
#include "support/desktop_double.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// These names are the keys the scripted service answers and counts by. kMail keeps the spelling
// the command has.
const QString kList = QStringLiteral("GETSURVEILLANCEDATA");
const QString kSellers = QStringLiteral("GETSURVEILLANCEDATASEL");
const QString kFiles = QStringLiteral("GETSURVEILLANCEDATAFAILEDFILESAID");
const QString kMail = QStringLiteral("GETSURVAILLANCEDATAEMAILAID");
const QString kUpdate = QStringLiteral("UPDSURVEILLANCEDATA");

// Every request body in these tests begins with these two CRLF-ended lines; parameters follow in
// the same form.
const QByteArray kCredentials = "usr=testi\r\npwd=" + kHash + "\r\n";

// Only these values differ between rows; ListPacket fills every other field with the same fixed
// value.
struct TRow {
  int Id, Status, Priority;
  QString Customer, Info;
};

// A surveillance packet of the fifteen fields, in the service's order or reversed.
QByteArray ListPacket(const QList<TRow>& rows, bool reversed = false) {
  // The fifteen fields in the service's order. Widths and alignments below are checked against
  // this order.
  QList<TFieldDef> fields = {FieldOf("ID", TFieldType::Int32),
                             FieldOf("STATUS", TFieldType::Int32),
                             FieldOf("PRIORITY", TFieldType::Int32),
                             FieldOf("ERRTYPES", TFieldType::String, 50),
                             FieldOf("SID", TFieldType::Int32),
                             FieldOf("CUSTOMER", TFieldType::String, 100),
                             FieldOf("USERNAME", TFieldType::String, 50),
                             FieldOf("WORKSTATION", TFieldType::String, 50),
                             FieldOf("CREATED", TFieldType::DateTime),
                             FieldOf("SOLVEDLAST", TFieldType::DateTime),
                             FieldOf("COUNT", TFieldType::Int32),
                             FieldOf("SETTER", TFieldType::String, 20),
                             FieldOf("INFO", TFieldType::String, 1000),
                             FieldOf("BYPASSSTART", TFieldType::DateTime),
                             FieldOf("BYPASSEND", TFieldType::DateTime)};
  // Reversing both the fields and each row's values keeps every value under its own field while
  // moving every position. firstOpening expects the same layout either way, so the grid's order
  // cannot come from the packet's field order.
  if (reversed) std::reverse(fields.begin(), fields.end());
  TDataTable t;
  for (const TFieldDef& f : fields) t.AddField(f);
  // Every row shares this creation time. SOLVEDLAST and both bypass fields are null, ERRTYPES is
  // "1,0", COUNT is 3 and SETTER is empty.
  const QDateTime created(QDate(2026, 12, 1), QTime(7, 30));
  for (const TRow& r : rows) {
    QVariantList values = {
        r.Id,    r.Status,   r.Priority, "1,0", 1,      r.Customer, "kayttaja", "WS-" + QString::number(r.Id),
        created, QVariant(), 3,          "",    r.Info, QVariant(), QVariant()};
    if (reversed) std::reverse(values.begin(), values.end());
    t.AppendRow(values);
  }
  return WriteXmlDataPacket(t);
}

// The filter boxes below act on PRIORITY: errors take 1 and 2, warnings take 3, other takes more
// than 3. With only the first box on, just 501 and 503 show, giving "2 kpl". Row 502, with
// priority 0, matches no box. The answer is the same whatever state is asked for, which is why 503
// (status 4) appears under state 1.
const QList<TRow> kRows = {{501, 1, 1, "Alfa Oy", "LEVYTILA"},
                           {502, 1, 0, "Nolla Oy", "LEVYTILA"},
                           {503, 4, 2, "Beta & Co", "VERKKOJAKO/YHTEYS,LEVYTILA"},
                           {504, 1, 3, "Alfa Oy", "KÄYTTÖOIKEUS"},
                           {505, 2, 5, "Gamma Ky", ""}};

// Besides feeding the seller combo, this packet doubles in failedLoads as a list answer that lacks
// every surveillance field.
QByteArray SellerPacket() {
  TDataTable t;
  t.AddField(FieldOf("SE_ID", TFieldType::Int32));
  t.AddField(FieldOf("SELLER", TFieldType::String, 50));
  t.AppendRow({1001, "Vendrel Oy"});
  return WriteXmlDataPacket(t);
}

// Row i targets tiedosto<i>.docx, so the last of two rows is tiedosto1.docx.
QByteArray FilesPacket(int rows) {
  TDataTable t;
  t.AddField(FieldOf("TARGET", TFieldType::String, 260));
  t.AddField(FieldOf("ERROR", TFieldType::String, 250));
  for (int i = 0; i < rows; ++i) t.AppendRow({QStringLiteral("C:\\Data\\tiedosto%1.docx").arg(i), "Lukittu"});
  return WriteXmlDataPacket(t);
}

// A control of a window other than the main window.
template <typename T>
T* In(const QObject* window, const QString& name) {
  return tallimo::test::Find<T>(window, name);
}

}  // namespace

class TestSurveillancePanel : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  // The panel is looked up under the main form on each call.
  TSurveillancePanel* Panel() { return Form->findChild<TSurveillancePanel*>(); }
  QComboBox* State() { return Find<QComboBox>(QStringLiteral("cbSURVEILLANCESTATUS")); }
  QTableView* Grid() { return Find<QTableView>(QStringLiteral("DBGrid_SURVEILLANCE")); }
  QString Footer() { return Find<QLabel>(QStringLiteral("lbINFO"))->text(); }
  QCheckBox* Box(const char* name) { return Find<QCheckBox>(QString::fromLatin1(name)); }
  void Open() { Find<QToolButton>(QStringLiteral("btnSURVEILLANCE"))->click(); }
  // Reads model column 0 of every row, which holds ID because these tests send fields in the
  // service's order.
  QStringList ShownIds() {
    QStringList ids;
    for (int r = 0; r < Grid()->model()->rowCount(); ++r)
      ids << Grid()->model()->index(r, 0).data().toString();
    return ids;
  }
  // Opens the alert on grid row `row` by a double click and runs `act` once the window has
  // loaded its failed files; `act` closes it or the helper does.
  bool WithAlertWindow(int row, const std::function<void(TALERTMANAGEMENT&)>& act) {
    // The window's own failed-files load is recognised by this count rising above the value taken
    // before the double click.
    const int before = Service.Count(kFiles);
    bool done = false;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // The double click opens a modal window whose loop blocks mouseDClick. The check therefore
    // runs from a 20 ms timer inside that nested loop.
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* window = qobject_cast<TALERTMANAGEMENT*>(QApplication::activeModalWidget());
      // The check waits until the alert window is the active modal widget, has not been handled
      // yet, and has no request in flight.
      if (!window || done || RequestWaiting()) return;
      // The check then waits for a new failed-files request. After 5 seconds act runs anyway, so a
      // window that never loads still gets handled.
      if (Service.Count(kFiles) == before && waited.elapsed() < 5000) return;
      done = true;
      act(*window);
      // reject closes the window if act left it open. This ends the modal loop and lets
      // mouseDClick return.
      if (window->isVisible()) window->reject();
    });
    poll.start(20);
    // The current index is set first so that the double click on the column 1 cell acts on this
    // row.
    Grid()->setCurrentIndex(Grid()->model()->index(row, 0));
    const QRect cell = Grid()->visualRect(Grid()->model()->index(row, 1));
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    // done is still false when no alert window opened while the double click ran.
    return done;
  }

 private slots:
  // Three answers are in place before SignIn(1). The seller list is added after it, ready for the
  // panel's first opening.
  void init() {
    Reset();
    Service.Answer(QStringLiteral("AllS"), QByteArray("Vendrel Oy\r\n1001\r\nx"));
    Service.Answer(QStringLiteral("GetS"), QByteArray("0"));
    Service.Answer(QStringLiteral("AllC2"), QByteArray("False\r\nAsiakas Oy\r\n20001"));
    QVERIFY(SignIn(1));
    Service.Answer(kSellers, SellerPacket());
  }
  // nullptr restores the normal clock. The fixed clocks set by the alert tests live on their
  // stacks and end with them.
  void cleanup() {
    Stop();
    SetClock(nullptr);
  }

  // The first opening fetches the unhandled alerts and lays the grid out by position; a second
  // opening fetches nothing.
  void firstOpening_data() {
    QTest::addColumn<bool>("reversed");
    QTest::newRow("service order") << false;
    QTest::newRow("fields reversed") << true;
  }
  // The list body carries sta=1, matching the state combo's index 1. The footer counts the two
  // rows that pass the default boxes.
  void firstOpening() {
    QFETCH(bool, reversed);
    Service.Answer(kList, ListPacket(kRows, reversed));
    Open();
    QVERIFY(Find<QFrame>(QStringLiteral("SURVEILLANCE"))->isVisible());
    QCOMPARE(Service.Count(kList), 1);
    QCOMPARE(Service.Last(kList).Body, kCredentials + "sta=1\r\n");
    QCOMPARE(Service.Last(kSellers).Body, kCredentials);
    QCOMPARE(State()->currentIndex(), 1);
    QCOMPARE(State()->currentText(), QStringLiteral("KÄSITTELEMÄTTÖMÄT"));
    QCOMPARE(Footer(), QStringLiteral("Hakutuloksia: 2 kpl."));
    QCOMPARE(Grid()->model()->columnCount(), 15);
    // Widths are checked by grid position for the first 13 columns. Positions 8 and 9, marked -1,
    // are not checked.
    const int widths[] = {45, 45, 50, 55, 30, 250, 110, 130, -1, -1, 45, 45, 950};
    for (int c = 0; c < 13; ++c) {
      if (widths[c] > 0) QCOMPARE(Grid()->columnWidth(c), widths[c]);
    }
    const auto alignment = [this](int column) {
      return Grid()
          ->model()
          ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
          .value<Qt::Alignment>();
    };
    // Column 1's header is centred; column 5's is not centred horizontally.
    QCOMPARE(alignment(1), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(alignment(5) & Qt::AlignHCenter, Qt::Alignment());
    // The grid's cells are drawn from glyphs, not laid out one by one.
    const auto* delegate = qobject_cast<TGlyphTextDelegate*>(Grid()->itemDelegate());
    QVERIFY(delegate);
    // grab forces a full paint of the viewport, which must send at least 10 more cells through the
    // delegate's glyph path.
    const qint64 painted = delegate->GlyphCellsPainted();
    Grid()->viewport()->grab();
    QVERIFY(delegate->GlyphCellsPainted() >= painted + 10);
    QVERIFY(Find<QComboBox>(QStringLiteral("DBCB_ALERTSELLERS"))->isVisible());
    QVERIFY(!Find<QComboBox>(QStringLiteral("DBCB_ALERTSELLERS"))->isEnabled());

    // Going to another page and back neither fetches the list again nor shows any message.
    Find<QToolButton>(QStringLiteral("BtnUsers"))->click();
    Open();
    QCOMPARE(Service.Count(kList), 1);
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // A refused first load clears the state filter, so the next opening fetches again; a refused
  // or broken later load keeps its failure in the footer over the rows left from before.
  void failedLoads() {
    // A "-1" answer brings an information message, the failure footer, no grid columns, and a
    // state combo with no selection.
    Service.Answer(kList, QByteArray("-1"));
    Open();
    QCOMPARE(Dialogs->Texts(), QStringList{"Tietoja ei voitu ladata. Yritä hetken päästä uudelleen"});
    QCOMPARE(Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::Information);
    QCOMPARE(Footer(), QStringLiteral("Hakua ei voitu suorittaa."));
    QCOMPARE(State()->currentIndex(), -1);
    QCOMPARE(Grid()->model()->columnCount(), 0);

    // Because the state was cleared, this opening fetches again (second request), again with
    // sta=1.
    Find<QToolButton>(QStringLiteral("BtnUsers"))->click();
    Service.Replace(kList, ListPacket(kRows));
    Open();
    QCOMPARE(Service.Count(kList), 2);
    QCOMPARE(Service.Last(kList).Body, kCredentials + "sta=1\r\n");
    QCOMPARE(Footer(), QStringLiteral("Hakutuloksia: 2 kpl."));

    Dialogs->Clear();
    // A status-500 answer on reload shows no message. The grid loses its columns while the data
    // set still reports the 2 rows of the earlier load.
    Service.Replace(kList, TScriptedAnswer{"palvelu kaatui", 500});
    Find<QPushButton>(QStringLiteral("btnReload"))->click();
    QVERIFY(Dialogs->Records.isEmpty());
    QCOMPARE(Footer(), QStringLiteral("Hakua ei voitu suorittaa."));
    QCOMPARE(Grid()->model()->columnCount(), 0);
    QCOMPARE(Panel()->Alerts().CDS_SURVEILLANCE.RowCount(), 2);
    QCOMPARE(State()->currentIndex(), -1);

    // A packet without the fields the console reads is no list either.
    Find<QToolButton>(QStringLiteral("BtnUsers"))->click();
    Service.Replace(kList, SellerPacket());
    Open();
    // The refused reload cleared the state too, so this opening fetched again. That makes the
    // first opening, the second opening, the reload and this one four requests.
    QCOMPARE(Service.Count(kList), 4);
    QVERIFY(Dialogs->Records.isEmpty());
    QCOMPARE(Footer(), QStringLiteral("Hakua ei voitu suorittaa."));
    QCOMPARE(Grid()->model()->columnCount(), 0);
    QFile log(LogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("SURVEILLANCEDATA Request Error: "));
  }

  // A typed state text that names no item selects none and fetches nothing; reload then asks
  // for a state.
  void typedState() {
    // Text naming no item leaves index -1 and sends no request. Reload then asks for a state with
    // a message instead of fetching.
    Service.Answer(kList, ListPacket(kRows));
    Open();
    QComboBox* state = State();
    state->lineEdit()->selectAll();
    QTest::keyClicks(state->lineEdit(), QStringLiteral("XYZ"));
    QCOMPARE(state->currentIndex(), -1);
    QCOMPARE(Service.Count(kList), 1);
    Find<QPushButton>(QStringLiteral("btnReload"))->click();
    QCOMPARE(Dialogs->Texts(), QStringList{"Valitse ensin ryhmä"});
    QCOMPARE(Service.Count(kList), 1);

    state->lineEdit()->selectAll();
    // This text selects item 0 and fetches with sta=0.
    QTest::keyClicks(state->lineEdit(), QStringLiteral("kaikki"));
    QCOMPARE(state->currentIndex(), 0);
    QCOMPARE(Service.Last(kList).Body, kCredentials + "sta=0\r\n");
  }

  // The boxes and the customer text on every key release; the state filter index is sent.
  void filtering() {
    // Turning on warnings and other adds 504 (priority 3) and 505 (priority 5); 502 stays hidden.
    // "alfa" then keeps the two Alfa Oy rows despite the case difference. The expected filter
    // string shows the box clauses joined by OR, with the customer clause added by AND.
    Service.Answer(kList, ListPacket(kRows));
    Open();
    QCOMPARE(ShownIds(), (QStringList{"501", "503"}));
    Box("LMDcbShowWarnings")->click();
    Box("LMDcbShowOther")->click();
    QCOMPARE(ShownIds(), (QStringList{"501", "503", "504", "505"}));
    QLineEdit* customer = Find<QLineEdit>(QStringLiteral("edCustomerFilter"));
    QTest::keyClicks(customer, QStringLiteral("alfa"));
    QCOMPARE(ShownIds(), (QStringList{"501", "504"}));
    QCOMPARE(Footer(), QStringLiteral("Hakutuloksia: 2 kpl."));
    QCOMPARE(Panel()->Alerts().CDS_SURVEILLANCE.Filter(),
             QStringLiteral("((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY=3)  OR (PRIORITY > 3)) AND "
                            "(CUSTOMER LIKE '%alfa%')"));
    // With a quote appended the customer text matches nothing, and the footer reports no results.
    QTest::keyClicks(customer, QStringLiteral("'"));
    QCOMPARE(Footer(), QStringLiteral("Ei hakutuloksia."));
    Find<QToolButton>(QStringLiteral("btClearCustomerFilter"))->click();
    QCOMPARE(customer->text(), QString());
    QCOMPARE(ShownIds().size(), 4);
    // A customer text of blanks only filters nothing out.
    QTest::keyClicks(customer, QStringLiteral("  "));
    QCOMPARE(ShownIds().size(), 4);
    // All three boxes off leave no priority clause matching, so no row shows.
    for (const char* box : {"LMDcbShowErrors", "LMDcbShowWarnings", "LMDcbShowOther"}) Box(box)->click();
    QCOMPARE(ShownIds(), QStringList{});
    QCOMPARE(Footer(), QStringLiteral("Ei hakutuloksia."));
    // The filter stays over a reload.
    Box("LMDcbShowOther")->click();
    Find<QPushButton>(QStringLiteral("btnReload"))->click();
    QCOMPARE(Service.Count(kList), 2);
    QCOMPARE(ShownIds(), QStringList{"505"});
  }

  // Ctrl+C on the grid copies the selected alerts with the grid's column titles, shown columns
  // only, as rows of a spreadsheet.
  void copyKey() {
    TDesktopDouble desktop;
    Service.Answer(kList, ListPacket(kRows));
    Open();
    QCOMPARE(ShownIds(), (QStringList{"501", "503"}));
    // Shown row 1 is 503, because 502 is filtered out.
    Grid()->selectRow(1);
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    // Splitting gives exactly two parts: the lines are CRLF-separated with no CRLF after the last.
    // Every line ends in a tab, and "&" is copied as is.
    const QStringList lines = desktop.Clipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QStringList titles;
    for (int c = 0; c < Grid()->model()->columnCount(); ++c)
      if (!Grid()->isColumnHidden(c)) titles << Grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(lines[0], titles.join(u'\t') + u'\t');
    QVERIFY(lines[1].startsWith(QStringLiteral("503\t")));
    QVERIFY(lines[1].contains(QStringLiteral("\tBeta & Co\t")));
  }

  void doubleClickOnEmptyGrid() {
    Service.Answer(kList, ListPacket({}));
    Open();
    QCOMPARE(Footer(), QStringLiteral("Ei hakutuloksia."));
    // With no rows, a double click requests no files and opens no window.
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(Service.Count(kFiles), 0);
    QVERIFY(!QApplication::activeModalWidget());
  }

  // The window shows the row, loads its failed files, and a state change accepted by the
  // service closes it and fetches the list again.
  void alertWindowSavesState() {
    // The fixed clock supplies the bypass times that are sent. Grid row 1 is alert 503, whose
    // status 4 shows as that combo text with both date pickers off.
    TFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9, 7)));
    SetClock(&clock);
    Service.Answer(kList, ListPacket(kRows));
    Service.Answer(kFiles, FilesPacket(2));
    Service.Answer(kUpdate, QByteArray("1"));
    Open();
    QString footer, customer;
    bool pickersBefore = true, pickersAfter = false;
    int result = -1;
    QVERIFY(WithAlertWindow(1, [&](TALERTMANAGEMENT& w) {
      // The files footer counts the two files, and the customer text adds the user name in
      // brackets.
      QCOMPARE(w.windowTitle(), QStringLiteral("TALLIMO - ALERTS"));
      QCOMPARE(w.SelectedAID, 503);
      footer = In<QLabel>(&w, QStringLiteral("lbINFO"))->text();
      customer = In<QLineEdit>(&w, QStringLiteral("edSelectedCustomer"))->text();
      QCOMPARE(In<QComboBox>(&w, QStringLiteral("cbSelectedStatus"))->currentText(),
               QStringLiteral("OHITETTAVA"));
      pickersBefore = In<QDateEdit>(&w, QStringLiteral("dtStartDT"))->isEnabled();
      QComboBox* status = In<QComboBox>(&w, QStringLiteral("cbSelectedStatus"));
      // setCurrentIndex does not emit activated, so the signal is raised by hand to run the
      // window's handling of a user's choice. Index 3 turns the pickers on.
      status->setCurrentIndex(2);
      Q_EMIT status->activated(2);
      status->setCurrentIndex(3);
      Q_EMIT status->activated(3);
      pickersAfter = In<QDateEdit>(&w, QStringLiteral("dtEndDT"))->isEnabled();
      // The chosen end date keeps the clock's time of day, as the sent BYPASSEND shows.
      In<QDateEdit>(&w, QStringLiteral("dtEndDT"))->setDate(QDate(2026, 12, 26));
      In<QPlainTextEdit>(&w, QStringLiteral("meSelectedINFO"))
          ->setPlainText(QStringLiteral("LEVYTILA\nsoitettu"));
      In<QPushButton>(&w, QStringLiteral("btUpdateAction"))->click();
      result = w.result();
    }));
    QCOMPARE(Service.Last(kFiles).Body, kCredentials + "aid=503\r\n");
    QCOMPARE(footer, QStringLiteral("Virheitä: 2 kpl."));
    QCOMPARE(customer, QStringLiteral("Beta & Co [kayttaja]"));
    QVERIFY(!pickersBefore);
    QVERIFY(pickersAfter);
    QCOMPARE(result, int(QDialog::Accepted));
    // Combo index 3 goes out as status=4. The start is the clock time written with dots and
    // milliseconds, and the INFO line feed is sent as CRLF. Acceptance closes the window and
    // triggers the second list request.
    QCOMPARE(Service.Last(kUpdate).Body,
             kCredentials +
                 "id=503\r\nstatus=4\r\nBYPASSSTART=2026-12-12 14.05.09.007\r\n"
                 "BYPASSEND=2026-12-26 14.05.09.007\r\nINFO=LEVYTILA\r\nsoitettu\r\n");
    QCOMPARE(Service.Count(kList), 2);
  }

  // Opened with state 4 the pickers stay off but their creation values go out; a refusal keeps
  // the window open with a message; another state sends empty bypass values.
  void alertWindowRefusedAndOtherStates() {
    // With no files, the footer says there are no errors. The pickers keep their creation values
    // from the clock, and those values are sent even though they are disabled.
    TFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(9, 0, 1, 250)));
    SetClock(&clock);
    Service.Answer(kList, ListPacket(kRows));
    Service.Answer(kFiles, FilesPacket(0));
    Service.Answer(kUpdate, QByteArray("-1"));
    Open();
    bool stillOpen = false;
    QByteArray refusedBody, otherBody;
    QString footer;
    QVERIFY(WithAlertWindow(1, [&](TALERTMANAGEMENT& w) {
      footer = In<QLabel>(&w, QStringLiteral("lbINFO"))->text();
      // "-1" makes SaveAlertChanges fail, show one message, and leave the window open.
      QVERIFY(!w.SaveAlertChanges());
      refusedBody = Service.Last(kUpdate).Body;
      stillOpen = w.isVisible();
      // A "7" answer also fails the save, yet adds no second message, as the single recorded text
      // shows.
      Service.Replace(kUpdate, QByteArray("7"));
      QComboBox* status = In<QComboBox>(&w, QStringLiteral("cbSelectedStatus"));
      // Index 0 goes out as status=1 with both bypass values empty. No save succeeds in this test,
      // so the list is fetched only once.
      status->setCurrentIndex(0);
      Q_EMIT status->activated(0);
      QVERIFY(!w.SaveAlertChanges());
      otherBody = Service.Last(kUpdate).Body;
    }));
    QCOMPARE(footer, QStringLiteral("Ei virheitä."));
    QVERIFY(stillOpen);
    QCOMPARE(refusedBody, kCredentials +
                              "id=503\r\nstatus=4\r\nBYPASSSTART=2026-12-12 09.00.01.250\r\n"
                              "BYPASSEND=2026-12-12 09.00.01.250\r\nINFO=VERKKOJAKO/YHTEYS,LEVYTILA\r\n");
    QCOMPARE(otherBody,
             kCredentials +
                 "id=503\r\nstatus=1\r\nBYPASSSTART=\r\nBYPASSEND=\r\nINFO=VERKKOJAKO/YHTEYS,LEVYTILA\r\n");
    QCOMPARE(Dialogs->Texts(), QStringList{"Tietoja ei voitu päivittää. Yritä hetken päästä uudelleen"});
    QCOMPARE(Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    QCOMPARE(Service.Count(kList), 1);
  }

  // Copy with the header line, save in both forms read back by our reader, and the e-mail.
  void failedFilesCopySaveMail() {
    TDesktopDouble desktop;
    QTemporaryDir dir;
    Service.Answer(kList, ListPacket(kRows));
    Service.Answer(kFiles, FilesPacket(2));
    Service.Answer(kMail, QByteArray("it@beta.fi\r\n"));
    Open();
    QVERIFY(WithAlertWindow(1, [&](TALERTMANAGEMENT& w) {
      // The clipboard gets a header line of field names. Every line ends in a tab, and lines are
      // CRLF-separated with none after the last.
      In<QPushButton>(&w, QStringLiteral("btnFFClipBoard"))->click();
      for (const char* name : {"tiedot.xml", "tiedot.txt"}) {
        desktop.SaveAnswer = dir.filePath(QString::fromLatin1(name));
        In<QPushButton>(&w, QStringLiteral("btnFFSaveToFile"))->click();
      }
      In<QPushButton>(&w, QStringLiteral("btSendMail"))->click();
    }));
    QCOMPARE(desktop.Clipboard, QStringLiteral("TARGET\tERROR\t\r\nC:\\Data\\tiedosto0.docx\tLukittu\t\r\n"
                                               "C:\\Data\\tiedosto1.docx\tLukittu\t"));
    QCOMPARE(desktop.SaveDialogs.size(), 2);
    QCOMPARE(desktop.SaveDialogs[0].Caption, QStringLiteral("TALLIMO - SAVE DATA"));
    QCOMPARE(desktop.SaveDialogs[0].Filters, QStringLiteral("XML file (*.xml);;Text (*.txt)"));
    QCOMPARE(desktop.SaveDialogs[0].DefaultSuffix, QStringLiteral("xml"));
    // The suggested name is the customer text followed by the workstation, placed in the home
    // folder.
    QCOMPARE(desktop.SaveDialogs[0].SuggestedPath,
             QDir::home().filePath(QStringLiteral("Beta & Co [kayttaja] WS-503")));
    for (const char* name : {"tiedot.xml", "tiedot.txt"}) {
      QFile file(dir.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      // The .xml file is written as an XML packet and the .txt file as a binary packet, and both
      // read back with two rows.
      QCOMPARE(IsBinaryDataPacket(bytes), QByteArray(name).endsWith(".txt"));
      const TDataTable table = ReadDataPacket(bytes);
      QCOMPARE(table.RowCount(), 2);
      QCOMPARE(CellText(table, 1, 0), QStringLiteral("C:\\Data\\tiedosto1.docx"));
    }
    QCOMPARE(Service.Last(kMail).Body, kCredentials + "aid=503\r\n");
    QCOMPARE(desktop.OpenedUrls.size(), 1);
    const QUrl url = desktop.OpenedUrls[0];
    // The mail address comes from the answer with its trailing CRLF removed. The subject carries
    // the customer text and workstation, and the body explains the alert's INFO kinds.
    QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("it@beta.fi"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("BRONTAL - HÄLYTYS / ALARM - Beta & Co [kayttaja] - WS-503"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             AlertExplanation(QStringLiteral("VERKKOJAKO/YHTEYS,LEVYTILA")));
  }

  // A list that the XML form cannot carry is refused with the console's message, before any file
  // is written; the binary form takes it.
  void saveRefusesXmlItCannotCarry() {
    TDesktopDouble desktop;
    QTemporaryDir dir;
    TDataTable files;
    files.AddField(FieldOf("TARGET", TFieldType::String, 260));
    files.AddField(FieldOf("ERROR", TFieldType::String, 250));
    // The literal is split so that the hex escape ends at 01; otherwise \x01b would read the
    // following b as one more hex digit.
    files.AppendRow({QStringLiteral("C:\\a\x01"
                                    "b.txt"),
                     "Lukittu"});
    Service.Answer(kList, ListPacket(kRows));
    // The files arrive as a binary packet, so the control character reaches the window and its
    // load succeeds.
    Service.Answer(kFiles, WriteBinaryDataPacket(files));
    Open();
    QVERIFY(WithAlertWindow(0, [&](TALERTMANAGEMENT& w) {
      for (const char* name : {"a.xml", "a.txt"}) {
        desktop.SaveAnswer = dir.filePath(QString::fromLatin1(name));
        In<QPushButton>(&w, QStringLiteral("btnFFSaveToFile"))->click();
      }
    }));
    // The XML save is refused before writing, with that single message; the .txt save then writes
    // its file.
    QCOMPARE(Dialogs->Texts(), QStringList{EXmlCharacterError::UserMessage()});
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.xml"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.txt"))));
  }

  // A failed failed-files load disables copy and save and shows none of the last alert's files.
  void failedFilesRefused() {
    TDesktopDouble desktop;
    Service.Answer(kList, ListPacket(kRows));
    Service.Answer(kFiles, FilesPacket(3));
    Service.Answer(kMail, QByteArray("-1"));
    Open();
    // Alert 501 is opened first with three files and closed, so stale rows would be available to
    // show in the next window.
    QVERIFY(WithAlertWindow(0, [](TALERTMANAGEMENT&) {}));
    // With "-1" for the files of 503, the footer reports the failure, copy and save are disabled,
    // and the files grid has no columns, so none of 501's files appear.
    Service.Replace(kFiles, QByteArray("-1"));
    QString footer;
    bool copy = true, save = true;
    int columns = -1;
    QVERIFY(WithAlertWindow(1, [&](TALERTMANAGEMENT& w) {
      footer = In<QLabel>(&w, QStringLiteral("lbINFO"))->text();
      copy = In<QPushButton>(&w, QStringLiteral("btnFFClipBoard"))->isEnabled();
      save = In<QPushButton>(&w, QStringLiteral("btnFFSaveToFile"))->isEnabled();
      columns = In<QTableView>(&w, QStringLiteral("dbgALERTS_FAILEDFILES"))->model()->columnCount();
      In<QPushButton>(&w, QStringLiteral("btSendMail"))->click();
    }));
    QCOMPARE(footer, QStringLiteral("Virhelistaa ei voitu hakea. Yritä myöhemmin uudelleen."));
    QVERIFY(!copy && !save);
    QCOMPARE(columns, 0);
    // A "-1" address answer still opens one mail URL, with an empty address.
    QCOMPARE(desktop.OpenedUrls.size(), 1);
    QCOMPARE(desktop.OpenedUrls[0].path(QUrl::FullyDecoded), QString());
  }
};

TALLIMO_GUI_TEST_MAIN(TestSurveillancePanel)
#include "test_surveillance_panel.moc"
