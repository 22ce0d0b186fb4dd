#pragma once

#include <QString>

namespace tallimo::demo {

// The service's own text forms, read and written by the demo with its own code, so that the
// console's encoders are checked against an independent reading rather than mirrored.

// Text of single bytes (Latin-1) in the service's Base64 form, and back.
QString ToService64(const QString& text);
QString FromService64(const QString& text);

// RC4 with the console's fixed key over single bytes; the same call enciphers and deciphers.
QString FixedKeyRc4(const QString& text);

}  // namespace tallimo::demo
