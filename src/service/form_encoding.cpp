/*
 * Turns text into three percent-encoded forms: HTML form bodies built from name=value lines, whole
 * URI parameter lines, and single parameter values. Each public function converts its text to
 * UTF-8 and tests every byte with its own keep-or-escape predicate, writing each escaped byte
 * through AppendPercent as uppercase %XX.
 */
#include "service/form_encoding.h"

namespace tallimo {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes one byte as % and two uppercase hex digits: for 0xC3 the high nibble 12 gives C and the
// low nibble 3 gives 3, so %C3.
void AppendPercent(QByteArray& out, unsigned char byte) {
  out.append('%');
  out.append(kHex[byte >> 4]);
  out.append(kHex[byte & 0x0F]);
}

bool StaysInForm(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '_';
}

void FormEncodeText(QByteArray& out, const QString& text) {
  // Works on UTF-8 bytes, so ä (bytes C3 A4) becomes %C3%A4, and a space becomes + before the
  // kept-character test is reached.
  for (const char byte : text.toUtf8()) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == ' ') {
      out.append('+');
    } else if (StaysInForm(c)) {
      out.append(static_cast<char>(c));
    } else {
      AppendPercent(out, c);
    }
  }
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool UriEscaped(unsigned char c) {
  if (c <= 32 || c >= 128) return true;
  switch (c) {
    case '*':
    case '<':
    case '>':
    case '#':
    case '%':
    case '{':
    case '}':
    case '|':
    case '\\':
    case '^':
    case '[':
    case ']':
    case '"':
    case '`':
      return true;
    default:
      return false;
  }
}

}  // namespace

QByteArray FormEncode(const QStringList& lines) {
  QByteArray out;
  bool first = true;
  for (const QString& line : lines) {
    if (!first) out.append('&');
    first = false;
    // Splits at the first = only: the line x=y=z gives x=y%3Dz, since the value's own = is
    // escaped.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
      FormEncodeText(out, line);
      continue;
    }
    FormEncodeText(out, line.left(eq));
    out.append('=');
    FormEncodeText(out, line.mid(eq + 1));
  }
  return out;
}

QString UriParamEncode(const QString& text) {
  QByteArray out;
  for (const char byte : text.toUtf8()) {
    const auto c = static_cast<unsigned char>(byte);
    if (UriEscaped(c)) {
      AppendPercent(out, c);
    } else {
      out.append(static_cast<char>(c));
    }
  }
  return QString::fromLatin1(out);
}

QString PercentEncode(const QString& value) {
  QByteArray out;
  for (const char byte : value.toUtf8()) {
    const auto c = static_cast<unsigned char>(byte);
    if (Unreserved(c)) {
      out.append(static_cast<char>(c));
    } else {
      AppendPercent(out, c);
    }
  }
  return QString::fromLatin1(out);
}

}  // namespace tallimo
