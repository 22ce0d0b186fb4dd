// Writes the XML form as the engine itself does: the declaration followed by two blanks, no
// indentation, one attribute per non-NULL value, RowState only when it is not 0.
#include <charconv>

#include "service/code_page.h"
#include "service/datapacket.h"
#include "service/datapacket_values.h"
#include "service/datapacket_xml_scanner.h"

namespace tallimo {
namespace {

// Ansi and Utf8 follow the document's encoding; Wide is used for wide text fields in either
// encoding.
enum class TTextMode { Ansi, Utf8, Wide };

// Writes a decimal character reference. `padded` gives codes below 100 three digits, so a tab
// comes out as '&#009;'.
void AppendReference(QByteArray& out, unsigned code, bool padded) {
  char buf[16];
  out.append("&#");
  if (padded && code < 100) out.append(code < 10 ? "00" : "0");
  // Sixteen bytes hold any unsigned value, which has at most ten digits.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, code);
  out.append(buf, end - buf);
  out.append(';');
}

// An attribute value. Characters the chosen form cannot carry as bytes become references:
// in the Windows-1252 form those outside the code page, in wide texts everything from 0x80 up.
// Returns the first character that XML allows in no form, or -1 once the text is written.
int AppendEscaped(QByteArray& out, QStringView text, TTextMode mode) {
  const char16_t* p = text.utf16();
  const char16_t* const end = p + text.size();
  while (p < end) {
    // Copies the longest run of printable ASCII that needs no escaping with a single resize.
    const char16_t* run = p;
    while (p < end && *p < 0x80 && *p >= 0x20 && *p != '&' && *p != '<' && *p != '>' && *p != '"' &&
           *p != '\'')
      ++p;
    if (p > run) {
      const qsizetype at = out.size();
      out.resize(at + (p - run));
      char* dst = out.data() + at;
      while (run < p) *dst++ = char(*run++);
    }
    if (p == end) break;
    const char16_t c = *p++;
    switch (c) {
      case '&':
        out.append("&amp;");
        continue;
      case '<':
        out.append("&lt;");
        continue;
      case '>':
        out.append("&gt;");
        continue;
      case '"':
        out.append("&quot;");
        continue;
      case '\'':
        out.append("&apos;");
        continue;
      default:
        break;
    }
    // Tab, LF and CR are written as references because the reader turns literal ones into blanks;
    // other control characters cannot be carried.
    if (c < 0x20) {
      if (c != u'\t' && c != u'\n' && c != u'\r') return c;
      AppendReference(out, c, true);
    } else if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) {
      return c;  // a low half here has no high half before it
    } else if (QChar::isHighSurrogate(c)) {
      // A high half must be followed by a low half.
      if (p == end || !QChar::isLowSurrogate(*p)) return c;
      // In UTF-8 the pair is encoded together into one four-byte sequence.
      if (mode == TTextMode::Utf8) {
        out.append(QStringView(p - 1, 2).toUtf8());
      } else {  // both halves as references, which readers join
        // U+1F600 becomes '&#55357;&#56832;'.
        AppendReference(out, c, false);
        AppendReference(out, *p, false);
      }
      ++p;
    } else if (mode == TTextMode::Ansi) {
      // Here c is 0x80 or more, so a byte below 0x80, '?' included, means the code page has no
      // byte for it, and a reference is written: U+0100 becomes '&#256;'.
      const char b = ToWindows1252Byte(c);
      if (b != '?' && static_cast<unsigned char>(b) >= 0x80)
        out.append(b);
      else
        AppendReference(out, c, false);
    } else if (mode == TTextMode::Utf8) {
      out.append(QStringView(p - 1, 1).toUtf8());
    } else {
      AppendReference(out, c, false);
    }
  }
  return -1;
}

// The code point is shown with at least four uppercase hex digits, so 0x1 appears as U+0001.
[[noreturn]] void CannotCarry(const TFieldDef& f, const QString& part, int character) {
  throw EXmlCharacterError(
      QStringLiteral(
          "The field '%1' cannot be written in the XML form: %2 holds U+%3, which XML does not allow.")
          .arg(f.Name, part, QStringLiteral("%1").arg(character, 4, 16, QChar(u'0')).toUpper()));
}

void AppendText(QByteArray& out, const TFieldDef& f, QStringView text, TTextMode mode, qsizetype row) {
  // Rows are counted from 1 in the message.
  if (const int bad = AppendEscaped(out, text, mode); bad >= 0)
    CannotCarry(f, QStringLiteral("its value in row %1").arg(row + 1), bad);
}

void AppendInteger(QByteArray& out, qint64 v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end - buf);
}

// Writes one non-NULL value in the text form the reader parses back.
void AppendValue(QByteArray& out, const TFieldDef& f, const TDataColumn& c, qsizetype row,
                 TTextMode textMode) {
  switch (f.Type) {
    case TFieldType::UInt64: {
      char buf[24];
      // UInt64 is stored as a signed bit pattern, and the cast restores the unsigned number.
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, quint64(c.Int(row)));
      out.append(buf, end - buf);
      return;
    }
    case TFieldType::Float:
    case TFieldType::Currency:
      AppendPacketFloat(out, c.Float(row));
      return;
    case TFieldType::Single:
      AppendPacketSingle(out, float(c.Float(row)));
      return;
    case TFieldType::Fixed:
    case TFieldType::FixedFmt:
      AppendFixed(out, c.Int(row), f.Decimals);
      return;
    case TFieldType::Boolean:
      // The reader looks only at the first letter.
      out.append(c.Int(row) ? "TRUE" : "FALSE");
      return;
    case TFieldType::Date:
      AppendPacketDate(out, c.Int(row));
      return;
    case TFieldType::Time:
      AppendPacketTime(out, c.Int(row));
      return;
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime:
      AppendPacketDateTime(out, c.Int(row));
      return;
    case TFieldType::String:
    case TFieldType::Memo:
      AppendText(out, f, c.Text(row), textMode, row);
      return;
    case TFieldType::WideString:
    case TFieldType::WideMemo:
      // Wide texts use references above 0x7F, whatever the document's encoding.
      AppendText(out, f, c.Text(row), TTextMode::Wide, row);
      return;
    case TFieldType::Blob:
      out.append(c.Bytes(row).toByteArray().toBase64());
      return;
    default:
      AppendInteger(out, c.Int(row));
      return;
  }
}

}  // namespace

// Builds the whole packet in memory. Field names are checked first, then METADATA is written, then
// one ROW per table row; a character that cannot be written throws, and nothing is returned.
QByteArray WriteXmlDataPacket(const TDataTable& table, TXmlEncoding encoding) {
  // Any encoding other than Utf8 writes Windows-1252 bytes.
  const TTextMode textMode = encoding == TXmlEncoding::Utf8 ? TTextMode::Utf8 : TTextMode::Ansi;
  const QList<TFieldDef>& fields = table.Fields();

  // Field names are attribute names of every row, so they must be XML names in this encoding.
  std::vector<QByteArray> names;
  for (const TFieldDef& f : fields) {
    // 'RowState' is refused because the reader looks field names up first and would take that
    // attribute as a field.
    QByteArray name = encoding == TXmlEncoding::Utf8 ? f.Name.toUtf8() : ToWindows1252(f.Name);
    // In the Windows-1252 form a character outside the code page turns into '?', which no name holds.
    if (!IsXmlName(std::string_view(name.constData(), std::size_t(name.size()))) || name == "RowState")
      throw EDataPacketError(
          QStringLiteral("The field name '%1' cannot be written in the XML form.").arg(f.Name));
    // Each name is prepared once as ' name="' and appended before each of its values.
    names.push_back(' ' + name + "=\"");
  }

  QByteArray out;
  // The reserved size is rough: 256 bytes plus 16 per row and 24 per field value, so 1,000 rows of
  // 5 fields reserve 136,256 bytes.
  out.reserve(256 + table.RowCount() * (16 + fields.size() * 24));
  // Only the UTF-8 form declares an encoding, which is what makes the reader try UTF-8; without it
  // the reader uses Windows-1252.
  out.append(encoding == TXmlEncoding::Utf8
                 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
                 : "<?xml version=\"1.0\" standalone=\"yes\"?>  ");
  out.append("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
  for (const TFieldDef& f : fields) {
    out.append("<FIELD attrname=\"");
    // The name is escaped in the same mode as the document.
    if (const int bad = AppendEscaped(out, f.Name, textMode); bad >= 0)
      CannotCarry(f, QStringLiteral("its name"), bad);
    out.append("\" fieldtype=\"");
    out.append(XmlTypeName(f.Type).toLatin1());
    out.append('"');
    if (f.Has(TFieldFlag::ReadOnly)) out.append(" readonly=\"true\"");
    if (f.Has(TFieldFlag::Required)) out.append(" required=\"true\"");
    if (f.Has(TFieldFlag::Hidden)) out.append(" hidden=\"true\"");
    if (f.Has(TFieldFlag::Link)) out.append(" linkfield=\"true\"");
    // Currency, Memo and WideMemo carry the subtype the reader turns back into them; other types
    // keep their own.
    QString subType = f.SubType;
    if (f.Type == TFieldType::Currency) subType = QStringLiteral("Money");
    if (f.Type == TFieldType::Memo) subType = QStringLiteral("Text");
    if (f.Type == TFieldType::WideMemo) subType = QStringLiteral("WideText");
    if (!subType.isEmpty()) {
      out.append(" SUBTYPE=\"");
      if (const int bad = AppendEscaped(out, subType, textMode); bad >= 0)
        CannotCarry(f, QStringLiteral("its subtype"), bad);
      out.append('"');
    }
    if (IsFixedType(f.Type)) {
      out.append(" DECIMALS=\"");
      AppendInteger(out, f.Decimals);
      out.append('"');
    }
    // Wide strings count two bytes per unit: Size 20 is written as WIDTH 40, which the reader
    // halves.
    const int width = f.Type == TFieldType::WideString ? 2 * f.Size : f.Size;
    // A zero width is left out, and the reader then reads 0.
    if (width > 0 &&
        (f.Type == TFieldType::String || f.Type == TFieldType::WideString || IsFixedType(f.Type))) {
      out.append(" WIDTH=\"");
      AppendInteger(out, width);
      out.append('"');
    }
    out.append("/>");
  }
  // The reader skips the empty PARAMS element.
  out.append("</FIELDS><PARAMS/></METADATA><ROWDATA>");
  for (qsizetype r = 0; r < table.RowCount(); ++r) {
    out.append("<ROW");
    // State 0 gets no attribute.
    if (const quint8 state = table.RowState(r)) {
      out.append(" RowState=\"");
      AppendInteger(out, state);
      out.append('"');
    }
    for (int f = 0; f < fields.size(); ++f) {
      const TDataColumn& c = table.Column(f);
      // NULL gets no attribute; the reader fills such gaps with NULL.
      if (c.IsNull(r)) continue;
      out.append(names[std::size_t(f)]);
      AppendValue(out, fields[f], c, r, textMode);
      out.append('"');
    }
    out.append("/>");
  }
  out.append("</ROWDATA></DATAPACKET>");
  return out;
}

// The XML form uses WriteXmlDataPacket's default encoding.
QByteArray WriteDataPacket(const TDataTable& table, TPacketForm form) {
  return form == TPacketForm::Binary ? WriteBinaryDataPacket(table) : WriteXmlDataPacket(table);
}

}  // namespace tallimo
