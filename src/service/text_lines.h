#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace tallimo {

// Splits a text into lines the way the service's answers are read: a line ends at CR LF, CR or LF,
// and a final line break adds no empty line. An empty text has no lines.
QStringList SplitLines(QStringView text);

// An answer's lines may number kFreeAnswerLines, and beyond that one per kMinLineChars characters.
// A line costs its list up to some 64 bytes besides its text, so the lines stay within about ten
// times the answer's size; an answer of little else but line breaks is not one the service sends.
inline constexpr qsizetype kFreeAnswerLines = 65536;
inline constexpr qsizetype kMinLineChars = 8;
// The lines of an answer, or nothing when there would be more than that.
std::optional<QStringList> BoundedLines(QStringView text);

// The same lines appended to `lines`; their number, without making them.
void AppendLines(QStringView text, QStringList& lines);
qsizetype CountLines(QStringView text);

// A single-value answer or a one-line text without the line breaks that end it.
QString WithoutLineEnd(QString text);

// A parameter list's text: the lines joined by CR LF, with a CR LF after the last line too.
QString JoinLines(const QStringList& lines);

// The value of the first "name=value" line whose name equals `name` ignoring letter case;
// empty when no line has that name.
QString ValueOf(const QStringList& lines, QStringView name);

// Reads a decimal integer, optionally signed, with nothing around it. False (and `value`
// untouched) when the text is not one or does not fit the type.
bool ParseDecimalInt(QStringView text, int& value);
bool ParseDecimalInt64(QStringView text, qint64& value);

}  // namespace tallimo
