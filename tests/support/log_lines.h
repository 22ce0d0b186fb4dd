#pragma once

// The local log as a test reads it. Needs only QtCore.
#include <QFile>
#include <QStringList>

#include "service/local_log.h"

namespace tallimo::test {

// The texts of the log's lines, without their time stamps.
inline QStringList LogTexts() {
  QFile f(LogFilePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList texts;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QString text = QString::fromLatin1(line).trimmed();
    if (!text.isEmpty()) texts << text.mid(text.indexOf(QStringLiteral(" : ")) + 3);
  }
  return texts;
}

}  // namespace tallimo::test
