// The binary form of dataset packets (little-endian throughout).
#include <cmath>
#include <cstring>
#include <limits>

#include "service/code_page.h"
#include "service/datapacket.h"
#include "service/datapacket_binary_format.h"
#include "service/datapacket_support.h"
#include "service/datapacket_values.h"

namespace tallimo {
namespace {

using namespace binary_form;

// A parameter's value, as far as the reader has use for it.
struct TParam {
  QByteArray Name;
  // Meaningful only when IsInteger is set. ReadParam sets it for signed or unsigned integer
  // parameters of 1 to 8 bytes; for an array parameter the last item wins.
  qint64 Integer = 0;
  bool IsInteger = false;
  QByteArray Text;  // 8-bit text, trailing NUL removed
};

// Reads the packet front to back with the single cursor pos_: header, field descriptors, dataset
// parameters, then rows. Each field's type word is kept in typeWords_, at the field's index, so
// ReadValue can decode that column's bytes.
class TBinaryPacketReader {
 public:
  explicit TBinaryPacketReader(QByteArrayView data)
      : p_(reinterpret_cast<const uchar*>(data.data())), n_(std::size_t(data.size())) {}

  TDataTable Read();

 private:
  [[noreturn]] void Truncated() const {
    throw EDataPacketError(
        QStringLiteral("The binary packet is truncated (at byte %1 of %2).").arg(pos_).arg(n_));
  }
  void Need(std::size_t bytes) const {
    // Compared as n_ - pos_ rather than pos_ + bytes, so a huge length taken from the packet
    // cannot overflow. pos_ only moves after a passed check, or to a header size checked against
    // n_, so the subtraction cannot wrap.
    if (bytes > n_ - pos_) Truncated();
  }
  // Little-endian, `size` at most 8: with size 2, the bytes 34 12 give 0x1234.
  quint64 Unsigned(std::size_t size) {
    Need(size);
    quint64 v = 0;
    for (std::size_t i = 0; i < size; ++i) v |= quint64(p_[pos_ + i]) << (8 * i);
    pos_ += size;
    return v;
  }
  const uchar* Take(std::size_t size) {
    Need(size);
    const uchar* at = p_ + pos_;
    pos_ += size;
    return at;
  }
  double Double() {
    const quint64 bits = Unsigned(8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

  TParam ReadParam();
  void ReadField();
  void ReadRow(qsizetype number);
  void ReadValue(int field, bool keep, qsizetype row);
  void StoreText(TDataColumn& column, const uchar* bytes, std::size_t size, bool wide, bool keep);

  const uchar* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
  TDataTable table_;
  std::vector<quint32> typeWords_;
  const std::array<char16_t, 256>& ansi_ = Windows1252Units();
};

TParam TBinaryPacketReader::ReadParam() {
  TParam param;
  // A parameter is a one-byte name length, the name, a type word, an item count if it is an array,
  // then the items.
  const std::size_t nameLength = Unsigned(1);
  param.Name = QByteArray(reinterpret_cast<const char*>(Take(nameLength)), qsizetype(nameLength));
  const auto type = quint32(Unsigned(4));
  if (type & (kEmbeddedFlag | kPseudoFlag))
    throw EDataPacketError(
        QStringLiteral("The parameter '%1' has an unsupported type.").arg(QString::fromLatin1(param.Name)));
  const std::size_t size = type & kSizeMask;
  const int code = TypeCode(type);
  const bool varying = type & kVaryingFlag;
  const std::size_t count = (type & kArrayFlag) ? std::size_t(Unsigned(4)) : 1;
  // A varying item starts with a length of 1, 2 or 4 bytes; no other width can be read.
  if (varying && size != 1 && size != 2 && size != 4)
    throw EDataPacketError(QStringLiteral("A parameter has an invalid length prefix."));
  // Returns before the loop, so a large array count of zero-byte items costs no time.
  if (!varying && size == 0) return param;  // items without bytes, however many
  for (std::size_t i = 0; i < count; ++i) {
    if (varying) {
      const std::size_t length = std::size_t(Unsigned(size));
      const uchar* data = Take(length);
      if (code == kText) {
        param.Text = QByteArray(reinterpret_cast<const char*>(data), qsizetype(length));
        if (param.Text.endsWith('\0')) param.Text.chop(1);
      }
    } else if ((code == kSignedInteger || code == kUnsignedInteger) && size >= 1 && size <= 8) {
      const quint64 raw = Unsigned(size);
      const int shift = int(64 - 8 * size);
      // Sign extension: a 2-byte signed 0xFFFE gives shift 48; the raw value shifted up is
      // negative, and shifting back gives -2. As unsigned it stays 65534.
      param.Integer = code == kSignedInteger ? qint64(raw << shift) >> shift : qint64(raw);
      param.IsInteger = true;
    } else {
      // Items of other types are read past by their size and not kept.
      Take(size);
    }
  }
  return param;
}

void TBinaryPacketReader::ReadField() {
  const std::size_t nameLength = Unsigned(1);
  const uchar* nameBytes = Take(nameLength);
  TFieldDef f;
  f.Name = FromWindows1252(QByteArrayView(nameBytes, qsizetype(nameLength)));
  const auto type = quint32(Unsigned(4));
  // Only the low four flag bits are kept.
  f.Flags = quint16(Unsigned(2)) & 0x0F;
  const std::size_t paramCount = Unsigned(2);
  int width = -1;
  QByteArray subType;
  for (std::size_t i = 0; i < paramCount; ++i) {
    const TParam param = ReadParam();
    if (param.Name == "WIDTH" && param.IsInteger)
      width = int(std::clamp<qint64>(param.Integer, 0, std::numeric_limits<int>::max() - 1));
    if (param.Name == "SUBTYPE") subType = param.Text;
    // Overrides the descriptor name, which the writer cuts to 31 bytes when it also sends the full
    // name here.
    if (param.Name == "FIELDNAME" && !param.Text.isEmpty()) f.Name = FromWindows1252(param.Text);
  }
  if (f.Name.isEmpty()) throw EDataPacketError(QStringLiteral("A field of the packet has no name."));

  const int code = TypeCode(type);
  const std::size_t size = type & kSizeMask;
  const bool varying = type & kVaryingFlag;
  auto unsupported = [&](const QString& what) { ThrowUnsupportedType(f.Name, what); };
  if (type & kArrayFlag) unsupported(QStringLiteral("array"));
  if (type & kEmbeddedFlag) unsupported(QStringLiteral("nested table"));
  if (type & kPseudoFlag) unsupported(QStringLiteral("pseudo field"));
  // Accepts only a fixed, non-varying size from the list: a date field with size 8, or any varying
  // date, throws.
  auto sizeMustBe = [&](std::initializer_list<std::size_t> sizes) {
    for (std::size_t s : sizes) {
      if (size == s && !varying) return;
    }
    throw EDataPacketError(QStringLiteral("The field '%1' has an invalid size %2 for its type code %3.")
                               .arg(f.Name)
                               .arg(size)
                               .arg(code));
  };
  static constexpr TFieldType kSigned[] = {TFieldType::Int8, TFieldType::Int16, TFieldType::Int32,
                                           TFieldType::Int64};
  static constexpr TFieldType kUnsigned[] = {TFieldType::UInt8, TFieldType::UInt16, TFieldType::UInt32,
                                             TFieldType::UInt64};
  // Sizes other than 1, 2 and 4 map to index 3; that index is used only after sizeMustBe has
  // accepted size 8.
  const int sizeIndex = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
  switch (code) {
    case kSignedInteger:
    case kUnsignedInteger:
      sizeMustBe({1, 2, 4, 8});
      f.Type = code == kSignedInteger ? kSigned[sizeIndex] : kUnsigned[sizeIndex];
      break;
    case kBoolean:
      sizeMustBe({1, 2, 4});
      f.Type = TFieldType::Boolean;
      break;
    case kFloat:
    case kSingle:
      sizeMustBe({4, 8});
      // A 4-byte float is Single whatever its subtype; an 8-byte one is Currency when its subtype
      // is "Money" in any case, and Float otherwise.
      f.Type = size == 4                                            ? TFieldType::Single
               : subType.compare("Money", Qt::CaseInsensitive) == 0 ? TFieldType::Currency
                                                                    : TFieldType::Float;
      break;
    case kDate:
      sizeMustBe({4});
      f.Type = TFieldType::Date;
      break;
    case kTime:
      sizeMustBe({4});
      f.Type = TFieldType::Time;
      break;
    case kTimeStamp:
      sizeMustBe({8});
      f.Type = TFieldType::DateTime;
      break;
    case kText:
    case kWideText:
      // For a fixed text, size is its byte width; for a varying text, it is the width of the
      // length prefix.
      if (size == 0 || (varying && size != 1 && size != 2 && size != 4))
        throw EDataPacketError(QStringLiteral("The field '%1' has an invalid text size.").arg(f.Name));
      f.Type = code == kText ? TFieldType::String : TFieldType::WideString;
      // With no WIDTH parameter, a fixed text takes its byte size as its width.
      if (width < 0 && !varying) width = int(size);
      // Wide widths count bytes and round up to characters: WIDTH 41 gives (41 + 1) / 2 = 21.
      if (width > 0) f.Size = code == kWideText ? (width + 1) / 2 : width;
      f.SubType = QString::fromLatin1(subType);
      break;
    case kBlob:
      if (!varying || (size != 1 && size != 2 && size != 4))
        throw EDataPacketError(QStringLiteral("The field '%1' has an invalid blob size.").arg(f.Name));
      // Text and WideText subtypes become memo types and the subtype is not kept; any other
      // subtype stays on the blob.
      if (subType.compare("Text", Qt::CaseInsensitive) == 0) {
        f.Type = TFieldType::Memo;
      } else if (subType.compare("WideText", Qt::CaseInsensitive) == 0) {
        f.Type = TFieldType::WideMemo;
      } else {
        f.Type = TFieldType::Blob;
        f.SubType = QString::fromLatin1(subType);
      }
      break;
    default:
      unsupported(TypeCodeName(code));
  }
  // typeWords_ and the table's fields grow together, so index f in one matches field f in the
  // other.
  typeWords_.push_back(type);
  table_.AddField(std::move(f));
}

// A row that is not kept stores nothing; the caller has already consumed its bytes. Wide texts are
// little-endian byte pairs. 8-bit bytes go through the Windows-1252 table. Room for the characters
// is taken with TextSpace and filled, then CommitText is given the count.
void TBinaryPacketReader::StoreText(TDataColumn& column, const uchar* bytes, std::size_t size, bool wide,
                                    bool keep) {
  if (!keep) return;
  if (wide) {
    // Checked only for rows that are kept; an odd length in a row read past goes unnoticed.
    if (size % 2 != 0)
      throw EDataPacketError(QStringLiteral("A wide text value has an odd number of bytes."));
    char16_t* out = column.TextSpace(qsizetype(size / 2));
    for (std::size_t i = 0; i < size / 2; ++i) out[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    column.CommitText(qsizetype(size / 2));
  } else {
    char16_t* out = column.TextSpace(qsizetype(size));
    for (std::size_t i = 0; i < size; ++i) out[i] = ansi_[bytes[i]];
    column.CommitText(qsizetype(size));
  }
}

// Always consumes the value's bytes, so the cursor stays on the next value even when keep is
// false; only kept rows append to the column. `row` is the one-based row number used in messages.
void TBinaryPacketReader::ReadValue(int field, bool keep, qsizetype row) {
  const TFieldDef& f = table_.Fields()[field];
  TDataColumn& column = table_.Column(field);
  const quint32 type = typeWords_[std::size_t(field)];
  const std::size_t size = type & kSizeMask;
  auto bad = [&](const QString& shown) { ThrowBadValue(row, f, shown); };
  switch (f.Type) {
    case TFieldType::Int8:
    case TFieldType::Int16:
    case TFieldType::Int32:
    case TFieldType::Int64: {
      const int shift = int(64 - 8 * size);
      const qint64 v = qint64(Unsigned(size) << shift) >> shift;
      if (keep) column.AppendInt(v);
      return;
    }
    case TFieldType::UInt8:
    case TFieldType::UInt16:
    case TFieldType::UInt32:
    case TFieldType::UInt64: {
      const quint64 v = Unsigned(size);
      if (keep) column.AppendInt(qint64(v));
      return;
    }
    case TFieldType::Boolean: {
      const quint64 v = Unsigned(size);
      // Any nonzero value is stored as 1.
      if (keep) column.AppendInt(v != 0 ? 1 : 0);
      return;
    }
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::Single: {
      double d = 0;
      if (size == 4) {
        const auto bits = quint32(Unsigned(4));
        float x;
        std::memcpy(&x, &bits, sizeof x);
        d = x;
      } else {
        d = Double();
      }
      // NaN and infinities are refused, in any case where the value is read.
      if (!std::isfinite(d)) bad(QString::number(d));
      if (keep) column.AppendFloat(d);
      return;
    }
    case TFieldType::Date: {
      const auto days = qint32(quint32(Unsigned(4)));
      if (days < 1 || days > kLastDay) bad(QString::number(days));
      // Stored in milliseconds, like the other date types: day 3 is stored as 3 * kMsPerDay.
      if (keep) column.AppendInt(days * kMsPerDay);
      return;
    }
    case TFieldType::Time: {
      const auto ms = qint32(quint32(Unsigned(4)));
      if (ms < 0 || ms >= kMsPerDay) bad(QString::number(ms));
      if (keep) column.AppendInt(ms);
      return;
    }
    case TFieldType::DateTime: {
      const double d = Double();
      const double ms = std::round(d);
      // The rounded milliseconds must fall in day 1 to day kLastDay, matching the Date range; a
      // value of 0.4 rounds to 0 and is refused.
      if (!std::isfinite(d) || ms < double(kMsPerDay) || ms >= double((kLastDay + 1) * kMsPerDay))
        bad(QString::number(d, 'g', 17));
      if (keep) column.AppendInt(qint64(ms));
      return;
    }
    case TFieldType::String:
    case TFieldType::WideString: {
      const bool wide = f.Type == TFieldType::WideString;
      if (type & kVaryingFlag) {
        const std::size_t length = Unsigned(size);
        StoreText(column, Take(length), length, wide, keep);
      } else {
        // A fixed-size text ends at its first NUL.
        const uchar* bytes = Take(size);
        std::size_t length = 0;
        if (wide) {
          while (length + 1 < size && (bytes[length] | bytes[length + 1])) length += 2;
        } else {
          while (length < size && bytes[length]) ++length;
        }
        StoreText(column, bytes, length, wide, keep);
      }
      return;
    }
    case TFieldType::Memo:
    case TFieldType::WideMemo:
    case TFieldType::Blob: {
      const quint64 length = Unsigned(size);
      // Only a 4-byte length can carry this marker.
      if (size == 4 && (length & 0x80000000u)) {  // not fetched: no data follows
        if (keep) column.AppendNull();
        return;
      }
      const uchar* bytes = Take(std::size_t(length));
      if (f.Type == TFieldType::Blob) {
        // An empty blob is NULL, as "" is in the XML form: the same table from either form.
        if (keep && length == 0)
          column.AppendNull();
        else if (keep)
          column.AppendBytes(QByteArrayView(bytes, qsizetype(length)));
      } else {
        StoreText(column, bytes, std::size_t(length), f.Type == TFieldType::WideMemo, keep);
      }
      return;
    }
    default:
      bad(QString());
  }
}

void TBinaryPacketReader::ReadRow(qsizetype number) {
  // A row is its state byte, then two flag bits per field, four fields per byte, lowest bits
  // first. Five fields take two bytes, and the fifth field uses bits 0-1 of the second byte.
  const auto state = quint8(Unsigned(1));
  const int n = table_.FieldCount();
  const uchar* flags = Take(std::size_t(n + 3) / 4);
  // Original and deleted rows of a change log are read past, not kept.
  const bool keep = !(state & (0x01 | 0x02 | 0x20));
  for (int f = 0; f < n; ++f) {
    const int bits = (flags[f / 4] >> (2 * (f % 4))) & 0x3;
    if (bits != 0) {  // NULL, or unchanged in a delta: no value bytes
      if (keep) table_.Column(f).AppendNull();
      continue;
    }
    ReadValue(f, keep, number);
  }
  // The state byte goes with the row into the table.
  if (keep) table_.FinishRow(state);
}

TDataTable TBinaryPacketReader::Read() {
  if (Unsigned(4) != kSignature)
    throw EDataPacketError(QStringLiteral("The packet does not start with the binary signature."));
  // Only major versions 1 to 3 are read; the writer emits 1 or 2.
  const quint64 major = Unsigned(2);
  Unsigned(2);  // minor version
  if (major < 1 || major > 3)
    throw EDataPacketError(
        QStringLiteral("The binary packet has version %1, which is not supported.").arg(major));
  const std::size_t headerSize = Unsigned(4);
  const std::size_t fieldCount = Unsigned(2);
  const quint64 rowCount = Unsigned(4);
  const quint64 properties = Unsigned(4);
  Unsigned(2);  // first-row offset: the reader walks the metadata instead
  // A header longer than 24 bytes is allowed: pos_ jumps to its declared end and the extra bytes
  // are skipped.
  if (headerSize < kHeaderSize || headerSize > n_)
    throw EDataPacketError(QStringLiteral("The binary packet has an invalid header size."));
  // Bit 0 of the properties word must be set; without field descriptors, no row could be decoded.
  if (!(properties & 1))
    throw EDataPacketError(QStringLiteral("The binary packet carries no field definitions."));
  pos_ = headerSize;
  for (std::size_t i = 0; i < fieldCount; ++i) ReadField();
  const std::size_t datasetParams = Unsigned(2);
  // Dataset parameters are read only to move past them.
  for (std::size_t i = 0; i < datasetParams; ++i) ReadParam();
  // Runs after all descriptors, so that a FIELDNAME parameter has already replaced a cut-off name.
  CheckFieldNamesUnique(table_);
  const std::size_t rowsStart = pos_;
  for (quint64 r = 0; r < rowCount; ++r) {
    // After 512 rows the average bytes per row estimate what is left. The reserve is the smaller
    // of the rows still declared and the rows the remaining bytes could hold. If 512 rows took 51
    // 200 bytes, that is 100 bytes per row; with 1 000 000 bytes left and a million rows declared,
    // 10 000 rows are reserved. A large declared count alone therefore cannot force a huge
    // allocation.
    if (r == 512 && pos_ > rowsStart) {
      const double perRow = double(pos_ - rowsStart) / 512.0;
      ReserveEstimate(table_, qsizetype(std::min(double(rowCount - r), double(n_ - pos_) / perRow)), n_);
    }
    ReadRow(qsizetype(r + 1));
  }
  table_.Squeeze();
  return std::move(table_);
}

}  // namespace

bool IsBinaryDataPacket(QByteArrayView packet) {
  // The same four bytes as kSignature, written little-endian.
  return packet.size() >= 4 && packet.first(4) == QByteArrayView("\x96\x19\xE0\xBD", 4);
}

TDataTable ReadBinaryDataPacket(QByteArrayView packet) {
  return TBinaryPacketReader(packet).Read();
}

TDataTable ReadDataPacket(QByteArrayView packet) {
  if (IsBinaryDataPacket(packet)) return ReadBinaryDataPacket(packet);
  qsizetype i = 0;
  // A UTF-8 or UTF-16 byte-order mark sends the packet straight to the XML reader, without looking
  // further.
  if (packet.startsWith("\xEF\xBB\xBF") || packet.startsWith("\xFF\xFE") || packet.startsWith("\xFE\xFF"))
    return ReadXmlDataPacket(packet);
  while (i < packet.size() &&
         (packet[i] == ' ' || packet[i] == '\t' || packet[i] == '\r' || packet[i] == '\n'))
    ++i;
  if (i < packet.size() && packet[i] == '<') return ReadXmlDataPacket(packet);
  // The message shows up to 20 leading bytes as Latin-1, with every non-printing character as '.':
  // an answer starting "HTTP/1.1 500\r\n" shows as "HTTP/1.1 500..".
  QString start = QString::fromLatin1(packet.first(std::min<qsizetype>(packet.size(), 20)));
  for (QChar& c : start) {
    if (!c.isPrint()) c = u'.';
  }
  throw EDataPacketError(QStringLiteral("The answer is not a data packet (it begins \"%1\").").arg(start));
}

}  // namespace tallimo
