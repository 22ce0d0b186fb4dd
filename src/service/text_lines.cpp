/*
 * Splits service answers into lines, joins parameter lines, finds name=value entries and reads
 * decimal integers. SplitLines, AppendLines, CountLines and BoundedLines share one scan,
 * ForEachLine, so the count BoundedLines checks matches the lines it then appends.
 */
#include "service/text_lines.h"

namespace tallimo {

namespace {

// Calls `line` with each line's view, by the rules of SplitLines.
template <typename F>
void ForEachLine(QStringView text, F&& line) {
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    line(text.mid(start, i - start));
    // CR LF is one break, but CR CR is two, so "a\r\rb" gives "a", "" and "b".
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Text after the last break is a line; a final break adds none, and an empty text gives none.
  if (start < n) line(text.mid(start));
}

}  // namespace

QStringList SplitLines(QStringView text) {
  QStringList lines;
  AppendLines(text, lines);
  return lines;
}

void AppendLines(QStringView text, QStringList& lines) {
  ForEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
}

qsizetype CountLines(QStringView text) {
  qsizetype count = 0;
  ForEachLine(text, [&count](QStringView) { ++count; });
  return count;
}

QString JoinLines(const QStringList& lines) {
  QString text;
  qsizetype size = 0;
  // Two units per line for CR LF, so the text is allocated once.
  for (const QString& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  return text;
}

QString ValueOf(const QStringList& lines, QStringView name) {
  for (const QString& line : lines) {
    // The name ends at the first '=', so a value may itself hold '='.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

namespace {
bool IsDecimal(QStringView text) {
  qsizetype i = 0;
  // Only an optional sign followed by digits passes; a sign alone or an empty text does not.
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) i = 1;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
  }
  return true;
}
}  // namespace

bool ParseDecimalInt(QStringView text, int& value) {
  if (!IsDecimal(text)) return false;
  bool ok = false;
  const int v = text.toInt(&ok);
  // On overflow ok is false and value stays as it was.
  if (ok) value = v;
  return ok;
}

bool ParseDecimalInt64(QStringView text, qint64& value) {
  if (!IsDecimal(text)) return false;
  bool ok = false;
  const qint64 v = text.toLongLong(&ok);
  if (ok) value = v;
  return ok;
}

std::optional<QStringList> BoundedLines(QStringView text) {
  const qsizetype count = CountLines(text);
  // Example: a text of 800 characters may have 65,536 + 100 lines.
  if (count > kFreeAnswerLines + text.size() / kMinLineChars) return std::nullopt;
  QStringList lines;
  lines.reserve(count);
  AppendLines(text, lines);
  return lines;
}

QString WithoutLineEnd(QString text) {
  while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
  return text;
}

}  // namespace tallimo
