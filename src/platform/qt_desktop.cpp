/*
 * Carries out the desktop service with Qt: links open in the user's default program, text goes to
 * the system clipboard, and a save path comes from a modal file dialog over the active window.
 */
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>

namespace tallimo {

bool TQtDesktop::OpenUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

void TQtDesktop::SetClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString TQtDesktop::SaveFileName(const QString& caption, const QString& suggestedPath, const QString& filters,
                                 const QString& defaultSuffix) {
  QFileDialog dialog(QApplication::activeWindow(), caption, suggestedPath, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  // A cancelled dialog, or one with no file chosen, gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace tallimo
