// The general error handling: an exception escaping a handler is shown with its own text in the
// standard error dialog, and the program goes on.
#include <QTest>

#include "platform/general_error.h"
#include "service/transport_error.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

class TThrowingObject : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw ETransportError(QStringLiteral("HTTP/1.1 502 Bad Gateway"));
    return QObject::event(e);
  }
};

}  // namespace

class TestGeneralError : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Window captions are exactly the console's own: with a display name set, the toolkit would
  // append " — " and that name to every one of them.
  void noDisplayNameIsAppendedToCaptions() {
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  }

  void guardedHandlerReportsTheFailure() {
    TDialogRecorder dialogs;
    Guarded([] { throw ETransportError(QStringLiteral("Failed to connect to api.orvanta.fi port 443")); })();
    Guarded([] { throw 42; })();
    QCOMPARE(dialogs.Texts(),
             (QStringList{"Failed to connect to api.orvanta.fi port 443", "Tuntematon virhe."}));
    QCOMPARE(dialogs.Records[0].Kind, TDialogKind::Error);
  }

  void exceptionEscapingAnEventHandlerIsShown() {
    TDialogRecorder dialogs;
    TThrowingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(dialogs.Texts(), QStringList{"HTTP/1.1 502 Bad Gateway"});
    // And the next event is delivered as usual.
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&object, &other);
    QCOMPARE(dialogs.Records.size(), 2);
  }
};

TALLIMO_GUI_TEST_MAIN(TestGeneralError)
#include "test_general_error.moc"
