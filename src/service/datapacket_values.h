#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QVariant>
#include <stdexcept>
#include <string_view>

#include "service/datapacket_table.h"

namespace tallimo {

// A cell read as a type it cannot give ("abc" as an integer), or a field that is not there.
class EFieldError : public std::runtime_error {
 public:
  explicit EFieldError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Date-time values are kept as milliseconds with 0001-01-01 00:00 counted as day 1, the binary
// form's own scale: day number × kMsPerDay + milliseconds of the day. Dates have no time part,
// times no day part. Years run from 1 to 9999.
inline constexpr qint64 kMsPerDay = 86'400'000;
inline constexpr qint64 kSerialDayZero = 693'594;  // 1899-12-30, day 0 of the Windows date serial
inline constexpr qint64 kLastDay = 3'652'059;      // 9999-12-31

qint64 DayNumber(int year, int month, int day);  // no validation
bool IsValidDate(int year, int month, int day);
void CivilDate(qint64 dayNumber, int& year, int& month, int& day);
bool IsValidDateTimeMs(qint64 ms);  // within 0001-01-01 .. 9999-12-31 23:59:59.999

// Local wall-clock time, as the packet carries no zone. Invalid for anything outside the range.
QDateTime MsToDateTime(qint64 ms);
bool DateTimeToMs(const QDateTime& value, qint64& ms);

// The packet's value texts (XML form). Parsers return false for text that is not the type.
bool ParsePacketDate(std::string_view text, qint64& ms);      // YYYYMMDD
bool ParsePacketTime(std::string_view text, qint64& ms);      // HH:MM:SSmmm
bool ParsePacketDateTime(std::string_view text, qint64& ms);  // YYYYMMDD[THH:MM:SSmmm]
void AppendPacketDate(QByteArray& out, qint64 ms);
void AppendPacketTime(QByteArray& out, qint64 ms);
void AppendPacketDateTime(QByteArray& out, qint64 ms);  // the date alone at midnight

// Exact decimals: "-12.50" with `decimals` = 2 is -1250. Extra digits round half away from zero.
bool ParseFixed(std::string_view text, int decimals, qint64& scaled);
void AppendFixed(QByteArray& out, qint64 scaled, int decimals, char point = '.');
// Shortest text that reads back as the same number ("." separator).
void AppendPacketFloat(QByteArray& out, double value);
void AppendPacketSingle(QByteArray& out, float value);

// Reading one cell of a table as the console's types. NULL reads as "", 0, false or an invalid
// date-time. Text is what a grid shows: Finnish conventions (decimal comma, d.M.yyyy H:mm:ss,
// the time left out at midnight), True/False for Booleans. Conversions that cannot be made
// throw EFieldError.
QString CellText(const TDataTable& table, qsizetype row, int field);
// Room for one cell's text on the stack; a longer text spills to the heap.
using TCellTextBuffer = QVarLengthArray<char16_t, 64>;
// CellText without making a QString: a text field's characters where the table keeps them;
// integers, Booleans, dates and times written into `scratch` (which is cleared first). Floats,
// fixed decimals and bytes are formatted through CellText. The view lasts until the table or
// `scratch` changes. Null for NULL, as CellText is.
QStringView CellTextView(const TDataTable& table, qsizetype row, int field, TCellTextBuffer& scratch);
qint64 CellInteger(const TDataTable& table, qsizetype row, int field);
double CellFloat(const TDataTable& table, qsizetype row, int field);
bool CellBoolean(const TDataTable& table, qsizetype row, int field);
QDateTime CellDateTime(const TDataTable& table, qsizetype row, int field);
// The typed value: qint64/quint64, double, bool, QDate, QTime, QDateTime, QString or QByteArray;
// a null QVariant for NULL.
QVariant CellValue(const TDataTable& table, qsizetype row, int field);

// A date-time written by people or other programs: yyyy-mm-dd[ hh:mm[:ss[.zzz]]] (also with
// "T"), d.M.yyyy[ H:mm[:ss]] or the packet forms.
bool ParseDateTimeText(QStringView text, qint64& ms);

}  // namespace tallimo
