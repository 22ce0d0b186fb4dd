#pragma once

#include "platform/desktop.h"

namespace tallimo {

// The desktop of the running program: the user's default programs, the clipboard, QFileDialog.
class TQtDesktop : public TDesktopService {
 public:
  bool OpenUrl(const QUrl& url) override;
  void SetClipboardText(const QString& text) override;
  QString SaveFileName(const QString& caption, const QString& suggestedPath, const QString& filters,
                       const QString& defaultSuffix) override;
};

}  // namespace tallimo
