#include "platform/request_waiter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "service/wait_cursor.h"

namespace tallimo {
namespace {

bool IsBlockedWhileWaiting(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace {
int g_waiting = 0;  // requests and waits like them in progress
}  // namespace

bool RequestWaiting() {
  return g_waiting > 0;
}

QString TRequestWaiter::WaitingText(qint64 elapsedMs) {
  return QStringLiteral("Odotetaan palvelimen vastausta… %1 s").arg(elapsedMs / 1000);
}

void TRequestWaiter::RequestStarted(TCursorRule cursor) {
  ++g_waiting;
  if (cursor != TCursorRule::Unchanged && CursorService()) CursorService()->PushWait();
  shownSeconds_ = -1;
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void TRequestWaiter::RequestWaiting(qint64 elapsedMs) {
  // The time is shown once the wait is long enough to notice, and then every second.
  if (statusBar_ && elapsedMs >= 1000 && elapsedMs / 1000 != shownSeconds_) {
    shownSeconds_ = elapsedMs / 1000;
    statusBar_->showMessage(WaitingText(elapsedMs));
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void TRequestWaiter::RequestFinished(TCursorRule cursor) {
  if (g_waiting > 0) --g_waiting;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  if (statusBar_ && shownSeconds_ >= 0) statusBar_->clearMessage();
  if (!CursorService()) return;
  if (cursor == TCursorRule::RestoreSaved) CursorService()->Pop();
  if (cursor == TCursorRule::RestoreDefault) CursorService()->ResetDefault();
}

bool TRequestWaiter::eventFilter(QObject* watched, QEvent* event) {
  if ((watched->isWidgetType() || watched->isWindowType()) && IsBlockedWhileWaiting(event->type())) {
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void WaitAsForRequest(qint64 ms) {
  TRequestUi* requestUi = RequestUi();
  if (requestUi) requestUi->RequestStarted(TCursorRule::Unchanged);
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) {
    if (requestUi) requestUi->RequestWaiting(elapsed.elapsed());
    QThread::msleep(10);
  }
  if (requestUi) requestUi->RequestFinished(TCursorRule::Unchanged);
}

}  // namespace tallimo
