// The demo service's directory, driven by the console's own directory commands over HTTPS: both
// sides must agree on every command (parameters, Base64 values, start times, record grammars).
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>

#include "accounts/directory_records.h"
#include "accounts/worker.h"
#include "demo_directory.h"
#include "demo_server.h"
#include "demo_users.h"
#include "demo_world.h"
#include "service/code_page.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/session.h"
#include "service/text_lines.h"
#include "support/demo_fixture.h"
#include "support/dialog_recorder.h"
#include "tls_identity.h"

using namespace tallimo;
using namespace tallimo::demo;
using namespace tallimo::test;

namespace {

// Collects the caption of each row, keeping the row order, so lists can be compared whole or
// searched by text.
QStringList Captions(const TPlainListRows& list) {
  QStringList out;
  for (const TListRow& row : list.Rows) out << row.Caption;
  return out;
}

// A row's identifier is its first sub-item; value(0) gives an empty string for a row with no
// sub-items instead of failing.
QStringList Ids(const TPlainListRows& list) {
  QStringList out;
  for (const TListRow& row : list.Rows) out << row.SubItems.value(0);
  return out;
}

// A customer's note as the customer pane reads it: pieces between the separators, each decoded.
QStringList NoteLines(QString note) {
  // A note may use either "?" or the U+00B6 character as its separator, so "?" is turned into
  // U+00B6 first and one split then handles both. SkipEmptyParts drops the empty piece after a
  // trailing separator, so a note ending in a separator gives no empty line.
  note.replace(u'?', QChar(0x00B6));
  QStringList lines;
  for (const QString& piece : note.split(QChar(0x00B6), Qt::SkipEmptyParts)) lines << HexToString(piece);
  return lines;
}

}  // namespace

// Built on TDemoConsole, which gives each test the Worker, the Dialogs recorder, Session,
// Directory, Demo and the sign-in helpers used below.
class TestDemoDirectory : public QObject, public TDemoConsole {
  Q_OBJECT
 private:
  // The return value of GetClient is ignored. A customer that is unknown, or hidden from the
  // signed-in user, reads back as the one-field record {"0"}, as customersOfASeller and removal
  // check.
  QStringList Customer(const QString& id) {
    QStringList record;
    Worker.GetClient(id, record);
    return record;
  }

  // Keeps every value of a customer but those given.
  bool UpdateCustomer(const QString& id, const QMap<QString, QString>& changes) {
    // The current record is read first so every field not in changes is sent back unchanged. A
    // record that cannot be parsed, such as {"0"}, makes the update report false without calling
    // UpdateClient.
    const std::optional<TCustomerRecord> r = ReadCustomerRecord(Customer(id));
    if (!r) return false;
    // The keys are the request's parameter names ("comp", "ci" and so on), so a key that is
    // misspelled in changes leaves that field at its current value.
    auto v = [&changes](const char* name, const QString& current) { return changes.value(name, current); };
    // "dis" is not taken from the record and defaults to "0", so any update that does not give
    // "dis" puts the customer back in use. Optional fields that are absent are sent as empty text,
    // or as "0" for the demo flag.
    return Worker.UpdateClient(id, v("comp", r->Company), v("addr", r->PostalAddress), v("pc", r->PostalCode),
                               v("ci", r->City), v("puh", r->Phone), v("con", r->Contact),
                               v("sel", r->Seller), v("em", r->Email), v("lic", r->LicenceType),
                               v("dis", "0"), v("memo", r->Note.value_or("")),
                               v("demo", r->DemoFlag.value_or("0")), v("snro", r->Contract.value_or("")),
                               v("ytunnus", r->BusinessId.value_or("")));
  }

 private Q_SLOTS:
  // Each test starts its own demo and stops it afterwards, so removals and updates made by one
  // test are not checked by another.
  void init() { QVERIFY(Start()); }
  void cleanup() { Stop(); }

  // Seller lists depend on who is signed in: the default user sees them all (at least 8), "ryhma"
  // sees only its group's three sellers, and "myyja" sees only its own seller.
  void sellerListsFollowTheUsers() {
    TPlainListRows all;
    QVERIFY(Worker.GetAllsellers(all));
    QVERIFY(Ids(all).contains("1001"));
    QCOMPARE(Captions(all).value(Ids(all).indexOf("1001")), QStringLiteral("Vendrel Oy"));
    QVERIFY(all.RowCount() >= 8);

    // Signing in replaces the session, so every later Worker call in this test goes as that user.
    QVERIFY(SignInAsDemoUser(QStringLiteral("ryhma")));
    TPlainListRows group;
    QVERIFY(Worker.GetAllsellersFromGroup(group));
    QCOMPARE(Ids(group), (QStringList{"1002", "1003", "1004"}));

    QVERIFY(SignInAsDemoUser(QStringLiteral("myyja")));
    TPlainListRows own;
    QVERIFY(Worker.GetAllsellers(own));
    QCOMPARE(Ids(own), QStringList{"1005"});
    QCOMPARE(Captions(own), QStringList{"Tietoturva Kallio Oy"});
  }

  void sellerRecordAndUpdate() {
    QStringList record;
    Worker.GetSeller(QStringLiteral("1005"), record);
    std::optional<TSellerRecord> seller = ReadSellerRecord(record);
    QVERIFY(seller);
    QCOMPARE(seller->Name, QStringLiteral("Tietoturva Kallio Oy"));
    QVERIFY(seller->AllocatedGB.toInt() > 0);

    // The third text argument ends up as the visit address and the last one as the reserved
    // gigabytes, as the re-read below checks.
    QVERIFY(Worker.UpdateSeller("1005", seller->Name, seller->PostalAddress, QStringLiteral("Hämeenkatu 5"),
                                seller->PostalCode, seller->City, "03 3142 799", seller->Fax, seller->Contact,
                                seller->ContactPhone, seller->Email, seller->BillingId, "1200"));
    Worker.GetSeller(QStringLiteral("1005"), record);
    seller = ReadSellerRecord(record);
    QCOMPARE(seller->VisitAddress, QStringLiteral("Hämeenkatu 5"));
    QCOMPARE(seller->Phone, QStringLiteral("03 3142 799"));
    QCOMPARE(seller->ReservedGB, QStringLiteral("1200"));

    // An unknown seller reads back as {"0"} instead of an empty record.
    Worker.GetSeller(QStringLiteral("9999"), record);
    QCOMPARE(record, QStringList{"0"});

    QVERIFY(SignInAsDemoUser(QStringLiteral("asiakas")));  // a licence's own user may not change its seller
    // The refused update shows no dialog at all, while a refused removal in removal() does show
    // the server's message.
    QVERIFY(!Worker.UpdateSeller("1005", "X", "", "", "", "", "", "", "", "", "", "", "0"));
    QCOMPARE(Dialogs.Texts(), QStringList{});
  }

  void customersOfASeller() {
    TPlainListRows used, unused;
    // The count comes back as text and must equal the in-use rows plus the out-of-use rows.
    const QString count = Worker.GetAllClients(QStringLiteral("1005"), used, unused);
    QCOMPARE(count.toInt(), used.RowCount() + unused.RowCount());
    QVERIFY(Ids(used).contains("20501"));
    QVERIFY(Captions(unused).contains("Kuljetus Mäkelä Oy"));
    bool demo = false;
    // At least one customer in use must have the demo flag "1"; the record is dereferenced without
    // a check, so a customer that cannot be parsed would crash the test.
    for (const QString& id : Ids(used)) demo = demo || ReadCustomerRecord(Customer(id))->DemoFlag == u"1";
    QVERIFY2(demo, "no demo customer in use");

    QVERIFY(SignInAsDemoUser(QStringLiteral("asiakas")));
    TPlainListRows own, none;
    // A licence's own user sees only its own customer, with the count "1", while its seller's
    // other customer 20502 reads back as {"0"}.
    QCOMPARE(Worker.GetAllClients(QStringLiteral("1005"), own, none), QStringLiteral("1"));
    QCOMPARE(Captions(own), QStringList{"Rakennus Virtanen Oy"});
    QCOMPARE(Customer(QStringLiteral("20502")), QStringList{"0"});
  }

  void customerRecord() {
    const QStringList fields = Customer(QStringLiteral("20501"));
    // 21 fields is the record length that ReadCustomerRecord parses here.
    QCOMPARE(fields.size(), 21);
    const std::optional<TCustomerRecord> r = ReadCustomerRecord(fields);
    QCOMPARE(r->Company, QStringLiteral("Rakennus Virtanen Oy"));
    QCOMPARE(r->LicenceType, QStringLiteral("50 Gt"));
    // 53687091200 bytes is 50 × 1024 × 1024 × 1024, which matches the "50 Gt" licence.
    QCOMPARE(r->CapacityBytes, QStringLiteral("53687091200"));
    // If no used figure can be read, -1 is used, so the range check below fails.
    const qint64 used = UsedBytesOf(r->CapacityText).value_or(-1);
    QVERIFY(used > 0 && used < 53687091200);
    QCOMPARE(r->LicenceNumber.value_or(""), QStringLiteral("rakvirtanen"));
    QCOMPARE(NoteLines(r->Note.value_or("")), (QStringList{"Jorma tavoittaa parhaiten aamupäivisin.",
                                                           "Työmaakoneet varmistetaan vain toimistolla."}));
    QVERIFY(r->BusinessId.value_or("").contains(u'-'));
    // A note stored with "?" separators reads the same way.
    QCOMPARE(NoteLines(Customer(QStringLiteral("20502")).value(16)),
             (QStringList{"Tilinpäätösaineisto varmistetaan erikseen.", "Yhteyshenkilö: Leena Nieminen"}));
  }

  // Every licence type in the directory is one the users may give, in its display form.
  void licenceTypesComeFromTheUsersLics() {
    // The allowed set holds the display forms of the comma-separated codes in the first demo
    // user's Lics.
    std::set<QString> allowed;
    for (const QString& code : DemoUsers().first().Lics.split(u',')) allowed.insert(LicenceDisplay(code));
    QVERIFY(allowed.count(QStringLiteral("VD2,5 Gt")) && allowed.count(QStringLiteral("500 Mt")));
    // The directory is walked directly, not over HTTPS. Each customer's stored capacity must also
    // equal what LicenceCapacity derives from its type.
    for (const auto& [id, seller] : Directory().Sellers()) {
      for (int customer : seller.Customers) {
        const TDemoCustomer& c = *Directory().Customer(customer);
        QVERIFY2(allowed.count(c.LicenceType), qPrintable(c.LicenceType));
        QCOMPARE(c.CapacityBytes, LicenceCapacity(c.LicenceType));
      }
    }
  }

  // UC2's values travel in the Base64 form, single-byte; the demo decodes them itself.
  void updateThenReread() {
    // The memo is sent already hex-encoded, with a trailing separator, which is the form NoteLines
    // reads back.
    const QString memo = StringToHex(QStringLiteral("Soita ennen käyntiä")) + QChar(0x00B6);
    // The values include non-ASCII letters, "&" and a CR LF line break, all of which must survive
    // the single-byte Base64 transfer.
    QVERIFY(UpdateCustomer("20502", {{"comp", QStringLiteral("Tilitoimisto Nieminen & Pojat Ky")},
                                     {"ci", QStringLiteral("Hämeenlinna")},
                                     {"con", QStringLiteral("Åsa Öhman")},
                                     {"addr", QStringLiteral("Raatihuoneenkatu 3\r\nB 12")},
                                     {"memo", memo},
                                     {"lic", QStringLiteral("VD2,5 Gt")},
                                     {"ytunnus", QStringLiteral("0112038-9")}}));
    const std::optional<TCustomerRecord> r = ReadCustomerRecord(Customer(QStringLiteral("20502")));
    QCOMPARE(r->Company, QStringLiteral("Tilitoimisto Nieminen & Pojat Ky"));
    QCOMPARE(r->City, QStringLiteral("Hämeenlinna"));
    QCOMPARE(r->Contact, QStringLiteral("Åsa Öhman"));
    // The CR LF in the address comes back as a single space.
    QCOMPARE(r->PostalAddress, QStringLiteral("Raatihuoneenkatu 3 B 12"));
    QCOMPARE(NoteLines(r->Note.value_or("")), QStringList{"Soita ennen käyntiä"});
    QCOMPARE(r->LicenceType, QStringLiteral("VD2,5 Gt"));
    // 2.5 × 1024³ is 2684354560 bytes, the capacity for "VD2,5 Gt".
    QCOMPARE(r->CapacityBytes, QString::number(qint64(2.5 * 1024 * 1024 * 1024)));
    QCOMPARE(r->BusinessId.value_or(""), QStringLiteral("0112038-9"));
  }

  void moveOutOfUseAndBack() {
    TPlainListRows used, unused;
    Worker.GetAllClients(QStringLiteral("1005"), used, unused);
    QVERIFY(Ids(used).contains("20502"));

    // Setting "dis" to 1 moves the customer from the in-use list to the out-of-use list; setting
    // it back to 0 restores it, and the demo flag changes in the same update.
    QVERIFY(UpdateCustomer("20502", {{"dis", "1"}}));
    // Both lists are cleared so the checks see only the rows from the next read.
    used.Rows.clear();
    unused.Rows.clear();
    Worker.GetAllClients(QStringLiteral("1005"), used, unused);
    QVERIFY(!Ids(used).contains("20502"));
    QVERIFY(Ids(unused).contains("20502"));

    QVERIFY(UpdateCustomer("20502", {{"dis", "0"}, {"demo", "1"}}));
    used.Rows.clear();
    unused.Rows.clear();
    Worker.GetAllClients(QStringLiteral("1005"), used, unused);
    QVERIFY(Ids(used).contains("20502"));
    QCOMPARE(ReadCustomerRecord(Customer(QStringLiteral("20502")))->DemoFlag.value_or(""),
             QStringLiteral("1"));
  }

  void removal() {
    // The workstation ids are captured before the removal, because afterwards the customer can no
    // longer be listed.
    const QStringList workstations = [this] {
      TPlainListRows list;
      Worker.GetAllWs(QStringLiteral("20503"), list);
      return Ids(list);
    }();
    QVERIFY(Worker.RemoveClient(QStringLiteral("20503")));
    TPlainListRows used, unused;
    Worker.GetAllClients(QStringLiteral("1005"), used, unused);
    QVERIFY(!Ids(used).contains("20503") && !Ids(unused).contains("20503"));
    QCOMPARE(Customer(QStringLiteral("20503")), QStringList{"0"});
    // Removing a customer also removes each of its workstations from the directory.
    for (const QString& ws : workstations) QVERIFY(!Directory().Workstation(ws.toInt()));

    // A second removal fails and the server's reason is shown as a dialog.
    QVERIFY(!Worker.RemoveClient(QStringLiteral("20503")));
    QCOMPARE(Dialogs.Texts(), QStringList{"Palvelinvirhe : Asiakasta ei löydy."});

    QVERIFY(SignInAsDemoUser(QStringLiteral("asiakas")));  // may see its licence, not remove it
    // The earlier dialog is cleared so only the permission message is compared.
    Dialogs.Clear();
    QVERIFY(!Worker.RemoveClient(QStringLiteral("20501")));
    QCOMPARE(Dialogs.Texts(), QStringList{"Palvelinvirhe : Ei oikeutta poistaa asiakasta."});
    QVERIFY(Directory().Customer(20501));
  }

  void workstations() {
    TPlainListRows list;
    // The workstation count comes back as text and matches the five rows listed.
    QCOMPARE(Worker.GetAllWs(QStringLiteral("20501"), list), QStringLiteral("5"));
    QCOMPARE(Captions(list), (QStringList{"TOIMISTO-PC01", "TOIMISTO-PC02", "kirjanpito-lt",
                                          QStringLiteral("TYÖMAA-LT01"), "SRV-01"}));
    qint64 used = 0;
    for (const TListRow& row : list.Rows) {
      QStringList record;
      QVERIFY(Worker.GetWs(row.SubItems[0], record));
      QCOMPARE(record.size(), 12);
      const std::optional<TWorkstationRecord> r = ReadWorkstationRecord(record);
      QVERIFY(r);
      used += r->UsedBytes.toLongLong();
      // Each workstation either has a recognised last backup state or has never started.
      QVERIFY(BackupStateOf(r->LastState) || r->LastStarted.isEmpty());
      // A workstation in no group has neither a group identifier nor a group name.
      QCOMPARE(row.SubItems[1].isEmpty(), row.SubItems[2].isEmpty());
    }
    // The used bytes shown in the customer's capacity text equal the sum of the used bytes of its
    // workstations.
    QCOMPARE(UsedBytesOf(ReadCustomerRecord(Customer(QStringLiteral("20501")))->CapacityText).value_or(-1),
             used);

    const QString ws = list.Rows[0].SubItems[0];
    QVERIFY(Worker.UpdateWSinfo(ws, QStringLiteral("it@rakennusvirtanen.fi;jorma@rakennusvirtanen.fi"),
                                QStringLiteral("Jorma Mäkelä")));
    QStringList record;
    Worker.GetWs(ws, record);
    QCOMPARE(ReadWorkstationRecord(record)->ReportEmail.value_or(""),
             QStringLiteral("it@rakennusvirtanen.fi;jorma@rakennusvirtanen.fi"));
    QCOMPARE(ReadWorkstationRecord(record)->UserName.value_or(""), QStringLiteral("Jorma Mäkelä"));
    // An update for workstation "1" is refused.
    QVERIFY(!Worker.UpdateWSinfo(QStringLiteral("1"), "", ""));
  }

  // The failed files of every failed run are found by the run's identifier and its start time as
  // the backup history wrote it: the console's conversion and the demo's agree, midnight included.
  void historyAndFailedFiles() {
    TPlainListRows list;
    Worker.GetAllWs(QStringLiteral("20501"), list);
    QSet<int> states;
    int failedRuns = 0, midnightFailures = 0;
    for (const TListRow& row : list.Rows) {
      QStringList lines;
      QVERIFY(Worker.GetAllWsStats(row.SubItems[0], lines));
      // {"0"} means the workstation has no history.
      if (lines == QStringList{"0"}) continue;
      const TBackupHistory history(lines);
      QStringList record;
      Worker.GetWs(row.SubItems[0], record);
      // The first run in the history must have the same start time as the workstation record's
      // fourth field.
      QCOMPARE(history.Run(1).Start, record[3]);
      // Runs are numbered from 1, and the loop stops at the first run whose start time is empty.
      for (int n = 1; !history.Run(n).Start.isEmpty(); ++n) {
        const TBackupRun run = history.Run(n);
        states.insert(run.State.toInt());
        QStringList failed;
        QVERIFY(Worker.GetWsFailed(row.SubItems[0], run.Id, run.Start, failed));
        // Runs in state "1" have no failed files. Runs in states "0" and "2" must list at least
        // one file, and its name must contain a backslash.
        if (run.State == u"1") {
          QCOMPARE(failed, QStringList{"0"});
          continue;
        }
        const QList<TFailedFile> files = ReadFailedFiles(failed);
        QVERIFY2(!files.isEmpty(), qPrintable(run.Start));
        QVERIFY(files[0].FileName.contains(u'\\'));
        if (run.State == u"0") ++failedRuns;
        // Runs that start exactly at midnight are counted separately, so at least one of them must
        // have its failed files found.
        if (run.State == u"0" && run.Start.endsWith(QStringLiteral(" 00:00:00"))) ++midnightFailures;
      }
    }
    // All three states 0, 1 and 2 must appear in the demo's histories.
    QCOMPARE(states, (QSet<int>{0, 1, 2}));
    QVERIFY(failedRuns >= 3);
    QVERIFY(midnightFailures >= 1);

    // A start time that names no run finds nothing.
    QStringList failed;
    // The identifier "1" is paired with a start time that no run has, so the lookup returns {"0"}.
    Worker.GetWsFailed(list.Rows[0].SubItems[0], QStringLiteral("1"), QStringLiteral("1.1.2020 10:00:00"),
                       failed);
    QCOMPARE(failed, QStringList{"0"});
  }

  void wrongCredentials() {
    // The password hash is replaced with one that the server rejects.
    Session().PasswordHash = QString(128, u'0');
    TPlainListRows list;
    // A rejected seller list still returns true but has no rows. The failing update and removal
    // that follow leave just one recorded dialog text.
    QVERIFY(Worker.GetAllsellers(list));  // "0": nothing
    QCOMPARE(list.RowCount(), 0);
    QVERIFY(!Worker.UpdateWSinfo(QStringLiteral("300001"), "", ""));
    QVERIFY(!Worker.RemoveClient(QStringLiteral("20501")));
    QCOMPARE(Dialogs.Texts(), QStringList{"Palvelinvirhe : Virheellinen käyttäjätunnus tai salasana."});
    QVERIFY(Directory().Customer(20501));
  }

  // An update whose value is not in the Base64 form changes nothing.
  void malformedUpdateIsRefused() {
    // A raw UC2 request is built by hand: the first three values are Base64 but "comp" is plain
    // text. It is dispatched to the server directly instead of through the Worker.
    const QString name = Directory().Customer(20501)->Company;
    QStringList lines{"us=" + Encode64("palvelu"), "pwd=" + Encode64(Session().PasswordHash),
                      "uid=" + Encode64("20501"), QStringLiteral("comp=Ei base64:ää")};
    TDemoRequest request;
    request.Command = QStringLiteral("UC2");
    // The lines are joined and converted to Windows-1252, matching the single-byte form the
    // console sends.
    request.Body = ToWindows1252(JoinLines(lines));
    // The reply "0\r\n" means a refusal, and the company name must be unchanged.
    QCOMPARE(Demo.Server().Dispatch(request).Body, QByteArray("0\r\n"));
    QCOMPARE(Directory().Customer(20501)->Company, name);
  }

  void growthIsDeterministic() {
    // With these sizes the checks below expect 30 sellers, 40 customers for each seller, and at
    // least 3 workstations for every customer.
    const TDemoSize size{30, 40, 3};
    // Two directories are built independently from the same size so that their contents can be
    // compared.
    TDemoDirectory a(size), b(size);
    QCOMPARE(int(a.Sellers().size()), 30);
    QCOMPARE(int(a.CustomerCount()), 30 * 40);
    qsizetype workstations = 0;
    for (const auto& [id, seller] : a.Sellers()) {
      for (int customer : seller.Customers) {
        QVERIFY(a.Customer(customer)->Workstations.size() >= 3);  // the seed's larger ones keep theirs
        workstations += qsizetype(a.Customer(customer)->Workstations.size());
      }
    }
    QCOMPARE(a.WorkstationCount(), workstations);
    // For sellers 1005 and 1030, both directories must hold identical customer lists, companies,
    // workstations and used bytes.
    for (int sellerId : {1005, 1030}) {
      const TDemoSeller& s = *a.Seller(sellerId);
      QCOMPARE(s.Customers, b.Seller(sellerId)->Customers);
      for (int id : s.Customers) {
        const TDemoCustomer& x = *a.Customer(id);
        const TDemoCustomer& y = *b.Customer(id);
        QCOMPARE(x.Company, y.Company);
        QCOMPARE(x.Workstations, y.Workstations);
        QCOMPARE(a.UsedBytes(x), b.UsedBytes(y));
      }
    }
  }
};

// The tests run without a GUI. The moc include is needed because the class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(TestDemoDirectory)
#include "test_demo_directory.moc"
