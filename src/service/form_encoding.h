#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tallimo {

// HTML form encoding of a parameter list: each "name=value" line becomes encoded name, "=",
// encoded value; a line without "=" is encoded whole; lines are joined by "&".
// Blank -> "+"; A-Z a-z 0-9 * - . _ stay; everything else -> %XX per UTF-8 byte.
QByteArray FormEncode(const QStringList& lines);

// The URI parameter encoding used on whole lines: only * < > # % { } | \ ^ [ ] " ` and
// characters of code <= 32 or >= 128 are written as %XX per UTF-8 byte; "=" and "&" stay.
QString UriParamEncode(const QString& text);

// A parameter value percent-encoded on its own: only A-Z a-z 0-9 - . _ ~ stay, every other byte
// of the UTF-8 form becomes %XX. Nothing the user types can split a line or add a parameter.
QString PercentEncode(const QString& value);

}  // namespace tallimo
