// The XML form of dataset packets. A hand-written scanner rather than a DOM: a packet of a
// hundred thousand rows is read straight into the table's columns without a node per attribute.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "service/code_page.h"
#include "service/datapacket.h"
#include "service/datapacket_support.h"
#include "service/datapacket_values.h"
#include "service/datapacket_xml_scanner.h"

namespace tallimo {
namespace {

// Thrown when a document taken for UTF-8 turns out not to be: it is then read as Windows-1252.
struct TNotUtf8 {};

using TToken = TXmlScanner::TToken;

// Compares a decoded value with an ASCII word in any letter case. Type names, SUBTYPE values and
// flag values go through it. Element and attribute names are matched byte for byte instead.
bool EqualsIgnoringCase(QStringView a, QLatin1StringView b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Decodes one UTF-8 sequence starting at `p` (a lead byte of 0x80 or more).
const unsigned char* DecodeUtf8(const unsigned char* p, const unsigned char* end, char16_t*& out) {
  // Writes one UTF-16 unit at `out`, or two for a character above U+FFFF, moves `out` past them
  // and returns the byte after the sequence. Any sequence UTF-8 forbids throws TNotUtf8.
  const unsigned char c = *p;
  char32_t cp = 0;
  int extra = 0;
  // These bounds apply to the first continuation byte only; the later ones always lie in
  // 0x80..0xBF. The lead bytes below narrow them to shut out overlong forms, surrogates and code
  // points past U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2.
  if (c >= 0xC2 && c <= 0xDF) {
    cp = c & 0x1F;
    extra = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    cp = c & 0x0F;
    extra = 2;
    // E0 needs A0 or more to be shorter than a two-byte form would be, and ED stops at 9F so that
    // U+D800..U+DFFF cannot be encoded.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    cp = c & 0x07;
    extra = 3;
    // F0 needs 90 or more to avoid overlong forms, and F4 stops at 8F so the result stays at or
    // below U+10FFFF.
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    // Continuation bytes 0x80..0xBF standing alone, C0, C1 and F5..FF are not lead bytes.
    throw TNotUtf8{};
  }
  // The sequence needs extra + 1 bytes: an E2 lead (extra 2) with only two bytes left from it
  // throws here.
  if (end - p <= extra) throw TNotUtf8{};
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = p[i];
    if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) throw TNotUtf8{};
    // Each continuation byte adds six payload bits: C3 A9 starts with cp 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Above the BMP the code point becomes a surrogate pair: U+1F600 leaves 0xF600 after the
  // subtraction, so D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
  if (cp >= 0x10000) {
    *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
    *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    *out++ = char16_t(cp);
  }
  return p + extra + 1;
}

// Reads one packet in a single forward pass over the scanner. Read walks DATAPACKET, METADATA
// builds the field list and the name lookup, and each ROW's attributes are decoded straight into
// the table's columns. Read moves the table out, so a reader serves once.
class TXmlPacketReader {
 public:
  // `utf8` selects how bytes of 0x80 and above are read: as UTF-8, or one unit each through the
  // Windows-1252 table. `start` is where scanning begins, past any byte-order mark.
  TXmlPacketReader(std::string_view text, std::size_t start, bool utf8)
      : sc_(text, start), utf8_(utf8), ansi_(Windows1252Units()) {}

  TDataTable Read();

 private:
  qsizetype Decode(const TXmlAttribute& a, char16_t* out) const;
  QString DecodeString(const TXmlAttribute& a) const;
  std::string_view AsciiValue(const TXmlAttribute& a);
  const unsigned char* DecodeReference(const unsigned char* p, const unsigned char* end,
                                       char16_t*& out) const;

  void ExpectEnd(std::string_view name);
  void SkipElement(std::string_view name);
  void SkipIfOpen();
  void ReadMetadata();
  void ReadFields();
  void ReadField();
  void PrepareRows();
  void ReadRows();
  void ReadRow();
  void StoreValue(int field, const TXmlAttribute& a);
  [[noreturn]] void BadValue(int field, const TXmlAttribute& a) const;

  TXmlScanner sc_;
  bool utf8_;
  const std::array<char16_t, 256>& ansi_;
  TDataTable table_;
  // Set once FIELDS has been read. ROWDATA is refused before it, and a second METADATA or FIELDS
  // is refused after it.
  bool haveFields_ = false;
  std::vector<QByteArray> names_;  // field names as bytes of the document's encoding
  // Maps each name in names_ to its field index. The keys view names_'s bytes, so names_ must not
  // change once this is filled.
  std::unordered_map<std::string_view, int> nameIndex_;
  // Holds, per field, the number of the last row that gave it a value. Comparing it with
  // rowNumber_ finds a repeated attribute without clearing anything between rows.
  std::vector<qsizetype> seenInRow_;
  // Holds, for the row being read, the field index of each attribute, or -1 for an attribute that
  // is no field.
  std::vector<int> attrField_;
  // Counts every ROW element, rows left out of the table included, starting at 1. It names the row
  // in value errors and stamps seenInRow_, where 0 means never seen.
  qsizetype rowNumber_ = 0;
  // Scratch buffers of AsciiValue, reused to avoid an allocation per value. A view AsciiValue
  // returns lasts only until its next call.
  std::string ascii_;
  std::vector<char16_t> wide_;
};

// `p` stands at the '&'. The referenced character is written at `out`, and the byte after the ';'
// is returned.
const unsigned char* TXmlPacketReader::DecodeReference(const unsigned char* p, const unsigned char* end,
                                                       char16_t*& out) const {
  const unsigned char* semi = p + 1;
  while (semi < end && *semi != ';' && semi - p < 12) ++semi;
  // The ';' must come within 12 bytes of the '&', so the name between them holds at most 11 bytes.
  if (semi >= end || *semi != ';') sc_.Fail("malformed reference");
  const std::string_view ref(reinterpret_cast<const char*>(p + 1), std::size_t(semi - p - 1));
  // Only XML's five predefined entities are accepted by name; anything else must be a character
  // reference.
  if (ref == "lt")
    *out++ = u'<';
  else if (ref == "gt")
    *out++ = u'>';
  else if (ref == "amp")
    *out++ = u'&';
  else if (ref == "quot")
    *out++ = u'"';
  else if (ref == "apos")
    *out++ = u'\'';
  else {
    if (ref.size() < 2 || ref[0] != '#') sc_.Fail("unknown reference");
    // Only a lowercase 'x' marks hexadecimal; '&#65;' and '&#x41;' both give 'A'.
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // Rejected here are no digits, anything after the digits, a number too large for 32 bits,
    // U+0000 and values beyond U+10FFFF.
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || cp == 0 ||
        cp > 0x10FFFF)
      sc_.Fail("malformed character reference");
    // Surrogates stay single units: a pair of references joins into one character by itself.
    if (cp >= 0x10000) {
      *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
      *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      *out++ = char16_t(cp);
    }
  }
  return semi + 1;
}

// The value as UTF-16; `out` has room for one unit per byte, which is always enough.
qsizetype TXmlPacketReader::Decode(const TXmlAttribute& a, char16_t* out) const {
  const auto* p = reinterpret_cast<const unsigned char*>(a.Value.data());
  const auto* const end = p + a.Value.size();
  char16_t* o = out;
  // A plain value has no '&', tab or line end, so only bytes of 0x80 and above need more than a
  // copy.
  if (a.Plain) {
    while (p < end) {
      const unsigned char c = *p;
      if (c < 0x80) {
        *o++ = c;
        ++p;
      } else if (utf8_) {
        p = DecodeUtf8(p, end, o);
      } else {
        *o++ = ansi_[c];
        ++p;
      }
    }
    return o - out;
  }
  // Otherwise each reference, line end and tab is resolved: 'a&amp;b' gives the three units 'a&b'.
  while (p < end) {
    const unsigned char c = *p;
    if (c == '&') {
      p = DecodeReference(p, end, o);
    } else if (c == '\r') {  // line ends and tabs in a value read as blanks, as XML says
      *o++ = u' ';
      ++p;
      // A CR LF pair makes one blank, not two.
      if (p < end && *p == '\n') ++p;
    } else if (c == '\n' || c == '\t') {
      *o++ = u' ';
      ++p;
    } else if (c < 0x80) {
      *o++ = c;
      ++p;
    } else if (utf8_) {
      p = DecodeUtf8(p, end, o);
    } else {
      *o++ = ansi_[c];
      ++p;
    }
  }
  return o - out;
}

QString TXmlPacketReader::DecodeString(const TXmlAttribute& a) const {
  // One unit per byte is always enough, so the string is sized to the byte count and then shrunk
  // to what Decode wrote.
  QString s(a.Value.size(), Qt::Uninitialized);
  s.resize(Decode(a, reinterpret_cast<char16_t*>(s.data())));
  return s;
}

// Values of non-text types are ASCII: references resolved, anything else made unreadable.
std::string_view TXmlPacketReader::AsciiValue(const TXmlAttribute& a) {
  // A plain value is returned as its raw bytes, so bytes of 0x80 and above reach the parsers
  // undecoded.
  if (a.Plain) return a.Value;
  wide_.resize(a.Value.size());
  const qsizetype n = Decode(a, wide_.data());
  ascii_.resize(std::size_t(n));
  for (qsizetype i = 0; i < n; ++i)
    ascii_[std::size_t(i)] = wide_[std::size_t(i)] < 0x80 ? char(wide_[std::size_t(i)]) : '\x7F';
  // The view points into ascii_, which the next call overwrites.
  return ascii_;
}

// Throws the error for a value that does not parse as its field's type, naming the row by
// rowNumber_ and the field.
void TXmlPacketReader::BadValue(int field, const TXmlAttribute& a) const {
  QString shown;
  try {
    shown = DecodeString(a);
  } catch (const TNotUtf8&) {
    // In a document read as UTF-8 the raw value may itself be invalid UTF-8. It is then shown as
    // Windows-1252, so the message can still be built and no TNotUtf8 escapes.
    shown = FromWindows1252(QByteArrayView(a.Value.data(), qsizetype(a.Value.size())));
  }
  ThrowBadValue(rowNumber_, table_.Fields()[field], shown);
}

// Called right after an EndTag; the scanner has already consumed the '>', so only the name needs
// checking.
void TXmlPacketReader::ExpectEnd(std::string_view name) {
  if (sc_.Name() != name) sc_.Fail("mismatched end tag");
}

// Consumes tokens up to the end tag that closes `name`, whose start tag has just been read. A
// stack of open names makes nested elements close in order.
void TXmlPacketReader::SkipElement(std::string_view name) {
  std::vector<std::string_view> open{name};
  while (!open.empty()) {
    switch (sc_.Next()) {
      case TToken::End:
        sc_.Fail("unterminated element");
      case TToken::StartTag:
        // A self-closing tag opens nothing.
        if (!sc_.SelfClosing()) open.push_back(sc_.Name());
        break;
      case TToken::EndTag:
        if (sc_.Name() != open.back()) sc_.Fail("mismatched end tag");
        open.pop_back();
        break;
    }
  }
}

// Skips the content of the start tag just read, if it has any, for elements the reader ignores.
void TXmlPacketReader::SkipIfOpen() {
  if (!sc_.SelfClosing()) SkipElement(sc_.Name());
}

// Elements other than METADATA and ROWDATA directly inside DATAPACKET are skipped whole, and
// METADATA must come before ROWDATA.
TDataTable TXmlPacketReader::Read() {
  if (sc_.Next() != TToken::StartTag || sc_.Name() != "DATAPACKET")
    throw EDataPacketError(QStringLiteral("The XML document is not a data packet: DATAPACKET expected."));
  // A self-closing <DATAPACKET/> passes this check but then fails for having no field definitions.
  if (!sc_.SelfClosing()) {
    for (;;) {
      const TToken t = sc_.Next();
      if (t == TToken::End) sc_.Fail("unterminated DATAPACKET");
      if (t == TToken::EndTag) {
        ExpectEnd("DATAPACKET");
        break;
      }
      if (sc_.Name() == "METADATA") {
        if (haveFields_) sc_.Fail("a second METADATA");
        if (sc_.SelfClosing()) sc_.Fail("METADATA without FIELDS");
        ReadMetadata();
      } else if (sc_.Name() == "ROWDATA") {
        if (!haveFields_) sc_.Fail("ROWDATA before METADATA");
        if (!sc_.SelfClosing()) ReadRows();
      } else {
        SkipIfOpen();
      }
    }
  }
  // Only white space, comments and processing instructions may follow the closing tag, because
  // Next skips those.
  if (sc_.Next() != TToken::End) sc_.Fail("content after the packet");
  if (!haveFields_) throw EDataPacketError(QStringLiteral("The data packet has no field definitions."));
  table_.FillColumns();
  table_.Squeeze();
  // The table is moved out, so Read runs once per reader.
  return std::move(table_);
}

// Reads METADATA's children after its start tag. FIELDS builds the field list, and anything else,
// PARAMS among them, is skipped.
void TXmlPacketReader::ReadMetadata() {
  for (;;) {
    const TToken t = sc_.Next();
    if (t == TToken::End) sc_.Fail("unterminated METADATA");
    if (t == TToken::EndTag) {
      ExpectEnd("METADATA");
      break;
    }
    if (sc_.Name() == "FIELDS") {
      if (haveFields_) sc_.Fail("a second FIELDS");
      if (!sc_.SelfClosing()) ReadFields();
      // An empty <FIELDS/> still counts, and the packet then has zero fields.
      haveFields_ = true;
      // Name lookups are built here, before any ROWDATA, since rows need them.
      PrepareRows();
    } else {
      SkipIfOpen();
    }
  }
  // A METADATA that closes without FIELDS fails here. That is why haveFields_ alone lets Read
  // detect a second METADATA.
  if (!haveFields_) sc_.Fail("METADATA without FIELDS");
}

// Each FIELD child adds one field to table_ in document order, which becomes the column order.
void TXmlPacketReader::ReadFields() {
  for (;;) {
    const TToken t = sc_.Next();
    if (t == TToken::End) sc_.Fail("unterminated FIELDS");
    if (t == TToken::EndTag) {
      ExpectEnd("FIELDS");
      return;
    }
    if (sc_.Name() == "FIELD")
      ReadField();
    else
      SkipIfOpen();
  }
}

// Builds one field definition from a FIELD start tag and its PARAM children and adds it to table_.
// Attribute names are matched exactly, and a later setting of the same key replaces an earlier
// one.
void TXmlPacketReader::ReadField() {
  QString name, type, width, decimals, subType;
  bool haveName = false;
  TFieldDef f;
  // Stores one setting by key. A flag is set only by the value 'true' in any case, so 'false' or
  // anything else leaves it clear.
  auto take = [&](std::string_view key, const TXmlAttribute& a) {
    if (key == "attrname") {
      name = DecodeString(a);
      haveName = true;
    } else if (key == "fieldtype") {
      type = DecodeString(a);
    } else if (key == "WIDTH") {
      width = DecodeString(a);
    } else if (key == "DECIMALS") {
      decimals = DecodeString(a);
    } else if (key == "SUBTYPE") {
      subType = DecodeString(a);
    } else if (key == "readonly" || key == "required" || key == "hidden" || key == "linkfield") {
      if (!EqualsIgnoringCase(DecodeString(a), QLatin1StringView("true"))) return;
      if (key == "readonly") f.Flags |= quint16(TFieldFlag::ReadOnly);
      if (key == "required") f.Flags |= quint16(TFieldFlag::Required);
      if (key == "hidden") f.Flags |= quint16(TFieldFlag::Hidden);
      if (key == "linkfield") f.Flags |= quint16(TFieldFlag::Link);
    }
  };
  for (const TXmlAttribute& a : sc_.Attributes()) take(a.Name, a);
  if (!sc_.SelfClosing()) {
    // Other parameters come as <PARAM Name="..." Value="..."/> children.
    for (;;) {
      const TToken t = sc_.Next();
      if (t == TToken::End) sc_.Fail("unterminated FIELD");
      if (t == TToken::EndTag) {
        ExpectEnd("FIELD");
        break;
      }
      if (sc_.Name() == "PARAM") {
        QByteArray key;
        const TXmlAttribute* value = nullptr;
        for (const TXmlAttribute& a : sc_.Attributes()) {
          // The PARAM's Name is decoded and compared as UTF-8 bytes. `value` points into the
          // scanner's attribute list, so it must be used before the next Next call.
          if (a.Name == "Name") key = DecodeString(a).toUtf8();
          if (a.Name == "Value") value = &a;
        }
        // Through PARAM only WIDTH, DECIMALS and SUBTYPE are taken; flags count only as attributes
        // of FIELD.
        if (value && (key == "WIDTH" || key == "DECIMALS" || key == "SUBTYPE"))
          take(std::string_view(key.constData(), std::size_t(key.size())), *value);
      }
      // Skips whatever the child holds, a PARAM included.
      SkipIfOpen();
    }
  }
  // A missing attrname and an empty one are refused alike.
  if (!haveName || name.isEmpty())
    throw EDataPacketError(QStringLiteral("A field of the packet has no name."));
  f.Name = name;

  static const std::pair<const char*, TFieldType> kTypes[] = {
      {"i1", TFieldType::Int8},
      {"i2", TFieldType::Int16},
      {"i4", TFieldType::Int32},
      {"i8", TFieldType::Int64},
      {"ui1", TFieldType::UInt8},
      {"ui2", TFieldType::UInt16},
      {"ui4", TFieldType::UInt32},
      {"ui8", TFieldType::UInt64},
      {"r8", TFieldType::Float},
      {"r4", TFieldType::Single},
      {"fixed", TFieldType::Fixed},
      {"fixedFMT", TFieldType::FixedFmt},
      {"boolean", TFieldType::Boolean},
      {"date", TFieldType::Date},
      {"time", TFieldType::Time},
      {"dateTime", TFieldType::DateTime},
      {"SQLdateTime", TFieldType::SqlDateTime},
      {"string", TFieldType::String},
      {"string.uni", TFieldType::WideString},
      {"bin.hex", TFieldType::Blob},
  };
  bool known = false;
  // Type names match in any case, so 'I4' is Int32 like 'i4'.
  for (const auto& [typeName, fieldType] : kTypes) {
    if (EqualsIgnoringCase(type, QLatin1StringView(typeName))) {
      f.Type = fieldType;
      known = true;
      break;
    }
  }
  if (!known) ThrowUnsupportedType(name, type);

  auto number = [&](const QString& text, const char* what, int max) {
    // An absent setting counts as 0; one that is present must be a whole number from 0 to max.
    if (text.isNull()) return 0;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > max)
      throw EDataPacketError(
          QStringLiteral("The field '%1' has an invalid %2 '%3'.").arg(name, QLatin1StringView(what), text));
    return v;
  };
  // WIDTH means something only for texts (a wide text's counts bytes) and fixed decimals.
  const int w = number(width, "WIDTH", std::numeric_limits<int>::max() - 1);
  // WIDTH is capped at INT_MAX - 1 so that w + 1 cannot overflow. A wide text's width counts two
  // bytes per unit, rounded up: WIDTH 41 gives Size 21.
  if (f.Type == TFieldType::String || IsFixedType(f.Type)) f.Size = w;
  if (f.Type == TFieldType::WideString) f.Size = (w + 1) / 2;
  // DECIMALS is read only for fixed types and must lie in 0..18.
  if (IsFixedType(f.Type)) f.Decimals = number(decimals, "DECIMALS", 18);

  // SUBTYPE turns r8 into Currency and bin.hex into Memo or WideMemo; the writer writes these
  // subtypes back for those types.
  if (f.Type == TFieldType::Float && EqualsIgnoringCase(subType, QLatin1StringView("Money"))) {
    f.Type = TFieldType::Currency;
  } else if (f.Type == TFieldType::Blob && EqualsIgnoringCase(subType, QLatin1StringView("Text"))) {
    f.Type = TFieldType::Memo;
  } else if (f.Type == TFieldType::Blob && EqualsIgnoringCase(subType, QLatin1StringView("WideText"))) {
    f.Type = TFieldType::WideMemo;
  } else if (f.Type == TFieldType::Blob || f.Type == TFieldType::String || f.Type == TFieldType::WideString) {
    // For other texts and blobs the subtype is kept as written; for every remaining type it is
    // dropped.
    f.SubType = subType;
  }
  // The index a field gets here is the one that names_, rows and columns use.
  table_.AddField(std::move(f));
}

// Runs once, right after FIELDS. Each name is kept as bytes in the document's own encoding, so a
// row's attribute names match without decoding.
void TXmlPacketReader::PrepareRows() {
  CheckFieldNamesUnique(table_);
  const int n = table_.FieldCount();
  names_.reserve(std::size_t(n));
  for (const TFieldDef& f : table_.Fields())
    names_.push_back(utf8_ ? f.Name.toUtf8() : ToWindows1252(f.Name));
  // The index is filled only after names_ is complete, so the bytes its keys view no longer move.
  for (int i = 0; i < n; ++i)
    nameIndex_.emplace(
        std::string_view(names_[std::size_t(i)].constData(), std::size_t(names_[std::size_t(i)].size())), i);
  // 0 is a row number no row has, so every field starts as not seen.
  seenInRow_.assign(std::size_t(n), 0);
}

// Reads ROW children until </ROWDATA>. Once the table holds 512 rows, it reserves space for the
// rest from the bytes those rows took.
void TXmlPacketReader::ReadRows() {
  const std::size_t start = sc_.Position();
  constexpr qsizetype kSampleRows = 512;
  for (;;) {
    if (table_.RowCount() == kSampleRows) {
      // Estimate the whole from the first rows, with a little to spare.
      const double perRow = double(sc_.Position() - start) / double(kSampleRows);
      ReserveEstimate(table_, qsizetype(double(sc_.Remaining()) / perRow * 1.05),
                      sc_.Position() + sc_.Remaining());
    }
    const TToken t = sc_.Next();
    if (t == TToken::End) sc_.Fail("unterminated ROWDATA");
    if (t == TToken::EndTag) {
      ExpectEnd("ROWDATA");
      return;
    }
    // Children other than ROW are skipped like a row's own children.
    if (sc_.Name() == "ROW") ReadRow();
    SkipIfOpen();  // a row's children belong to nested tables, which the console does not use
  }
}

// Makes two passes over the attributes. The first maps each to a field, reads RowState and checks
// for repeats; only if the row belongs in the table does the second store the values. A repeated
// attribute thus fails before any value of the row is stored.
void TXmlPacketReader::ReadRow() {
  ++rowNumber_;
  const auto& attrs = sc_.Attributes();
  const int n = table_.FieldCount();
  attrField_.resize(attrs.size());
  int expected = 0;
  quint8 state = 0;
  for (std::size_t i = 0; i < attrs.size(); ++i) {
    const std::string_view name = attrs[i].Name;
    int field = -1;
    // Attributes nearly always come in field order: try the next field first.
    if (expected < n && std::string_view(names_[std::size_t(expected)].constData(),
                                         std::size_t(names_[std::size_t(expected)].size())) == name) {
      field = expected;
    } else if (const auto it = nameIndex_.find(name); it != nameIndex_.end()) {
      // Out of order, the name is looked up. Field names are tried before 'RowState', so a field
      // of that name would take the attribute.
      field = it->second;
    } else if (name == "RowState") {
      // Any attribute that is neither a field nor RowState is ignored.
      int v = 0;
      const std::string_view text = AsciiValue(attrs[i]);
      const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
      // RowState must be a whole decimal number from 0 to 255.
      if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0 || v > 255)
        sc_.Fail("invalid RowState");
      state = quint8(v);
    }
    attrField_[i] = field;
    if (field < 0) continue;
    if (seenInRow_[std::size_t(field)] == rowNumber_) sc_.Fail("an attribute given twice");
    seenInRow_[std::size_t(field)] = rowNumber_;
    // The next attribute is expected to be the field after this one.
    expected = field + 1;
  }
  // Original and deleted rows of a change log are not part of the table.
  if (state & (0x01 | 0x02 | 0x20)) return;
  // A field the row leaves out gets its NULL when its column next takes a value, so that rows
  // of few values cost their values rather than one step per declared field.
  for (std::size_t i = 0; i < attrs.size(); ++i) {
    // Values are stored in the order the attributes came, which need not be field order; each
    // column catches up on NULLs by itself.
    if (attrField_[i] >= 0) StoreValue(attrField_[i], attrs[i]);
  }
  table_.FinishRow(state);
}

// Appends one value to the field's column. Text is decoded as it stands; other types go through
// AsciiValue and are parsed, and a value that does not parse throws through BadValue.
void TXmlPacketReader::StoreValue(int field, const TXmlAttribute& a) {
  const TFieldDef& f = table_.Fields()[field];
  TDataColumn& column = table_.Column(field);
  // Brings the column up to the rows finished before this one: with 3 values in the column and 5
  // rows finished, two NULLs go in first.
  column.AppendNulls(table_.RowCount() - column.Size());
  const TStorage storage = column.Storage();
  if (storage == TStorage::Text) {
    // Room for one unit per byte is reserved, and only the count Decode wrote is committed.
    char16_t* out = column.TextSpace(qsizetype(a.Value.size()));
    column.CommitText(Decode(a, out));
    return;
  }
  const std::string_view v = AsciiValue(a);
  if (v.empty()) {  // "" is NULL for every type but text
    column.AppendNull();
    return;
  }
  const char* const first = v.data();
  const char* const last = v.data() + v.size();
  auto whole = [last](std::from_chars_result r) { return r.ec == std::errc() && r.ptr == last; };
  switch (f.Type) {
    case TFieldType::UInt64: {
      quint64 u = 0;
      // UInt64 keeps its bit pattern in the signed store: 18446744073709551615 becomes -1, and the
      // writer casts it back.
      if (!whole(std::from_chars(first, last, u))) BadValue(field, a);
      column.AppendInt(qint64(u));
      return;
    }
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::Single: {
      double d = 0;
      // The whole text must parse, and FloatFits must accept the number for the field's type.
      if (!whole(std::from_chars(first, last, d)) || !FloatFits(f.Type, d)) BadValue(field, a);
      column.AppendFloat(d);
      return;
    }
    case TFieldType::Fixed:
    case TFieldType::FixedFmt: {
      qint64 scaled = 0;
      // The value is stored as the integer ParseFixed derives from the text and the field's
      // Decimals.
      if (!ParseFixed(v, f.Decimals, scaled)) BadValue(field, a);
      column.AppendInt(scaled);
      return;
    }
    case TFieldType::Boolean: {
      // Only the first byte decides, and it exists because empty values returned above. '| 0x20'
      // lowers an ASCII capital, so 'TRUE', 'true' and 'T' give 1, and 'FALSE' gives 0.
      const char c = char(v[0] | 0x20);
      if (c != 't' && c != 'f') BadValue(field, a);
      column.AppendInt(c == 't' ? 1 : 0);
      return;
    }
    case TFieldType::Date:
    case TFieldType::Time:
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime: {
      // Dates, times and both date-time types are stored as the millisecond count their parser
      // returns.
      qint64 ms = 0;
      const bool ok = f.Type == TFieldType::Date   ? ParsePacketDate(v, ms)
                      : f.Type == TFieldType::Time ? ParsePacketTime(v, ms)
                                                   : ParsePacketDateTime(v, ms);
      if (!ok) BadValue(field, a);
      column.AppendInt(ms);
      return;
    }
    case TFieldType::Blob: {
      // The value is base64, and any decoding error rejects it.
      auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(first, qsizetype(v.size())),
                                                    QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) BadValue(field, a);
      if ((*decoded).isEmpty())  // as "" is: NULL
        column.AppendNull();
      else
        column.AppendBytes(*decoded);
      return;
    }
    default: {  // signed integers
      qint64 i = 0;
      // Types without a case of their own arrive here. They are read as a signed 64-bit number and
      // range-checked by IntegerFits for the field's type.
      if (!whole(std::from_chars(first, last, i)) || !IntegerFits(f.Type, i)) BadValue(field, a);
      column.AppendInt(i);
      return;
    }
  }
}

// Looks for encoding="..." in the XML declaration.
bool DeclaresUtf8(std::string_view text, std::size_t start) {
  // Only a declaration at `start` is examined. No declaration, an unterminated one or no quoted
  // encoding value all count as not UTF-8.
  const std::string_view rest = text.substr(start);
  if (!rest.starts_with("<?xml")) return false;
  const std::size_t close = rest.find("?>");
  if (close == std::string_view::npos) return false;
  const std::string_view decl = rest.substr(0, close);
  std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return false;
  // Steps past the word 'encoding'; spaces, tabs and '=' after it are then skipped in any mix.
  at += 8;
  while (at < decl.size() && (decl[at] == ' ' || decl[at] == '=' || decl[at] == '\t')) ++at;
  if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return false;
  const std::size_t end = decl.find(decl[at], at + 1);
  if (end == std::string_view::npos) return false;
  // The value is compared in lowercase: encoding = 'UTF-8' gives 'utf-8', which counts, and 'UTF8'
  // counts too.
  const QByteArray value = QByteArray(decl.data() + at + 1, qsizetype(end - at - 1)).toLower();
  return value == "utf-8" || value == "utf8";
}

}  // namespace

// Picks the encoding, then runs the reader. A UTF-16 byte-order mark converts the whole document
// to UTF-8 first, and a UTF-8 mark is skipped. A marked or declared UTF-8 document is tried as
// UTF-8 before Windows-1252.
TDataTable ReadXmlDataPacket(QByteArrayView packet) {
  std::string_view text(packet.data(), std::size_t(packet.size()));
  QByteArray converted;
  bool markedUtf8 = false;
  std::size_t start = 0;
  // FF FE marks UTF-16 little-endian and FE FF big-endian.
  if (text.size() >= 2 &&
      ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
    // A UTF-16 document: read it as the UTF-8 it converts to.
    if (text.size() % 2 != 0)
      throw EDataPacketError(QStringLiteral("The UTF-16 packet has an odd number of bytes."));
    const bool little = text[0] == '\xFF';
    // Each byte pair gives one unit, less the mark: a 10-byte document gives 4 units.
    QString wide(qsizetype(text.size() / 2 - 1), Qt::Uninitialized);
    for (qsizetype i = 0; i < wide.size(); ++i) {
      const auto b0 = static_cast<unsigned char>(text[std::size_t(2 + 2 * i)]);
      const auto b1 = static_cast<unsigned char>(text[std::size_t(3 + 2 * i)]);
      wide[i] = QChar(char16_t(little ? b0 | (b1 << 8) : (b0 << 8) | b1));
    }
    converted = wide.toUtf8();
    // The view now points into `converted`, which lives until this function returns, past both
    // readers.
    text = std::string_view(converted.constData(), std::size_t(converted.size()));
    markedUtf8 = true;
  } else if (text.starts_with("\xEF\xBB\xBF")) {
    // Reading starts after the three-byte UTF-8 mark.
    start = 3;
    markedUtf8 = true;
  }
  // Leading white space is passed over only to find the declaration; the reader itself starts at
  // `start`.
  std::size_t first = start;
  while (first < text.size() &&
         (text[first] == ' ' || text[first] == '\t' || text[first] == '\r' || text[first] == '\n'))
    ++first;
  if (markedUtf8 || DeclaresUtf8(text, first)) {
    try {
      // Errors other than TNotUtf8 propagate from here unchanged.
      return TXmlPacketReader(text, start, true).Read();
    } catch (const TNotUtf8&) {
      // A document that only declares UTF-8 but is not valid UTF-8 falls through. It is then read
      // again from the start, with a fresh table, as Windows-1252.
      if (markedUtf8)
        throw EDataPacketError(QStringLiteral("The packet is marked as UTF-8 but is not valid UTF-8."));
    }
  }
  // Documents with neither a mark nor a UTF-8 declaration also take this path.
  return TXmlPacketReader(text, start, false).Read();
}

}  // namespace tallimo
