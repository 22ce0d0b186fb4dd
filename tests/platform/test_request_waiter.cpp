// What the console does while a request runs: it keeps painting, counts the seconds in the
// status bar, and lets no input, close request or activation through until the answer is in.
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "platform/request_waiter.h"
#include "platform/tallimo_application.h"
#include "service/code_page.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/transport_error.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// Counts its own paint events, so a rising count shows that the event loop kept painting while a
// request blocked the caller.
class TPaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class TestRequestWaiter : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // DoRequest below does not return until the answer comes, 1300 ms later. So the two single-shot
  // timers can only fire if the waiter runs an event loop while it waits. They sample the cursor
  // and status bar and try a click, a key, a close and a repaint in the middle of the wait.
  void windowStaysAliveButDeaf() {
    TScriptedService service;
    service.UseAsServiceHosts();
    TScriptedAnswer slow;
    slow.Body = "ok";
    // The 1300 ms delay is long enough for the 1150 ms sample to fall after one whole second of
    // waiting, and short enough that the answer comes before a second second passes.
    slow.DelayMs = 1300;
    service.Answer(QStringLiteral("CMD"), slow);

    QMainWindow window;
    auto* counter = new TPaintCounter;
    window.setCentralWidget(counter);
    auto* button = new QPushButton(QStringLiteral("Tallenna"), counter);
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The static_cast relies on the test main having created the instance as a
    // TTallimoApplication.
    auto& app = *static_cast<TTallimoApplication*>(QCoreApplication::instance());
    // The status bar must be handed to the waiter before the request starts, so that the seconds
    // count has somewhere to appear.
    app.RequestWaiter().SetStatusBar(window.statusBar());

    QString statusDuringWait;
    bool cursorDuringWait = false;
    int paintsBefore = 0;
    // At 300 ms the paint count is taken before update() is requested, so any later rise proves a
    // repaint during the wait. The mouse click, the Space key and close() must all be swallowed.
    QTimer::singleShot(300, this, [&] {
      paintsBefore = counter->paints;
      cursorDuringWait = QGuiApplication::overrideCursor() != nullptr;
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::keyClick(button, Qt::Key_Space);
      window.close();
      counter->update();
    });
    // Sampled at 1150 ms: after one full second of waiting and before the 1300 ms answer, so the
    // text must end in "1 s".
    QTimer::singleShot(1150, this, [&] { statusDuringWait = window.statusBar()->currentMessage(); });

    TRequester req;
    QStringList answer;
    // This call blocks, and both timers above fire inside it.
    req.DoRequest(QStringLiteral("CMD"), service.BaseUrl() + "/", {}, answer);

    QCOMPARE(answer, QStringList{"ok"});
    QVERIFY(cursorDuringWait);
    QVERIFY(counter->paints > paintsBefore);  // repainted while waiting
    QCOMPARE(clicks, 0);
    // close() was called at 300 ms, so the window still being visible shows that the close request
    // was refused.
    QVERIFY(window.isVisible());
    QCOMPARE(statusDuringWait, QStringLiteral("Odotetaan palvelimen vastausta… 1 s"));
    // Once the answer is in, the status text is cleared and the override cursor is removed.
    QCOMPARE(window.statusBar()->currentMessage(), QString());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Input works again once the answer is in.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
  }

  // While the answer is awaited, the "Peruuta" beside the waiting time or Escape cancels the
  // request: it fails as a transport failure with its own text, logged, with nothing kept.
  void cancelWhileWaiting_data() {
    // escape chooses between pressing Escape on the window and clicking the status-bar cancel
    // button.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Peruuta") << false;
    QTest::newRow("Escape") << true;
  }
  void cancelWhileWaiting() {
    QFETCH(bool, escape);
    TScriptedService service;
    service.UseAsServiceHosts();
    TScriptedAnswer slow;
    slow.Body = "ok";
    // The answer is held for 4000 ms, far past the cancel at 1300 ms. If cancelling failed, the
    // request would finish normally and reach the QFAIL.
    slow.DelayMs = 4000;
    service.Answer(QStringLiteral("CMD"), slow);
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto& app = *static_cast<TTallimoApplication*>(QCoreApplication::instance());
    app.RequestWaiter().SetStatusBar(window.statusBar());
    // The cancel button is looked up by object name in the status bar given to SetStatusBar. It
    // stays hidden until a request is waiting.
    auto* cancel = window.statusBar()->findChild<QPushButton*>(QStringLiteral("StBarCancel"));
    QVERIFY(cancel);
    QVERIFY(cancel->isHidden());

    bool shownWhileWaiting = false;
    QTimer::singleShot(1300, this, [&] {
      shownWhileWaiting = cancel->isVisible();
      if (escape) {
        // Escape goes to the window, not to the button, so the waiter must act on this key even
        // though it blocks other input.
        QTest::keyClick(&window, Qt::Key_Escape);
      } else {
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
    });
    const QString file = QDir::temp().filePath(QStringLiteral("tallimo-cancelled.pdf"));
    // The file is removed first, so that the existence check after the cancel reflects only this
    // run.
    QFile::remove(file);
    try {
      TRequester().DoFileRequest(QStringLiteral("CMD"), service.BaseUrl() + "/", file, {});
      QFAIL("the request was not cancelled");
    } catch (const ERequestCancelled& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Pyyntö peruutettiin."));
    }
    QVERIFY(shownWhileWaiting);
    QVERIFY(cancel->isHidden());
    // A cancelled file request leaves no file at its target path.
    QVERIFY(!QFile::exists(file));
    QVERIFY(window.isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QFile log(LogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is decoded as Windows-1252, and its last line must be the cancel text.
    QVERIFY(FromWindows1252(log.readAll()).trimmed().endsWith(QStringLiteral("Pyyntö peruutettiin.")));
  }
};

TALLIMO_GUI_TEST_MAIN(TestRequestWaiter)
#include "test_request_waiter.moc"
