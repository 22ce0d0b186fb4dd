/*
 * Replaces the console's desktop service while the object lives: the constructor installs it and
 * remembers the one before, and the destructor puts that back. Opened URLs, clipboard text and
 * save-dialog calls are kept in public fields, and the save dialog returns SaveAnswer.
 */
#pragma once

#include <QList>
#include <QUrl>

#include "platform/desktop.h"

namespace tallimo::test {

// Records what the console asks of the desktop while it lives.
class TDesktopDouble : public TDesktopService {
 public:
  TDesktopDouble() : previous_(DesktopService()) { SetDesktopService(this); }
  // Reinstalls what was current at construction, so overlapping doubles must end in reverse order
  // of creation.
  ~TDesktopDouble() override { SetDesktopService(previous_); }
  TDesktopDouble(const TDesktopDouble&) = delete;
  TDesktopDouble& operator=(const TDesktopDouble&) = delete;

  bool OpenUrl(const QUrl& url) override {
    OpenedUrls.append(url);
    return true;
  }
  void SetClipboardText(const QString& text) override { Clipboard = text; }
  QString SaveFileName(const QString& caption, const QString& suggestedPath, const QString& filters,
                       const QString& defaultSuffix) override {
    SaveDialogs.append({caption, suggestedPath, filters, defaultSuffix});
    return SaveAnswer;
  }

  QList<QUrl> OpenedUrls;
  QString Clipboard;
  QString SaveAnswer;  // what the save dialog "chooses"
  struct TSaveDialog {
    QString Caption, SuggestedPath, Filters, DefaultSuffix;
  };
  QList<TSaveDialog> SaveDialogs;

 private:
  TDesktopService* previous_;
};

}  // namespace tallimo::test
