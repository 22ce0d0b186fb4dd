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

QString TQtDesktop::SaveFileName(const QString& caption, const QString& suggestedPath,
                                 const QString& filters) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedPath, filters);
}

}  // namespace tallimo
