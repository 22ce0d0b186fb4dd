#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "service/datapacket_table.h"

namespace tallimo {

// Dataset packets: the tables the service sends, in the XML form or the binary form of the
// client-dataset engine. Every function throws EDataPacketError with a plain message when the
// packet cannot be read or the table cannot be written; nothing else escapes.

enum class TPacketForm { Xml, Binary };

// The XML form comes in two variants: the engine's default with Windows-1252 bytes and no
// encoding declared, and the UTF-8 variant that declares it. Wide texts are written as
// character references in both.
enum class TXmlEncoding { Windows1252, Utf8 };

// True when the bytes start with the binary form's signature 96 19 E0 BD.
bool IsBinaryDataPacket(QByteArrayView packet);

// Reads either form, chosen by content: the binary signature, or "<" (after an optional
// byte-order mark and white space) for the XML form.
TDataTable ReadDataPacket(QByteArrayView packet);
TDataTable ReadXmlDataPacket(QByteArrayView packet);
TDataTable ReadBinaryDataPacket(QByteArrayView packet);

// XML 1.0 cannot carry every character a table may hold, not even as a reference: NUL and the
// other control characters but tab, line feed and carriage return, half of a surrogate pair
// alone, U+FFFE and U+FFFF. A table with one in a value, a field name or a subtype has no XML
// form: WriteXmlDataPacket throws this before it returns any bytes. what() names the field and
// the row; UserMessage() is what the console shows.
class EXmlCharacterError : public EDataPacketError {
 public:
  using EDataPacketError::EDataPacketError;
  static QString UserMessage() {
    return QStringLiteral(
        "Taulukkoa ei voi tallentaa XML-muodossa: se sisältää merkkejä, joita XML ei salli.");
  }
};

QByteArray WriteDataPacket(const TDataTable& table, TPacketForm form);
QByteArray WriteXmlDataPacket(const TDataTable& table, TXmlEncoding encoding = TXmlEncoding::Windows1252);
// The binary form has no encoding for fixed decimals (fixed, fixedFMT): such a table is refused.
// SQLdateTime fields are written as plain date-time fields. 8-bit texts and field names are
// Windows-1252 bytes, subtypes Latin-1: a table with a character outside them is refused.
QByteArray WriteBinaryDataPacket(const TDataTable& table);

}  // namespace tallimo
