#pragma once

#include <QString>

namespace tallimo::binary_form {

// Constants of the binary packet form, shared by its reader and writer.

inline constexpr quint32 kSignature = 0xBDE01996;  // bytes 96 19 E0 BD
inline constexpr std::size_t kHeaderSize = 24;

// Type word: size in bits 0-15, type code in bits 16-21, then flags.
inline constexpr quint32 kSizeMask = 0xFFFF;
inline constexpr quint32 kVaryingFlag = 0x00400000;  // a length prefix of `size` bytes precedes the value
inline constexpr quint32 kArrayFlag = 0x00800000;
inline constexpr quint32 kPseudoFlag = 0x01000000;
inline constexpr quint32 kEmbeddedFlag = 0x04000000;

enum : int {
  kSignedInteger = 1,
  kUnsignedInteger = 2,
  kBoolean = 3,
  kFloat = 4,
  kBcd = 5,
  kDate = 6,
  kTime = 7,
  kTimeStamp = 8,
  kText = 9,
  kWideText = 10,
  kBlob = 11,
  kSingle = 27,
};

inline int TypeCode(quint32 typeWord) {
  return int((typeWord >> 16) & 0x3F);
}
inline constexpr quint32 TypeWord(int code, quint32 size, quint32 flags = 0) {
  return (quint32(code) << 16) | size | flags;
}

// The name of a type code for messages, e.g. "BCD (type code 5)".
inline QString TypeCodeName(int code) {
  const char* name = nullptr;
  switch (code) {
    case 5:
      name = "BCD";
      break;
    case 12:
      name = "ADT";
      break;
    case 13:
      name = "array";
      break;
    case 14:
      name = "nested table";
      break;
    case 16:
      name = "big decimal";
      break;
    case 17:
      name = "SQL timestamp";
      break;
    case 18:
      name = "FMT BCD";
      break;
    case 36:
      name = "timestamp with offset";
      break;
    default:
      name = "unknown";
      break;
  }
  return QStringLiteral("%1 (type code %2)").arg(QLatin1StringView(name)).arg(code);
}

}  // namespace tallimo::binary_form
