#pragma once

#include <QString>
#include <QUrl>

namespace tallimo {

// What the console asks of the desktop: open a URL in the user's program for it, the clipboard,
// and the save-file dialog. Tests install a double that records the calls.
class TDesktopService {
 public:
  virtual ~TDesktopService() = default;
  virtual bool OpenUrl(const QUrl& url) = 0;
  virtual void SetClipboardText(const QString& text) = 0;
  // The chosen file name; empty when the user cancels. `filters` in Qt's form ("XML file (*.xml);;
  // Text (*.txt)"), the first selected; `defaultSuffix` is added to a name typed without one.
  virtual QString SaveFileName(const QString& caption, const QString& suggestedPath, const QString& filters,
                               const QString& defaultSuffix) = 0;
};

void SetDesktopService(TDesktopService* service);
TDesktopService* DesktopService();

}  // namespace tallimo
