// The directory commands as the service sees them (request bodies) and as the panes see them
// (rows, results, error dialogs, log lines, failures).
#include <QFile>
#include <QTest>

#include "accounts/worker.h"
#include "service/encodings.h"
#include "service/local_log.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"
#include "support/dialog_recorder.h"
#include "support/log_lines.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// A 128-character password hash made of repeated hex digits.
const QString kHash = QStringLiteral("0123456789ABCDEF").repeated(8);
// The common lines as the service receives them: Windows-1252, CR LF.
const QByteArray kUs = "us=m\xE4kel\xE4\r\npwd=" + kHash.toLatin1() + "\r\npid=2\r\nseid=1005\r\n";
// The same lines as kUs, but the user line is named "username"; AllS and AllSG send this form.
const QByteArray kUsername =
    "username=m\xE4kel\xE4\r\npwd=" + kHash.toLatin1() + "\r\npid=2\r\nseid=1005\r\n";

// Counts wait-cursor pushes and pops so tests can check when the cursor is shown and that it is
// always restored.
class TCursorRecorder : public TCursorService {
 public:
  void PushWait() override { ++pushes; }
  void Pop() override { ++pops; }
  void ResetDefault() override {}
  int pushes = 0, pops = 0;
};

// A list that counts how often rows are added: every list gets its rows in one batch.
class TCountingRows : public TPlainListRows {
 public:
  // Counts the batch, then hands the rows to the base list unchanged.
  void AppendRows(QList<TListRow>&& rows) override {
    ++calls;
    TPlainListRows::AppendRows(std::move(rows));
  }
  int calls = 0;
};

// "caption|sub|sub" per row, to compare whole lists at once.
QStringList Flat(const TPlainListRows& list) {
  QStringList out;
  // The caption comes first, then the sub-items. A row with an empty caption and one empty
  // sub-item flattens to "|".
  for (const TListRow& row : list.Rows) out << (QStringList{row.Caption} + row.SubItems).join(u'|');
  return out;
}

}  // namespace

// The worker sends its requests to the scripted service. Server errors appear as recorded dialogs,
// and wait-cursor use is counted by cursor_.
class TestWorker : public QObject {
  Q_OBJECT
 private:
  TScriptedService service_;
  TDialogRecorder dialogs_;
  TCursorRecorder cursor_;
  TWorker worker_;

  // Runs one command with fixed arguments; the answers do not matter here.
  void RunCommand(const QString& command) {
    // a and b are fresh lists and lines collects detail answers; RunCommand's callers look only at
    // the recorded request.
    TPlainListRows a, b;
    QStringList lines;
    if (command == "AllS") worker_.GetAllsellers(a);
    if (command == "AllSG") worker_.GetAllsellersFromGroup(a);
    if (command == "GetS") worker_.GetSeller(QStringLiteral("1002"), lines);
    if (command == "US") {
      // The empty last argument is the quota, sent as an empty squo line.
      worker_.UpdateSeller("1002", "Pohjolan IT Oy", "PL 12", "Kauppakatu 3", "00100", "Helsinki", "09 123",
                           "09 124", QStringLiteral("Liisa Öhman"), "040 1", "liisa@pohjolanit.fi", "B-12",
                           "");
    }
    if (command == "AllC2") worker_.GetAllClients(QStringLiteral("1005"), a, b);
    if (command == "GetC2") worker_.GetClient(QStringLiteral("20501"), lines);
    if (command == "SUTR") worker_.RemoveClient(QStringLiteral("20501"));
    if (command == "AllWs") worker_.GetAllWs(QStringLiteral("20501"), a);
    if (command == "GetWs") worker_.GetWs(QStringLiteral("300001"), lines);
    if (command == "UPDWSINFO")
      worker_.UpdateWSinfo("300001", "a@b.fi;c@d.fi", QStringLiteral("Matti Möttönen"));
    if (command == "GetWsStat") worker_.GetAllWsStats(QStringLiteral("300001"), lines);
    // The start time is given day first; the request carries the converted form.
    if (command == "GetWsFailed2") worker_.GetWsFailed("300001", "77", "5.3.2021 14:07:09", lines);
  }

 private Q_SLOTS:
  void initTestCase() {
    // After this, every request the worker makes reaches service_.
    service_.UseAsServiceHosts();
    SetCursorService(&cursor_);
    // The session supplies the common lines: UserName, PasswordHash, Prf and Seid become the user,
    // pwd, pid and seid lines.
    TSession& s = Session();
    s.UserName = QStringLiteral("mäkelä");
    s.PasswordHash = kHash;
    s.Prf = 2;
    s.Seid = QStringLiteral("1005");
  }
  // Uninstalls the recorder before it is destroyed with the test object.
  void cleanupTestCase() { SetCursorService(nullptr); }
  void init() {
    service_.Reset();
    dialogs_.Clear();
    // Reassigning zeroes both counters.
    cursor_ = TCursorRecorder();
    // Removing the log leaves LogTexts with only the current test's lines.
    QFile::remove(LogFilePath());
  }

  // AllS and AllSG send only the common lines; every other command adds its own identifier lines.
  // UPDWSINFO builds its own lines with usr= and no pid or seid. The Ö in the contact name goes
  // out as the Windows-1252 byte D6.
  void requestBodies_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("AllS") << "AllS" << kUsername;
    QTest::newRow("AllSG") << "AllSG" << kUsername;
    QTest::newRow("GetS") << "GetS" << kUs + "vseid=1002\r\n";
    QTest::newRow("US")
        << "US"
        << kUs +
               "vseid=1002\r\nname=Pohjolan IT Oy\r\naddr=PL 12\r\nvaddr=Kauppakatu 3\r\npc=00100\r\n"
               "ci=Helsinki\r\npuh=09 123\r\nfax=09 124\r\ncon=Liisa \xD6hman\r\ncpuh=040 1\r\n"
               "em=liisa@pohjolanit.fi\r\nbid=B-12\r\nsquo=\r\n";
    QTest::newRow("AllC2") << "AllC2" << kUs + "vseid=1005\r\n";
    QTest::newRow("GetC2") << "GetC2" << kUs + "uid=20501\r\n";
    QTest::newRow("SUTR") << "SUTR" << kUs + "uid=20501\r\n";
    QTest::newRow("AllWs") << "AllWs" << kUs + "cid=20501\r\n";
    QTest::newRow("GetWs") << "GetWs" << kUs + "wsid=300001\r\n";
    QTest::newRow("UPDWSINFO")
        << "UPDWSINFO"
        << "usr=m\xE4kel\xE4\r\npwd=" + kHash.toLatin1() +
               "\r\nwid=300001\r\nemail=a@b.fi;c@d.fi\r\nusername=Matti M\xF6tt\xF6nen\r\n";
    QTest::newRow("GetWsStat") << "GetWsStat" << kUs + "wsid=300001\r\n";
    QTest::newRow("GetWsFailed2") << "GetWsFailed2"
                                  << kUs + "wsid=300001\r\nsid=77\r\nstime=2021-03-05 14:07:09\r\n";
  }
  void requestBodies() {
    QFETCH(QString, command);
    QFETCH(QByteArray, body);
    // A "0" answer lets every command finish without a dialog.
    service_.Answer(command, QByteArray("0"));
    RunCommand(command);
    QCOMPARE(service_.Requests().size(), 1);
    const TRecordedRequest r = service_.Last(command);
    // Every command is the last segment of one fixed path.
    QCOMPARE(r.Path, "/Scripts2/VENKX20.dll/" + command);
    QCOMPARE(r.Body, body);
  }

  // Every value, the credentials included, in the Base64 form; an empty value stays empty.
  void updateClientEncodesEveryValue() {
    service_.Answer(QStringLiteral("UC2"), QByteArray("1"));
    const QStringList values{"abc",
                             QStringLiteral("Rakennus Virtanen Oy"),
                             "Teollisuustie 4",
                             "33100",
                             "Tampere",
                             "03 555 0101",
                             QStringLiteral("Jorma Mäkelä"),
                             "Tietoturva Kallio Oy",
                             "info@rakennusvirtanen.fi",
                             QStringLiteral("VD2,5 Gt"),
                             "0",
                             "",
                             "1",
                             "SOP-2019-0142",
                             QStringLiteral("1234567-1")};
    // values[9] and values[10] hold the lic and dis values; the expected list below swaps them.
    QVERIFY(worker_.UpdateClient(values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                                 values[7], values[8], values[9], values[10], values[11], values[12],
                                 values[13], values[14]));
    const QByteArray body = service_.Last(QStringLiteral("UC2")).Body;
    QVERIFY(body.endsWith("\r\n"));
    // Dropping the final CR LF and splitting on LF leaves a CR on every line but the last; it is
    // removed at 469.
    const QList<QByteArray> lines = body.chopped(2).split('\n');
    const QStringList names{"us",  "pwd", "pid", "seid", "uid", "comp", "addr", "pc",   "ci",     "puh",
                            "con", "sel", "em",  "dis",  "lic", "memo", "demo", "snro", "ytunnus"};
    // dis and lic follow the service's order, not the argument order.
    const QStringList plain = QStringList{QStringLiteral("mäkelä"),
                                          kHash,
                                          "2",
                                          "1005",
                                          values[0],
                                          values[1],
                                          values[2],
                                          values[3],
                                          values[4],
                                          values[5],
                                          values[6],
                                          values[7],
                                          values[8],
                                          values[10],
                                          values[9],
                                          values[11],
                                          values[12],
                                          values[13],
                                          values[14]};
    QCOMPARE(lines.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
      const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
      const qsizetype eq = line.indexOf('=');
      QCOMPARE(QString::fromLatin1(line.left(eq)), names[i]);
      const QByteArray value = line.mid(eq + 1);
      // Only Base64 letters, digits, '+' and '/' appear, so no value carries '=' padding.
      for (char c : value)
        QVERIFY2(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/', line.constData());
      QCOMPARE(Decode64(QString::fromLatin1(value)), plain[i]);
    }
    QVERIFY(body.contains("\r\nuid=OM9Z\r\n"));  // "abc", no padding
    // The empty values[11] stays empty instead of being encoded.
    QVERIFY(body.contains("\r\nmemo=\r\n"));
  }

  void singleLineValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << "Kauppakatu 3"
                          << "Kauppakatu 3";
    // Each CR, LF or CR LF pair becomes one blank. In "a\r\n\r\nb\n\rc", the two CR LF pairs give
    // two blanks, then LF and CR give one blank each, yielding "a  b  c".
    QTest::newRow("CR LF is one blank") << "PL 12\r\n00100"
                                        << "PL 12 00100";
    QTest::newRow("lone LF") << "a\nb"
                             << "a b";
    QTest::newRow("lone CR") << "a\rb"
                             << "a b";
    QTest::newRow("each break counts") << "a\r\n\r\nb\n\rc"
                                       << "a  b  c";
    QTest::newRow("only a break") << "\r\n"
                                  << " ";
  }
  void singleLineValue() {
    QFETCH(QString, value);
    QFETCH(QString, line);
    QCOMPARE(SingleLineValue(value), line);
  }

  // A line break in a value would start a parameter line of its own.
  void lineBreaksNeverReachTheBody() {
    service_.Answer(QStringLiteral("US"), QByteArray("1"));
    service_.Answer(QStringLiteral("UC2"), QByteArray("1"));
    QVERIFY(
        worker_.UpdateSeller("1002\r\nsquo=999", "Nimi\nrivi", "", "", "", "", "", "", "", "", "", "", "5"));
    const QByteArray us = service_.Last(QStringLiteral("US")).Body;
    // Four common lines and thirteen parameters. Equal CR LF and LF counts show that no lone LF
    // remains.
    QCOMPARE(us.count("\r\n"), 17);
    QCOMPARE(us.count('\n'), 17);
    QVERIFY(us.contains("\r\nvseid=1002 squo=999\r\nname=Nimi rivi\r\n"));
    // Only the real quota argument produces a squo line.
    QVERIFY(us.endsWith("\r\nsquo=5\r\n"));

    QVERIFY(
        worker_.UpdateClient("20501", "Yritys\r\nOy", "", "", "", "", "", "", "", "", "0", "", "0", "", ""));
    const QList<QByteArray> uc2 = service_.Last(QStringLiteral("UC2")).Body.split('\n');
    QCOMPARE(Decode64(QString::fromLatin1(uc2[5].mid(5).chopped(1))), QStringLiteral("Yritys Oy"));
  }

  // Seller answers are read as groups of three lines, name then identifier, with the third line
  // ignored. A trailing pair still makes a row; a trailing single line does not. "0", one line or
  // an empty answer add nothing and succeed. "55" with exactly one more line is a server error,
  // but with more lines it is just a row.
  void sellerLists_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("rows");  // after the row the list already held
    QTest::addColumn<QString>("dialog");
    for (const char* command : {"AllS", "AllSG"}) {
      auto row = [command](const char* name) -> QTestData& {
        return QTest::addRow("%s %s", command, name) << QString(command);
      };
      row("0") << QByteArray("0") << true << QStringList{} << "";
      row("any single line") << QByteArray("Vendrel Oy\r\n") << true << QStringList{} << "";
      row("no line") << QByteArray() << true << QStringList{} << "";
      row("55") << QByteArray("55\r\nIstunto vanhentunut") << false << QStringList{}
                << "Palvelinvirhe : Istunto vanhentunut";
      row("two groups") << QByteArray("Vendrel Oy\r\n1001\r\n3\r\nPohjolan IT\r\n1002\r\n12") << true
                        << QStringList{"Vendrel Oy|1001", "Pohjolan IT|1002"} << "";
      row("trailing group of two") << QByteArray("A\r\n1\r\nx\r\nB\r\n2") << true << QStringList{"A|1", "B|2"}
                                   << "";
      row("trailing single line") << QByteArray("A\r\n1\r\nx\r\nB") << true << QStringList{"A|1"} << "";
      row("55 among more lines is a row") << QByteArray("55\r\nX\r\nY") << true << QStringList{"55|X"} << "";
    }
  }
  void sellerLists() {
    QFETCH(QString, command);
    QFETCH(QByteArray, answer);
    QFETCH(bool, result);
    QFETCH(QStringList, rows);
    QFETCH(QString, dialog);
    service_.Answer(command, answer);
    TCountingRows list;
    // An existing row shows that rows are appended, not replaced.
    list.Rows.append(TListRow{QStringLiteral("Vanha"), {QStringLiteral("9")}});
    const bool ok = command == "AllS" ? worker_.GetAllsellers(list) : worker_.GetAllsellersFromGroup(list);
    QCOMPARE(ok, result);
    QCOMPARE(Flat(list), QStringList{"Vanha|9"} + rows);
    // Each answer arrives as one batch, or none when it holds no rows.
    QCOMPARE(list.calls, rows.isEmpty() ? 0 : 1);
    QCOMPARE(dialogs_.Texts(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    if (!dialog.isEmpty()) QCOMPARE(dialogs_.Records[0].Kind, TDialogKind::Error);
  }

  // The result counts three-line groups, an incomplete trailing group included: seven lines give
  // "3" but only two rows. Only a flag of exactly "False" puts a customer in use. "false",
  // "FALSE", an empty line and "False " all go out of use. Text is read as UTF-8, so the byte FF
  // becomes U+FFFD. The wait cursor is shown only for answers that are not empty, "0" or "55".
  void customerList_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("inUse");
    QTest::addColumn<QStringList>("outOfUse");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("waitCursor");
    const QStringList none;
    QTest::newRow("no line") << QByteArray() << "0" << none << none << "" << false;
    QTest::newRow("0") << QByteArray("0\r\n") << "0" << none << none << "" << false;
    QTest::newRow("single other line") << QByteArray("7") << "1" << none << none << "" << true;
    QTest::newRow("55") << QByteArray("55\r\nTietokantavirhe") << "0" << none << none
                        << "Palvelinvirhe : Tietokantavirhe" << false;
    QTest::newRow("two lines, not 55") << QByteArray("False\r\nA Oy") << "1" << none << none << "" << true;
    QTest::newRow("seven lines") << QByteArray("False\r\nA Oy\r\n1\r\nTrue\r\nB Oy\r\n2\r\nFalse") << "3"
                                 << QStringList{"A Oy|1"} << QStringList{"B Oy|2"} << "" << true;
    QTest::newRow("only exactly False is in use")
        << QByteArray(
               "false\r\nC\r\n3\r\nFALSE\r\nD\r\n4\r\n\r\nE\r\n5\r\nFalse \r\nF\r\n6\r\nFalse\r\nG\r\n7")
        << "5" << QStringList{"G|7"} << QStringList{"C|3", "D|4", "E|5", "F|6"} << "" << true;
    QTest::newRow("empty lines keep their places") << QByteArray("False\r\n\r\n\r\nTrue\r\nB\r\n2") << "2"
                                                   << QStringList{"|"} << QStringList{"B|2"} << "" << true;
    QTest::newRow("invalid UTF-8") << QByteArray("False\r\nYritys \xFF Oy\r\n8") << "1"
                                   << QStringList{QStringLiteral("Yritys \uFFFD Oy|8")} << none << "" << true;
  }
  void customerList() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    QFETCH(QStringList, inUse);
    QFETCH(QStringList, outOfUse);
    QFETCH(QString, dialog);
    QFETCH(bool, waitCursor);
    service_.Answer(QStringLiteral("AllC2"), answer);
    TCountingRows used, unused;
    // Only the out-of-use list starts with a row, so appending is checked there.
    unused.Rows.append(TListRow{QStringLiteral("Vanha"), {QStringLiteral("9")}});
    QCOMPARE(worker_.GetAllClients(QStringLiteral("1005"), used, unused), result);
    QCOMPARE(Flat(used), inUse);
    QCOMPARE(Flat(unused), QStringList{"Vanha|9"} + outOfUse);
    QCOMPARE(used.calls, inUse.isEmpty() ? 0 : 1);
    QCOMPARE(unused.calls, outOfUse.isEmpty() ? 0 : 1);
    QCOMPARE(dialogs_.Texts(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    QCOMPARE(cursor_.pushes, waitCursor ? 1 : 0);
    // Whenever the cursor was pushed, it was popped again.
    QCOMPARE(cursor_.pops, cursor_.pushes);
  }

  // Workstations come in groups of four lines: name, identifier, count and group. As with
  // customers, the result counts groups including a short last one: nine lines give "3" with two
  // rows, and three lines give "1" with none. This command never shows the wait cursor.
  void workstationList_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("dialog");
    // The last group name is empty: its line is there, ended like every other.
    const QByteArray eight = "TOIMISTO-PC01\r\n301\r\n12\r\nToimisto\r\nkirjanpito-lt\r\n302\r\n0\r\n\r\n";
    QTest::newRow("0") << QByteArray("0") << "0" << QStringList{} << "";
    QTest::newRow("55") << QByteArray("55\r\nEi oikeuksia") << "0" << QStringList{}
                        << "Palvelinvirhe : Ei oikeuksia";
    QTest::newRow("eight lines") << eight << "2"
                                 << QStringList{"TOIMISTO-PC01|301|12|Toimisto", "kirjanpito-lt|302|0|"}
                                 << "";
    QTest::newRow("nine lines") << eight + "SRV-01"
                                << "3" << QStringList{"TOIMISTO-PC01|301|12|Toimisto", "kirjanpito-lt|302|0|"}
                                << "";
    QTest::newRow("three lines") << QByteArray("PC\r\n1\r\n0") << "1" << QStringList{} << "";
  }
  void workstationList() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    QFETCH(QStringList, rows);
    QFETCH(QString, dialog);
    service_.Answer(QStringLiteral("AllWs"), answer);
    TCountingRows list;
    list.Rows.append(TListRow{QStringLiteral("Vanha"), {"9", "0", ""}});
    QCOMPARE(worker_.GetAllWs(QStringLiteral("20501"), list), result);
    QCOMPARE(Flat(list), QStringList{"Vanha|9|0|"} + rows);
    QCOMPARE(list.calls, rows.isEmpty() ? 0 : 1);
    QCOMPARE(dialogs_.Texts(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    QCOMPARE(cursor_.pushes, 0);
  }

  void updates_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("dialog");
    const QString err = QStringLiteral("Palvelinvirhe : Lukittu");
    // US and UC2 succeed on "1", while SUTR and UPDWSINFO succeed on "0". A "55" shows the server
    // error only when a message line follows it; "55" alone fails silently.
    QTest::newRow("US 1") << "US" << QByteArray("1") << true << "";
    QTest::newRow("US 0") << "US" << QByteArray("0") << false << "";
    QTest::newRow("US 55") << "US" << QByteArray("55\r\nLukittu") << false << err;
    QTest::newRow("US 55 with more lines") << "US" << QByteArray("55\r\nLukittu\r\nx") << false << err;
    QTest::newRow("US 55 alone") << "US" << QByteArray("55") << false << "";
    QTest::newRow("US empty") << "US" << QByteArray() << false << "";
    QTest::newRow("UC2 1") << "UC2" << QByteArray("1\r\n") << true << "";
    QTest::newRow("UC2 0") << "UC2" << QByteArray("0") << false << "";
    QTest::newRow("UC2 55") << "UC2" << QByteArray("55\r\nLukittu") << false << err;
    QTest::newRow("SUTR 0") << "SUTR" << QByteArray("0") << true << "";
    QTest::newRow("SUTR 1") << "SUTR" << QByteArray("1") << false << "";
    QTest::newRow("SUTR 55") << "SUTR" << QByteArray("55\r\nLukittu") << false << err;
    QTest::newRow("UPDWSINFO 0") << "UPDWSINFO" << QByteArray("0") << true << "";
    QTest::newRow("UPDWSINFO -1") << "UPDWSINFO" << QByteArray("-1") << false << "";
    QTest::newRow("UPDWSINFO 55") << "UPDWSINFO" << QByteArray("55\r\nLukittu") << false << err;
  }
  void updates() {
    QFETCH(QString, command);
    QFETCH(QByteArray, answer);
    QFETCH(bool, result);
    QFETCH(QString, dialog);
    service_.Answer(command, answer);
    bool ok = false;
    if (command == "US") ok = worker_.UpdateSeller("1", "", "", "", "", "", "", "", "", "", "", "", "");
    if (command == "UC2")
      ok = worker_.UpdateClient("2", "", "", "", "", "", "", "", "", "", "0", "", "0", "", "");
    if (command == "SUTR") ok = worker_.RemoveClient(QStringLiteral("2"));
    if (command == "UPDWSINFO") ok = worker_.UpdateWSinfo("3", "", "");
    QCOMPARE(ok, result);
    QCOMPARE(dialogs_.Texts(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
  }

  // The detail commands hand back whatever came, "0" and "55" included; the panes read it.
  void detailsReplaceTheList_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("answer");
    // The answer lines replace the old contents unchanged, and "55" or "0" raise no dialog here.
    QTest::newRow("GetS record") << "GetS" << QStringList{"1002", "0", "Pohjolan IT", "", "x"};
    QTest::newRow("GetC2 0") << "GetC2" << QStringList{"0"};
    QTest::newRow("GetWs 55") << "GetWs" << QStringList{"55", "Virhe"};
    QTest::newRow("GetWsStat") << "GetWsStat" << QStringList{"ST1=05.03.2021 14:07:09", "STA1=1"};
    // An empty answer leaves an empty list.
    QTest::newRow("GetWsFailed2 empty") << "GetWsFailed2" << QStringList{};
  }
  void detailsReplaceTheList() {
    QFETCH(QString, command);
    QFETCH(QStringList, answer);
    service_.Answer(command, answer);
    QStringList list{"old", "lines"};
    bool ok = false;
    if (command == "GetS") ok = worker_.GetSeller("1002", list);
    if (command == "GetC2") ok = worker_.GetClient("20501", list);
    if (command == "GetWs") ok = worker_.GetWs("300001", list);
    if (command == "GetWsStat") ok = worker_.GetAllWsStats("300001", list);
    if (command == "GetWsFailed2") ok = worker_.GetWsFailed("300001", "77", "5.3.2021 14:07:09", list);
    QVERIFY(ok);
    QCOMPARE(list, answer);
    QCOMPARE(dialogs_.Texts(), QStringList{});
  }

  // A day-first date with an optional time becomes "yyyy-MM-dd HH:mm:ss". Day, month and hour may
  // have one digit, but minutes and seconds need two, and missing seconds become 00. Exactly
  // midnight sends the date alone, and surrounding blanks are trimmed. Impossible dates, two-digit
  // years, hour 24, trailing text, line breaks and digits other than ASCII give no value.
  void startTime_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("sent");  // empty: cannot be read
    QTest::newRow("one-digit day and month") << "5.3.2021 14:07:09"
                                             << "2021-03-05 14:07:09";
    QTest::newRow("two digits") << "05.03.2021 14:07:09"
                                << "2021-03-05 14:07:09";
    QTest::newRow("end of year") << "31.12.2020 23:59:59"
                                 << "2020-12-31 23:59:59";
    QTest::newRow("one-digit hour") << "10.11.2021 9:05:00"
                                    << "2021-11-10 09:05:00";
    QTest::newRow("no seconds") << "10.11.2021 09:05"
                                << "2021-11-10 09:05:00";
    QTest::newRow("midnight is the date alone") << "1.1.2021 00:00:00"
                                                << "2021-01-01";
    QTest::newRow("a second past midnight") << "1.1.2021 00:00:01"
                                            << "2021-01-01 00:00:01";
    QTest::newRow("date alone") << "29.2.2024"
                                << "2024-02-29";
    QTest::newRow("surrounding blanks") << " 5.3.2021 14:07:09 "
                                        << "2021-03-05 14:07:09";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("already converted") << "2021-03-05 14:07:09"
                                       << "";
    QTest::newRow("day 32") << "32.1.2021 10:00:00"
                            << "";
    QTest::newRow("29 February of 2021") << "29.2.2021 10:00:00"
                                         << "";
    QTest::newRow("month 13") << "1.13.2021 10:00:00"
                              << "";
    QTest::newRow("two-digit year") << "5.3.21 10:00:00"
                                    << "";
    QTest::newRow("hour 24") << "5.3.2021 24:00:00"
                             << "";
    QTest::newRow("one-digit minute") << "5.3.2021 14:7:09"
                                      << "";
    QTest::newRow("trailing text") << "5.3.2021 14:07:09x"
                                   << "";
    QTest::newRow("line break inside") << "5.3.2021\n14:07:09"
                                       << "";
    QTest::newRow("arabic-indic digits") << QStringLiteral("٥.٣.٢٠٢١") << "";
  }
  void startTime() {
    QFETCH(QString, given);
    QFETCH(QString, sent);
    const std::optional<QString> converted = ServiceStartTime(given);
    QCOMPARE(converted.value_or(QString()), sent);
    // No value at all, rather than an empty string, marks an unreadable time.
    QCOMPARE(converted.has_value(), !sent.isEmpty());
  }

  void unreadableStartTimeIsLoggedAndSendsNothing() {
    service_.Answer(QStringLiteral("GetWsFailed2"), QByteArray("0"));
    QStringList list{"old"};
    // 31 February is rejected before any request is made. The given text is logged, and the list
    // keeps its old line.
    QVERIFY_THROWS_EXCEPTION(EInvalidStartTime,
                             worker_.GetWsFailed("300001", "77", "31.2.2021 10:00:00", list));
    QCOMPARE(service_.Requests().size(), 0);
    QCOMPARE(LogTexts(), QStringList{"Worker.GetWsFailed: 31.2.2021 10:00:00"});
    QCOMPARE(list, QStringList{"old"});
  }

  // The request layer logs "HTTP failed: "; GetWs and GetWsFailed add their own line; the same
  // failure reaches the caller and the caller's list is left as it was.
  void transportFailures_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("ownLog");
    QTest::newRow("GetWs") << "GetWs" << QStringList{"GetWs failed: HTTP/1.1 500 Internal Server Error"};
    QTest::newRow("GetWsFailed2") << "GetWsFailed2"
                                  << QStringList{
                                         "Worker.GetWsFailed Req (stime=2021-03-05 14:07:09): "
                                         "HTTP/1.1 500 Internal Server Error"};
    QTest::newRow("AllC2") << "AllC2" << QStringList{};
    QTest::newRow("US") << "US" << QStringList{};
    QTest::newRow("GetC2") << "GetC2" << QStringList{};
  }
  void transportFailures() {
    QFETCH(QString, command);
    QFETCH(QStringList, ownLog);
    TScriptedAnswer failure;
    failure.Status = 500;
    // A 500 status makes the request layer throw instead of returning an answer.
    service_.Answer(command, failure);
    try {
      RunCommand(command);
      // Reached only if the command returned normally.
      QFAIL("no failure raised");
    } catch (const ETransportError& e) {
      // The exception carries the HTTP status line.
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("HTTP/1.1 500 Internal Server Error"));
    }
    // The request layer's line always comes first, followed by the command's own line if it has
    // one.
    QCOMPARE(LogTexts(), QStringList{"HTTP failed: HTTP/1.1 500 Internal Server Error"} + ownLog);
    // Transport failures show no dialog; handling them is left to the caller.
    QCOMPARE(dialogs_.Texts(), QStringList{});
    // The cursor is restored even though the command left by an exception.
    QCOMPARE(cursor_.pops, cursor_.pushes);
  }

  void failedRequestLeavesTheListAsItWas() {
    TScriptedAnswer failure;
    failure.Status = 503;
    service_.Answer(QStringLiteral("GetWs"), failure);
    QStringList list{"old"};
    QVERIFY_THROWS_EXCEPTION(ETransportError, worker_.GetWs("300001", list));
    // The failed request leaves the list's old line untouched.
    QCOMPARE(list, QStringList{"old"});
  }
};

QTEST_GUILESS_MAIN(TestWorker)
#include "test_worker.moc"
