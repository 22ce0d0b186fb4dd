// Writes the binary form (little-endian): header, field descriptors, no dataset parameters, rows.
#include <cstring>

#include "service/code_page.h"
#include "service/datapacket.h"
#include "service/datapacket_binary_format.h"

namespace tallimo {
namespace {

using namespace binary_form;

// The type word of the WIDTH parameter: a 4-byte signed integer.
constexpr quint32 kIntegerParam = TypeWord(kSignedInteger, 4);
// A text parameter with a 2-byte length prefix.
constexpr quint32 kTextParam = TypeWord(kText, 2, kVaryingFlag);
// A longer name is cut to this many bytes in the descriptor and also sent in full as a FIELDNAME
// parameter.
constexpr std::size_t kMaxNameBytes = 31;
// The largest length a 2-byte prefix can hold.
constexpr qsizetype kMaxTextBytes = 65535;

// Appends everything to `out`, little-endian; PutAt overwrites bytes that are already there, to
// fill in the header and a row's NULL flags afterwards.
class TWriter {
 public:
  QByteArray out;

  void Put(quint64 v, int size) {
    for (int i = 0; i < size; ++i) out.append(char((v >> (8 * i)) & 0xFF));
  }
  void PutAt(qsizetype at, quint64 v, int size) {
    for (int i = 0; i < size; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
  }
  void PutDouble(double d) {
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    Put(bits, 8);
  }
  void PutName(const QByteArray& name) {
    // One length byte: the descriptor names PutField passes are at most 31 bytes, and the
    // parameter names are short literals.
    Put(quint64(name.size()), 1);
    out.append(name);
  }
  void PutIntegerParam(const char* name, qint64 value) {
    PutName(name);
    Put(kIntegerParam, 4);
    Put(quint64(value), 4);
  }
  // Text parameters count a trailing NUL in their length.
  void PutTextParam(const char* name, const QByteArray& value) {
    PutName(name);
    Put(kTextParam, 4);
    // "Money" is written with length 6: the five letters and a NUL, which the reader chops off.
    Put(quint64(value.size() + 1), 2);
    out.append(value);
    out.append('\0');
  }
};

struct TFieldPlan {
  quint32 Type = 0;
  // 0 for fixed-size types.
  int Prefix = 0;  // length-prefix bytes of varying values
};

[[noreturn]] void Refuse(const TFieldDef& f, const QString& why) {
  throw EDataPacketError(
      QStringLiteral("The field '%1' cannot be written in the binary form: %2.").arg(f.Name, why));
}

// Whether every character has a Windows-1252 byte, so that the text reads back the same.
bool FitsWindows1252(QStringView text) {
  for (const QChar c : text) {
    // ToWindows1252Byte answers '?' both for a real '?' and for a character it cannot map, so only
    // the second kind fails the check.
    if (ToWindows1252Byte(c.unicode()) == '?' && c != u'?') return false;
  }
  return true;
}

// The longest value of a text field, in the bytes the binary form stores.
qsizetype LongestText(const TDataTable& table, int field, bool wide) {
  const TDataColumn& c = table.Column(field);
  qsizetype longest = 0;
  for (qsizetype r = 0; r < table.RowCount(); ++r) {
    if (!c.IsNull(r))
      longest = std::max(longest, wide ? 2 * c.Text(r).size() : ToWindows1252(c.Text(r)).size());
  }
  return longest;
}

// Decides each field's type word and prefix, and throws for anything the form cannot carry, before
// any bytes are written.
TFieldPlan Plan(const TDataTable& table, int field) {
  const TFieldDef& f = table.Fields()[field];
  if (!FitsWindows1252(f.Name)) Refuse(f, QStringLiteral("its name holds a character outside Windows-1252"));
  // Names and subtypes longer than a parameter's text can hold.
  if (f.Name.size() >= 0xFFFF || f.SubType.size() >= 0xFFFF)
    Refuse(f, QStringLiteral("its name or subtype is too long"));
  // Only these types write their own subtype; PutField gives the others a fixed subtype or none,
  // so their subtype characters are not checked.
  const bool ownSubType =
      f.Type == TFieldType::String || f.Type == TFieldType::WideString || f.Type == TFieldType::Blob;
  for (const QChar c : f.SubType) {
    if (ownSubType && c.unicode() > 0xFF)
      Refuse(f, QStringLiteral("its subtype holds a character outside Latin-1"));
  }
  static constexpr quint32 kSizes[] = {1, 2, 4, 8};
  switch (f.Type) {
    case TFieldType::Int8:
    case TFieldType::Int16:
    case TFieldType::Int32:
    case TFieldType::Int64:
      // kSizes is indexed by the type's distance from Int8 in TFieldType.
      return {TypeWord(kSignedInteger, kSizes[int(f.Type) - int(TFieldType::Int8)])};
    case TFieldType::UInt8:
    case TFieldType::UInt16:
    case TFieldType::UInt32:
    case TFieldType::UInt64:
      return {TypeWord(kUnsignedInteger, kSizes[int(f.Type) - int(TFieldType::UInt8)])};
    case TFieldType::Float:
    case TFieldType::Currency:
      return {TypeWord(kFloat, 8)};
    case TFieldType::Single:
      return {TypeWord(kSingle, 4)};
    case TFieldType::Fixed:
    case TFieldType::FixedFmt:
      // Refuse never returns, so this case does not fall through to Boolean.
      Refuse(f, QStringLiteral("fixed decimals have no binary encoding here"));
    case TFieldType::Boolean:
      // Booleans are written in 2 bytes; the reader accepts 1, 2 or 4.
      return {TypeWord(kBoolean, 2)};
    case TFieldType::Date:
      return {TypeWord(kDate, 4)};
    case TFieldType::Time:
      return {TypeWord(kTime, 4)};
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime:
      return {TypeWord(kTimeStamp, 8)};
    case TFieldType::String:
    case TFieldType::WideString: {
      const bool wide = f.Type == TFieldType::WideString;
      const qsizetype longest = LongestText(table, field, wide);
      if (longest > kMaxTextBytes) Refuse(f, QStringLiteral("a text is longer than 65 535 bytes"));
      const qsizetype width = wide ? 2 * qsizetype(f.Size) : f.Size;
      // The prefix is one byte only when the declared width in bytes is below 255 and no value is
      // longer than 255 bytes. A WideString of Size 100 has width 200, but one 130-character value
      // is 260 bytes, so it gets a prefix of 2.
      const int prefix = width < 255 && longest <= 255 ? 1 : 2;
      return {TypeWord(wide ? kWideText : kText, quint32(prefix), kVaryingFlag), prefix};
    }
    case TFieldType::Memo:
    case TFieldType::WideMemo:
    case TFieldType::Blob:
      // Memos and blobs always get a 4-byte length.
      return {TypeWord(kBlob, 4, kVaryingFlag), 4};
  }
  // Reached only for a type value that no case above names.
  Refuse(f, QStringLiteral("unknown type"));
}

void PutField(TWriter& w, const TFieldDef& f, const TFieldPlan& plan) {
  QByteArray name = ToWindows1252(f.Name);
  const bool longName = name.size() > qsizetype(kMaxNameBytes);
  QByteArray subType = f.SubType.toLatin1();
  // These subtypes are the ones the reader maps back to Currency, Memo and WideMemo, so those
  // types survive a round trip.
  if (f.Type == TFieldType::Currency) subType = "Money";
  if (f.Type == TFieldType::Memo) subType = "Text";
  if (f.Type == TFieldType::WideMemo) subType = "WideText";
  if (f.Type != TFieldType::String && f.Type != TFieldType::WideString && f.Type != TFieldType::Blob &&
      f.Type != TFieldType::Currency && f.Type != TFieldType::Memo && f.Type != TFieldType::WideMemo)
    subType.clear();
  const bool text = f.Type == TFieldType::String || f.Type == TFieldType::WideString;
  const bool width = text && f.Size > 0;

  w.PutName(longName ? name.left(qsizetype(kMaxNameBytes)) : name);
  w.Put(plan.Type, 4);
  w.Put(f.Flags & 0x0F, 2);
  // The count is the number of parameters written below: WIDTH, SUBTYPE and FIELDNAME, each only
  // when its condition holds.
  w.Put(quint64(int(width) + int(!subType.isEmpty()) + int(longName)), 2);
  // Wide widths are written in bytes: Size 20 gives WIDTH 40, which the reader turns back into 20.
  if (width) w.PutIntegerParam("WIDTH", f.Type == TFieldType::WideString ? 2 * qint64(f.Size) : f.Size);
  if (!subType.isEmpty()) w.PutTextParam("SUBTYPE", subType);
  if (longName) w.PutTextParam("FIELDNAME", name);
}

void PutUtf16(TWriter& w, QStringView text) {
  // Each UTF-16 unit is written as two little-endian bytes; surrogate pairs pass through as two
  // units.
  for (const QChar c : text) w.Put(c.unicode(), 2);
}

void PutValue(TWriter& w, const TFieldDef& f, const TFieldPlan& plan, const TDataColumn& c, qsizetype row) {
  switch (f.Type) {
    case TFieldType::Float:
    case TFieldType::Currency:
      w.PutDouble(c.Float(row));
      return;
    case TFieldType::Single: {
      const float x = float(c.Float(row));
      quint32 bits;
      std::memcpy(&bits, &x, sizeof bits);
      w.Put(bits, 4);
      return;
    }
    case TFieldType::Boolean:
      w.Put(c.Int(row) ? 1 : 0, 2);
      return;
    case TFieldType::Date:
      // Milliseconds to days, 86 400 000 ms each: 172 800 000 becomes 2.
      w.Put(quint64(c.Int(row) / 86'400'000), 4);
      return;
    case TFieldType::Time:
      w.Put(quint64(c.Int(row)), 4);
      return;
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime:
      // The same milliseconds, as a double.
      w.PutDouble(double(c.Int(row)));
      return;
    case TFieldType::String:
    case TFieldType::Memo: {
      // Checked first because ToWindows1252 would put '?' in place of a character it cannot hold,
      // without any error.
      if (!FitsWindows1252(c.Text(row)))
        Refuse(f, QStringLiteral("its value in row %1 holds a character outside Windows-1252").arg(row + 1));
      const QByteArray bytes = ToWindows1252(c.Text(row));
      // The reader treats a 4-byte length with the high bit set as a value that was not fetched,
      // so lengths must stay below 2^31.
      if (bytes.size() >= 0x80000000LL)
        throw EDataPacketError(QStringLiteral("A value is too large for the binary form."));
      w.Put(quint64(bytes.size()), plan.Prefix);
      w.out.append(bytes);
      return;
    }
    case TFieldType::WideString:
    case TFieldType::WideMemo: {
      const QStringView text = c.Text(row);
      // 0x40000000 UTF-16 units are 0x80000000 bytes, the same limit as for 8-bit values.
      if (text.size() >= 0x40000000LL)
        throw EDataPacketError(QStringLiteral("A value is too large for the binary form."));
      w.Put(quint64(2 * text.size()), plan.Prefix);
      PutUtf16(w, text);
      return;
    }
    case TFieldType::Blob: {
      const QByteArrayView bytes = c.Bytes(row);
      if (bytes.size() >= 0x80000000LL)
        throw EDataPacketError(QStringLiteral("A value is too large for the binary form."));
      w.Put(quint64(bytes.size()), 4);
      w.out.append(bytes);
      return;
    }
    default:  // integers of every size
      // The size comes from the plan's type word, 1 to 8 bytes; truncation keeps two's complement,
      // so an Int16 of -2 is written FE FF.
      w.Put(quint64(c.Int(row)), int(plan.Type & kSizeMask));
      return;
  }
}

}  // namespace

// Every field is planned first, so a refusal throws before anything is written. Then come the
// header, with placeholders for the properties and the first-row offset, the descriptors, the
// filled-in placeholders, and the rows.
QByteArray WriteBinaryDataPacket(const TDataTable& table) {
  const QList<TFieldDef>& fields = table.Fields();
  // The row count must fit the header's 4-byte field.
  if (table.RowCount() > 0xFFFFFFFFLL)
    throw EDataPacketError(QStringLiteral("Too many rows for the binary form."));
  std::vector<TFieldPlan> plans;
  bool newTypes = false;
  for (int f = 0; f < fields.size(); ++f) {
    plans.push_back(Plan(table, f));
    // Any type code above kBlob (11) needs version 2; kSingle is 27, so one Single field is
    // enough.
    newTypes = newTypes || TypeCode(plans.back().Type) > kBlob;
  }

  TWriter w;
  w.Put(kSignature, 4);
  w.Put(newTypes ? 2 : 1, 2);  // major version: 2 once a type code above 11 is used
  w.Put(0, 2);
  w.Put(kHeaderSize, 4);
  w.Put(quint64(fields.size()), 2);
  w.Put(quint64(table.RowCount()), 4);
  const qsizetype propertiesAt = w.out.size();
  // Placeholders for the properties word and the first-row offset; they are filled in once the
  // descriptors' length is known.
  w.Put(0, 4);
  w.Put(0, 2);
  for (int f = 0; f < fields.size(); ++f) PutField(w, fields[f], plans[std::size_t(f)]);
  w.Put(0, 2);  // no dataset parameters

  // The first-row offset is a u16: beyond 64 KB of metadata it is not valid and says so.
  const qsizetype firstRow = w.out.size();
  const bool offsetValid = firstRow <= 0xFFFF;
  // Bit 0, which the reader requires, is always set; the value is 3 only when the offset is valid.
  w.PutAt(propertiesAt, offsetValid ? 3 : 1, 4);
  w.PutAt(propertiesAt + 4, offsetValid ? quint64(firstRow) : 0, 2);

  // Two flag bits per field, four fields per byte: nine fields take three bytes.
  const qsizetype flagBytes = (fields.size() + 3) / 4;
  for (qsizetype r = 0; r < table.RowCount(); ++r) {
    // Rows keep their state byte; the reader reads past rows whose state has bit 0x01, 0x02 or
    // 0x20 set.
    w.Put(table.RowState(r), 1);
    const qsizetype flagsAt = w.out.size();
    w.out.append(flagBytes, '\0');
    for (int f = 0; f < fields.size(); ++f) {
      const TDataColumn& c = table.Column(f);
      if (c.IsNull(r)) {
        // A NULL sets flag 01 and writes no value bytes; the field at index 5 uses bits 2-3 of the
        // row's second flag byte.
        w.out[flagsAt + f / 4] = char(w.out[flagsAt + f / 4] | (1 << (2 * (f % 4))));
        continue;
      }
      PutValue(w, fields[f], plans[std::size_t(f)], c, r);
    }
  }
  return w.out;
}

}  // namespace tallimo
