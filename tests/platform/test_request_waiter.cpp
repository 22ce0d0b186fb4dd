// What the console does while a request runs: it keeps painting, counts the seconds in the
// status bar, and lets no input, close request or activation through until the answer is in.
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "platform/request_waiter.h"
#include "platform/tallimo_application.h"
#include "service/requester.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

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
  void windowStaysAliveButDeaf() {
    TScriptedService service;
    service.UseAsServiceHosts();
    TScriptedAnswer slow;
    slow.Body = "ok";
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
    auto& app = *static_cast<TTallimoApplication*>(QCoreApplication::instance());
    app.RequestWaiter().SetStatusBar(window.statusBar());

    QString statusDuringWait;
    bool cursorDuringWait = false;
    int paintsBefore = 0;
    QTimer::singleShot(300, this, [&] {
      paintsBefore = counter->paints;
      cursorDuringWait = QGuiApplication::overrideCursor() != nullptr;
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::keyClick(button, Qt::Key_Space);
      window.close();
      counter->update();
    });
    QTimer::singleShot(1150, this, [&] { statusDuringWait = window.statusBar()->currentMessage(); });

    TRequester req;
    QStringList answer;
    req.DoRequest(QStringLiteral("CMD"), service.BaseUrl() + "/", {}, answer);

    QCOMPARE(answer, QStringList{"ok"});
    QVERIFY(cursorDuringWait);
    QVERIFY(counter->paints > paintsBefore);  // repainted while waiting
    QCOMPARE(clicks, 0);
    QVERIFY(window.isVisible());
    QCOMPARE(statusDuringWait, QStringLiteral("Odotetaan palvelimen vastausta… 1 s"));
    QCOMPARE(window.statusBar()->currentMessage(), QString());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Input works again once the answer is in.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
  }
};

TALLIMO_GUI_TEST_MAIN(TestRequestWaiter)
#include "test_request_waiter.moc"
