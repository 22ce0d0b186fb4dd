// The sign-in's password hash and request lines.
#include <QTest>

#include "app/login.h"
#include "support/test_user.h"

using namespace tallimo;

// Only pure functions are tested here: no window and no service.
class TestLogin : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void passwordHash_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hash");
    // kHash, from the test user support, is the expected digest for salasana, so these rows and
    // test_pwd_form check the same value.
    const QString salasana = QString::fromLatin1(test::kHash);
    QTest::newRow("plain") << "salasana" << salasana;
    QTest::newRow("surrounding blanks are not hashed") << "  salasana " << salasana;
    QTest::newRow("empty: digest of zero bytes")
        << ""
        << QStringLiteral(
               "CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D13C5D85F2B0FF8318D2877EE"
               "C2F63B931BD47417A81A538327AF927DA3E");
    QTest::newRow("single-byte code page")
        << QStringLiteral("pässi")
        << QStringLiteral(
               "977CF03DA1813E1379D9C2E447055AC6668549E3F846C13AA5869C243047A0C1D8F660B1E77839EEC317212F9A634"
               "A12D8CBE78FCCE6066DE9EF2B6BBD79B346");
  }
  void passwordHash() {
    QFETCH(QString, password);
    QFETCH(QString, hash);
    QCOMPARE(PasswordHash(password), hash);
  }

  void loginLines() {
    const QStringList lines = LoginParams(QStringLiteral(" Matti Meikäläinen "), QStringLiteral("AB12"),
                                          QStringLiteral("20.12.1.0"));
    // The user name loses its outer blanks, and the rest is percent-encoded as UTF-8: the inner
    // space becomes %20 and each ä becomes %C3%A4. The password and the version pass through
    // unchanged.
    QCOMPARE(lines, (QStringList{"us=Matti%20Meik%C3%A4l%C3%A4inen", "pwd=AB12", "ver=20.12.1.0"}));
  }
};

// Creates only a core application, which is enough because nothing here builds a widget.
QTEST_GUILESS_MAIN(TestLogin)
#include "test_login.moc"
