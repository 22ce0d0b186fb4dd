/*
 * Maps the cursor service onto the application's override-cursor stack: each wait pushes one
 * entry, Pop removes one, ResetDefault empties it.
 */
#include "platform/qt_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tallimo {

void TQtCursor::PushWait() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void TQtCursor::Pop() {
  if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void TQtCursor::ResetDefault() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace tallimo
