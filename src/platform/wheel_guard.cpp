/*
 * An application-wide filter that keeps the wheel from changing unfocused combo boxes, spin boxes
 * and sliders and hands the wheel to the parent widget instead.
 */
#include "platform/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace tallimo {
namespace {

bool ChangesValueOnWheel(const QObject* object) {
  return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
         qobject_cast<const QAbstractSlider*>(object);
}

}  // namespace

bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || !ChangesValueOnWheel(watched))
    return QObject::eventFilter(watched, event);
  auto* control = static_cast<QWidget*>(watched);
  // A focused control keeps its usual wheel behaviour.
  if (control->hasFocus()) return false;
  // The form around it scrolls instead, as if the control were not there.
  if (QWidget* parent = control->parentWidget()) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Only the position is mapped into the parent's coordinates; deltas, buttons and phase are
    // kept, so the parent scrolls by the same amount.
    QWheelEvent forwarded(parent->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                          wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                          wheel->phase(), wheel->inverted(), wheel->source());
    QApplication::sendEvent(parent, &forwarded);
  }
  // Swallowed even when the control has no parent.
  return true;
}

}  // namespace tallimo
