/*
 * Reads request bodies into "name=value" parameter lines and builds the answers. The three line
 * readers decode the body the way the console wrote it. FormLines splits a form body at "&" and
 * percent-decodes name and value separately, so an escaped "=" or "&" stays inside its value.
 * Param and HasParam both look for the first line starting with "name=". The TDemoAnswer factories
 * set the body, keep status 200, and change the content type only in Bytes.
 */
#include "demo_request.h"

#include <cctype>

#include "service/code_page.h"
#include "service/text_lines.h"

namespace tallimo::demo {

QStringList TDemoRequest::SingleByteLines() const {
  return SplitLines(FromWindows1252(Body));
}

QStringList TDemoRequest::Utf8Lines() const {
  return SplitLines(QString::fromUtf8(Body));
}

QStringList TDemoRequest::FormLines() const {
  QStringList lines;
  if (Body.isEmpty()) return lines;
  for (const QByteArray& pair : Body.split('&')) {
    const qsizetype eq = pair.indexOf('=');
    // A pair without "=" is kept as its decoded text alone. "a=1&&b" gives "a=1", an empty line,
    // and "b".
    if (eq < 0) {
      lines << PercentDecode(QString::fromLatin1(pair), true);
    } else {
      lines << PercentDecode(QString::fromLatin1(pair.left(eq)), true) + u'=' +
                   PercentDecode(QString::fromLatin1(pair.mid(eq + 1)), true);
    }
  }
  return lines;
}

QString Param(const QStringList& lines, const QString& name) {
  const QString prefix = name + u'=';
  for (const QString& line : lines) {
    if (line.startsWith(prefix)) return line.mid(prefix.size());
  }
  return {};
}

bool HasParam(const QStringList& lines, const QString& name) {
  const QString prefix = name + u'=';
  for (const QString& line : lines) {
    if (line.startsWith(prefix)) return true;
  }
  return false;
}

// Works on UTF-8 bytes, so "%C3%A4" gives two bytes that decode together as "ä". A "%" not
// followed by two hex digits, such as at the very end of the text, is kept as it is.
QString PercentDecode(const QString& text, bool plusIsBlank) {
  QByteArray bytes;
  const QByteArray in = text.toUtf8();
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+' && plusIsBlank) {
      bytes.append(' ');
    } else if (c == '%' && i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
      bytes.append(QByteArray::fromHex(in.mid(i + 1, 2)));
      i += 2;
    } else {
      bytes.append(c);
    }
  }
  return QString::fromUtf8(bytes);
}

TDemoAnswer TDemoAnswer::Lines(const QStringList& lines) {
  return Text(lines.join(QStringLiteral("\r\n")));
}

TDemoAnswer TDemoAnswer::Text(const QString& text) {
  TDemoAnswer answer;
  // Text keeps the default UTF-8 plain-text content type.
  answer.Body = text.toUtf8();
  return answer;
}

TDemoAnswer TDemoAnswer::Bytes(const QByteArray& bytes, const QByteArray& contentType) {
  TDemoAnswer answer;
  answer.Body = bytes;
  answer.ContentType = contentType;
  return answer;
}

}  // namespace tallimo::demo
