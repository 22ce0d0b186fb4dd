// The console's own message window.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/msg_form.h"
#include "support/gui_test_main.h"

using namespace tallimo;

class TestMsgForm : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Equal minimum and maximum sizes make the window fixed. With no close or min/max buttons, the
  // user's way out is OK, which closesOnlyThroughOk checks.
  void designAndButtons() {
    TMsgForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Vendrel Tallimo"));
    QCOMPARE(form.size(), QSize(292, 123));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("btnCANCEL"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Keskeytä"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // btnCANCEL exists with its caption but is hidden once the window is shown, so only OK is
    // offered.
    QVERIFY(!cancel->isVisible());
  }

  void longTextWrapsWithinTheLabel() {
    TMsgForm form;
    const QString text = QStringLiteral(
        "Laskutusraportit on tallennettu kansioon Invoices ja ne avataan nyt "
        "katseltaviksi yksi kerrallaan.");
    form.SetText(text);
    auto* message = form.findChild<QLabel*>(QStringLiteral("Message"));
    QCOMPARE(message->text(), text);
    QVERIFY(message->wordWrap());
    // A height of more than one and a half lines at the label's current width means the text
    // breaks onto two or more lines instead of being cut.
    QVERIFY(message->heightForWidth(message->width()) > message->fontMetrics().height() * 1.5);
    // The label's bottom must stay above the OK button's top, so the wrapped text never runs under
    // it.
    QVERIFY(message->geometry().bottom() < form.findChild<QPushButton*>(QStringLiteral("btnOK"))->y());
  }

  void closesOnlyThroughOk() {
    TMsgForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    // A direct close request leaves the window up just as Escape does; only OK hides it, with
    // Accepted as the result.
    form.close();
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
  }
};

TALLIMO_GUI_TEST_MAIN(TestMsgForm)
#include "test_msg_form.moc"
