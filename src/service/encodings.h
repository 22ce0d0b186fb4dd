#pragma once

#include <QString>

namespace tallimo {

// Text forms the service uses for some parameters and answers. All are pure functions.
//
// Functions that treat characters as bytes take a character's code as its byte. A character above
// 255 has no byte of its own: it is written as its Windows-1252 byte (the euro sign as 0x80, the
// same byte the service would get from the code-page conversion), or as '?' when Windows-1252 has
// none. Results that are bytes come back as characters of codes 0 to 255.

// Base64 bit packing with the service's alphabet ("0-9A-Za-z+/"), no padding, no line breaks.
QString Encode64(const QString& text);
// Decodes until the first character outside the alphabet; leftover bits are dropped.
QString Decode64(const QString& text);

// RC4 with the console's fixed key. The same call enciphers and deciphers.
QString FixedKeyCipher(const QString& text);

// The note form: " 41 62" for "Ab" (a blank before each code, upper-case hex, at least 2 digits).
QString StringToHex(const QString& Data);
// Reads tokens between blanks; a token "00" or one with anything but 0-9/A-F is skipped, the
// rest give the character of their first two hex digits.
QString HexToString(const QString& Data);

// The entity form of group-settings parameters.
QString EntityEncode(const QString& text);
QString EntityDecode(const QString& text);
// EntityEncode followed by the URI parameter encoding.
QString EntityParam(const QString& text);

}  // namespace tallimo
