// The sign-in window against the scripted service: what the user sees for every kind of answer,
// and what the service receives.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "app/pwd_form.h"
#include "service/http_transfer.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {
// These are the texts the user is expected to see. kConnectionError follows malformed answers,
// kRefused a refusal, and kNoConnection a request the transport gives up on.
const QString kConnectionError = QStringLiteral("Yhteysvirhe, ole hyvä ja yritä uudelleen.");
const QString kRefused = QStringLiteral("Virheellinen käyttäjätunnus tai salasana!");
const QString kNoConnection = QStringLiteral("Yhteysvirhe, ole hyvä ja tarkista Internet yhteytesi.");
}  // namespace

class TestPwdForm : public QObject, public TScriptedConsole {
  Q_OBJECT
 private:
  // init recreates this for every test, so each test starts with empty fields and no result.
  // cleanup destroys it before the dialog recorder.
  std::unique_ptr<TPwdForm> form_;

  QLineEdit* User() { return Find<QLineEdit>(form_.get(), QStringLiteral("edUser")); }
  QLineEdit* Password() { return Find<QLineEdit>(form_.get(), QStringLiteral("edPwd")); }
  // Button1 is the sign-in button (Kirjaudu). Button2 (Peruuta) is looked up directly where it is
  // needed.
  QPushButton* SignIn() { return Find<QPushButton>(form_.get(), QStringLiteral("Button1")); }

  // Sets both fields without key events, so no Return or focus handling runs.
  void Type(const QString& user, const QString& password) {
    User()->setText(user);
    Password()->setText(password);
  }

 private Q_SLOTS:
  void init() {
    Reset();
    // Dialogs raised from here on are recorded in Dialogs, so their texts and kinds can be
    // checked.
    RecordDialogs();
    form_ = std::make_unique<TPwdForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Activation gives the window keyboard focus, which the hasFocus checks in answers and
    // enterInUserNameMovesOnWithoutSigningIn depend on.
    form_->activateWindow();
  }
  void cleanup() {
    form_.reset();
    Dialogs.reset();
  }

  void controls() {
    QCOMPARE(form_->size(), QSize(450, 254));
    QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(User()->maxLength(), 100);
    QCOMPARE(Password()->maxLength(), 100);
    QCOMPARE(Password()->echoMode(), QLineEdit::Password);
    // The asterisk is checked through the style's password-character hint, since QLineEdit has no
    // property of its own for it.
    QCOMPARE(Password()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, Password()),
             int('*'));
    QCOMPARE(SignIn()->text(), QStringLiteral("Kirjaudu"));
    QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("Button2"))->text(), QStringLiteral("Peruuta"));
  }

  void requestLines() {
    Service.Answer(QStringLiteral("CP"), QByteArray("0"));
    // Blanks around both the user name and the password are dropped: the first line matches
    // test_login's encoding, and the hash is kHash.
    Type(QStringLiteral("  Matti Meikäläinen "), QStringLiteral(" salasana  "));
    QTest::mouseClick(SignIn(), Qt::LeftButton);
    const TRecordedRequest cp = Service.Last(QStringLiteral("CP"));
    QCOMPARE(cp.Path, QStringLiteral("/Scripts2/VENKX20.dll/CP"));
    const QList<QByteArray> lines = cp.Body.split('\n');
    // Because the body ends with CR LF after the third line, splitting on LF gives three pieces
    // that end in CR, plus an empty fourth.
    QCOMPARE(lines.size(), 4);  // three lines, each ended by CR LF
    QCOMPARE(lines[0], QByteArray("us=Matti%20Meik%C3%A4l%C3%A4inen\r"));
    QCOMPARE(lines[1], "pwd=" + kHash + "\r");
    QVERIFY(QRegularExpression(QStringLiteral("^ver=\\d+\\.\\d+\\.\\d+\\.\\d+\\r$"))
                .match(QString::fromLatin1(lines[2]))
                .hasMatch());
  }

  // Each row of the failure table: what the user sees and what state the window is left in.
  void answers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");  // empty: no dialog
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("passwordEmptied");
    // kind is compared only when shown is not empty, so rows with no dialog carry 0.
    const int message = int(TDialogKind::Message);
    const int error = int(TDialogKind::Error);
    QTest::newRow("empty answer") << QByteArray() << kConnectionError << error << false;
    // Only refusals empty the password and put focus back on it; every other failure keeps what
    // was typed.
    QTest::newRow("refused with 0") << QByteArray("0\r\n") << kRefused << message << true;
    QTest::newRow("refused with 55") << QByteArray("55\r\nEi oikeuksia") << kRefused << message << true;
    QTest::newRow("single line 1, no Prf") << QByteArray("1") << kConnectionError << error << false;
    QTest::newRow("Prf not an integer")
        << QByteArray("Prf=kaksi\r\nSeid=1") << kConnectionError << error << false;
    // Twenty digits overflow even a 64-bit integer, whose largest value, 9223372036854775807, has
    // nineteen.
    QTest::newRow("Prf too large") << QByteArray("Prf=99999999999999999999\r\nSeid=1") << kConnectionError
                                   << error << false;
    // A Prf of zero or below is neither an accept nor a reported failure: no dialog appears, and
    // the window stays open with Rejected.
    QTest::newRow("Prf 0") << QByteArray("Prf=0\r\nSeid=1") << QString() << 0 << false;
    QTest::newRow("Prf negative") << QByteArray("Prf=-2\r\nSeid=1") << QString() << 0 << false;
    QTest::newRow("Seid missing") << QByteArray("Prf=1\r\nPrfname=X") << kConnectionError << error << false;
    QTest::newRow("Seid not an integer")
        << QByteArray("Prf=1\r\nSeid=12a") << kConnectionError << error << false;
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x80", 5) << kConnectionError << error << false;
    // 100000 line breaks and nothing else, so no line carries a key.
    QTest::newRow("little but line breaks") << QByteArray(100000, '\n') << kConnectionError << error << false;
    QTest::newRow("invalid utf-8") << QByteArray("Prf=\xff\xfe\r\nSeid=1") << kConnectionError << error
                                   << false;
    // 1 << 20 gives 1048576 bytes with no line break.
    QTest::newRow("a megabyte on one line") << QByteArray(1 << 20, 'x') << kConnectionError << error << false;
  }
  void answers() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    QFETCH(int, kind);
    QFETCH(bool, passwordEmptied);
    Service.Answer(QStringLiteral("CP"), answer);
    Type(QStringLiteral("anna"), QStringLiteral("salasana"));
    QTest::mouseClick(SignIn(), Qt::LeftButton);

    // After every failure the dialog is still up with Rejected as its result, so it has not been
    // ended.
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    if (shown.isEmpty()) {
      QCOMPARE(Dialogs->Records.size(), 0);
    } else {
      QCOMPARE(Dialogs->Texts(), QStringList{shown});
      QCOMPARE(int(Dialogs->Records.first().Kind), kind);
    }
    QCOMPARE(Password()->text().isEmpty(), passwordEmptied);
    if (passwordEmptied) QVERIFY(Password()->hasFocus());
    // The window stays usable: another attempt can be made at once.
    Service.Answer(QStringLiteral("CP"), QByteArray("Prf=1\r\nSeid=1"));
    Type(QStringLiteral("anna"), QStringLiteral("salasana"));
    QTest::mouseClick(SignIn(), Qt::LeftButton);
    // Prf=1 with Seid=1 is enough to be accepted, and it must work straight after any of the
    // failures above.
    QCOMPARE(form_->result(), int(QDialog::Accepted));
  }

  void transportFailureKeepsWindowOpen() {
    // The override must be in place when the click sends the request. It is set back with zeros
    // right after the click, before any check, because a failing QCOMPARE returns from the test
    // and would skip the reset.
    OverrideTimeoutsForTesting(2000, 300);
    TScriptedAnswer silent;
    silent.DelayMs = 2000;
    Service.Answer(QStringLiteral("CP"), silent);
    Type(QStringLiteral("anna"), QStringLiteral("salasana"));
    QTest::mouseClick(SignIn(), Qt::LeftButton);
    OverrideTimeoutsForTesting(0, 0);
    // A transport failure is shown as a Message, not as an Error like a malformed answer, and the
    // password stays for a retry.
    QCOMPARE(Dialogs->Texts(), QStringList{kNoConnection});
    QCOMPARE(Dialogs->Records.first().Kind, TDialogKind::Message);
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    QCOMPARE(Password()->text(), QStringLiteral("salasana"));
  }

  void acceptedAnswerFillsSession() {
    // Keys in another letter case; user name and password typed with blanks around them.
    Service.Answer(
        QStringLiteral("CP"),
        QStringLiteral("prf=2\r\nPRFNAME=Tietoturva Kallio Oy\r\nseid=1005\r\nGui=GRPADMIN\r\nLICS=1G,5G")
            .toUtf8());
    Type(QStringLiteral("  myyja  "), QStringLiteral(" salasana "));
    QTest::mouseClick(SignIn(), Qt::LeftButton);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QVERIFY(Dialogs->Records.isEmpty());
    const TSession& s = Session();
    // Prf is kept as an integer while Seid is kept as text, even though answers requires Seid to
    // parse as an integer.
    QCOMPARE(s.Prf, 2);
    QCOMPARE(s.Prfname, QStringLiteral("Tietoturva Kallio Oy"));
    QCOMPARE(s.Seid, QStringLiteral("1005"));
    QCOMPARE(s.GUI, QStringLiteral("GRPADMIN"));
    QCOMPARE(s.Lics, QStringLiteral("1G,5G"));
    // The session keeps the user name without its surrounding blanks.
    QCOMPARE(s.UserName, QStringLiteral("myyja"));
    // The stored hash has 128 upper-case hex digits, the same form as the digests in test_login.
    QCOMPARE(s.PasswordHash.size(), 128);
    QVERIFY(s.PasswordHash.startsWith(QStringLiteral("0E8E646B")));
  }

  void enterInUserNameMovesOnWithoutSigningIn() {
    Service.Answer(QStringLiteral("CP"), QByteArray("Prf=1\r\nSeid=1"));
    User()->setFocus();
    QTest::keyClicks(User(), QStringLiteral("anna"));
    // Return in the user field only moves focus on, so no CP request goes out. Return in the
    // password field then sends exactly one and accepts.
    QTest::keyClick(User(), Qt::Key_Return);
    QCOMPARE(Service.Count(QStringLiteral("CP")), 0);
    QVERIFY(Password()->hasFocus());
    QTest::keyClicks(Password(), QStringLiteral("salasana"));
    QTest::keyClick(Password(), Qt::Key_Return);
    QCOMPARE(Service.Count(QStringLiteral("CP")), 1);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
  }

  // "Peruuta" while the sign-in waits cancels the request and keeps the window for another try;
  // the window shows the waiting time meanwhile. No failure is shown for the user's own cancel.
  void cancelWhileWaitingKeepsWindowOpen() {
    TScriptedAnswer slow;
    slow.Body = "Prf=1\r\nSeid=1";
    slow.DelayMs = 4000;
    Service.Answer(QStringLiteral("CP"), slow);
    Type(QStringLiteral("anna"), QStringLiteral("salasana"));
    auto* cancel = form_->findChild<QPushButton*>(QStringLiteral("Button2"));
    QString waitingText;
    // At 1300 ms the wait text counts whole seconds, so it reads 1 s. The timer fires inside the
    // click below, because the sign-in keeps events running while it waits for the 4000 ms answer.
    QTimer::singleShot(1300, this, [&] {
      waitingText = Find<QLabel>(form_.get(), QStringLiteral("WaitText"))->text();
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    // The click returns only once the cancelled request has ended, so the checks that follow see
    // the state after the cancel.
    QTest::mouseClick(SignIn(), Qt::LeftButton);
    QCOMPARE(waitingText, QStringLiteral("Odotetaan palvelimen vastausta… 1 s"));
    QVERIFY(Dialogs->Records.isEmpty());
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->result(), int(QDialog::Rejected));  // not ended: still open
    // The wait text is cleared once the request ends.
    QCOMPARE(Find<QLabel>(form_.get(), QStringLiteral("WaitText"))->text(), QString());
    QCOMPARE(Password()->text(), QStringLiteral("salasana"));
  }

  void cancelRejects() {
    // Cancelling before any attempt closes the window as Rejected and sends no request at all.
    QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    QVERIFY(!form_->isVisible());
    QCOMPARE(Service.Requests().size(), 0);
  }
};

TALLIMO_GUI_TEST_MAIN(TestPwdForm)
#include "test_pwd_form.moc"
