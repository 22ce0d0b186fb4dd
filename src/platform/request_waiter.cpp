/*
 * Keeps the console responsive while a request blocks. RequestStarted counts the wait, pushes the
 * wait cursor when asked and installs the waiter as an application-wide event filter. The caller's
 * loop then calls RequestWaiting repeatedly, which updates the waiting time each new second and
 * pumps events. RequestFinished undoes all of this. WaitAsForRequest runs the same cycle for a
 * plain timed pause.
 */
#include "platform/request_waiter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "service/http_transfer.h"
#include "service/wait_cursor.h"

namespace tallimo {
namespace {

// Input, shortcut, close and activation events, the ones that could start another handler; paint,
// timer and other events go on.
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
// A count rather than a flag: with two waits open at once, RequestWaiting stays true until both
// have finished.
int g_waiting = 0;  // requests and waits like them in progress
}  // namespace

bool RequestWaiting() {
  return g_waiting > 0;
}

TRequestWaiter* ActiveRequestWaiter() {
  return dynamic_cast<TRequestWaiter*>(RequestUi());
}

void TRequestWaiter::SetStatusBar(QStatusBar* bar) {
  statusBar_ = bar;
  if (!bar) return;
  statusCancel_ = new QPushButton(QStringLiteral("Peruuta"), bar);
  statusCancel_->setObjectName(QStringLiteral("StBarCancel"));
  statusCancel_->setFocusPolicy(Qt::NoFocus);
  statusCancel_->hide();
  bar->addPermanentWidget(statusCancel_);
  connect(statusCancel_, &QPushButton::clicked, this, [] { CancelRunningRequest(); });
  AddCancelButton(statusCancel_);
}

void TRequestWaiter::AddCancelButton(QAbstractButton* button) {
  cancelButtons_.append(button);
}

QString TRequestWaiter::WaitingText(qint64 elapsedMs) {
  return QStringLiteral("Odotetaan palvelimen vastausta… %1 s").arg(elapsedMs / 1000);
}

void TRequestWaiter::RequestStarted(TCursorRule cursor) {
  ++g_waiting;
  if (cursor != TCursorRule::Unchanged && CursorService()) CursorService()->PushWait();
  // -1 means no time shown yet in this wait, which RequestFinished checks before clearing the
  // text.
  shownSeconds_ = -1;
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void TRequestWaiter::RequestWaiting(qint64 elapsedMs) {
  // The time is shown once the wait is long enough to notice, and then every second.
  if (elapsedMs >= 1000 && elapsedMs / 1000 != shownSeconds_) {
    // For example 999 ms shows nothing, 1000 ms shows "1 s", 1500 ms changes nothing, 2000 ms
    // shows "2 s".
    shownSeconds_ = elapsedMs / 1000;
    if (statusBar_) statusBar_->showMessage(WaitingText(elapsedMs));
    if (statusCancel_) statusCancel_->show();
    emit WaitingTextChanged(WaitingText(elapsedMs));
  }
  // At most 10 ms of events per call, so the caller's loop soon checks its request again.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void TRequestWaiter::RequestFinished(TCursorRule cursor) {
  if (g_waiting > 0) --g_waiting;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  if (shownSeconds_ >= 0) {
    if (statusBar_) statusBar_->clearMessage();
    if (statusCancel_) statusCancel_->hide();
    emit WaitingTextChanged(QString());
  }
  if (!CursorService()) return;
  if (cursor == TCursorRule::RestoreSaved) CursorService()->Pop();
  if (cursor == TCursorRule::RestoreDefault) CursorService()->ResetDefault();
}

// A cancel button gets its clicks; Escape cancels the request and does nothing else.
bool TRequestWaiter::PassesWhileWaiting(QObject* watched, QEvent* event) const {
  const QEvent::Type type = event->type();
  // Only mouse presses, releases and moves can reach a cancel button; every other blocked event is
  // swallowed.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
    return false;
  }
  QWidget* target = qobject_cast<QWidget*>(watched);
  if (!target) {  // the window first: the widget under the pointer is the one that counts
    // A window is watched before its widgets, so the widget under the pointer is looked up by the
    // global position.
    target = QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  }
  for (const QPointer<QAbstractButton>& button : cancelButtons_) {
    if (button && target && button->isVisible() && button->isEnabled() &&
        (target == button || button->isAncestorOf(target))) {
      return true;
    }
  }
  return false;
}

bool TRequestWaiter::eventFilter(QObject* watched, QEvent* event) {
  if (!(watched->isWidgetType() || watched->isWindowType()) || !IsBlockedWhileWaiting(event->type())) {
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    CancelRunningRequest();
    // Consumed so that Escape does not also close a dialog or reach the focused widget.
    return true;
  }
  return !PassesWhileWaiting(watched, event);
}

void WaitAsForRequest(qint64 ms) {
  TRequestUi* requestUi = RequestUi();
  if (requestUi) requestUi->RequestStarted(TCursorRule::Unchanged);
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) {
    if (requestUi) requestUi->RequestWaiting(elapsed.elapsed());
    // Without a request UI the thread only sleeps and no events are processed; otherwise
    // RequestWaiting pumps them each round.
    QThread::msleep(10);
  }
  if (requestUi) requestUi->RequestFinished(TCursorRule::Unchanged);
}

}  // namespace tallimo
