#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tallimo {

// The service and the log use the Windows "ANSI" single-byte code page, Windows-1252.
// Characters that it cannot hold become '?'.

// The Windows-1252 byte of one character, or '?' when the code page has none.
char ToWindows1252Byte(char16_t ch);

QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(QByteArrayView bytes);

// The text as it survives a trip through the code page: what the service will store for it.
QString ThroughWindows1252(QStringView text);

}  // namespace tallimo
