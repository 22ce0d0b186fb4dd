/*
 * Converts between Gregorian dates, QDateTime, the packet's XML value texts and the millisecond
 * scale that the header defines, where 0001-01-01 is day 1. It also reads one table cell as text,
 * integer, float, Boolean, date-time or QVariant. Calendar arithmetic goes through DaysFromCivil
 * and CivilDate, and kUnixDayNumber shifts both onto that day-1 scale. Each cell reader first
 * fetches the column and field definition and returns a neutral value for NULL. It then picks a
 * conversion by field type or by column storage. The integer, float, Boolean and date-time readers
 * throw EFieldError through CannotRead when no conversion applies.
 */
#include "service/datapacket_values.h"

#include <QDate>
#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>

#include "service/code_page.h"

namespace tallimo {
namespace {

constexpr qint64 kUnixDayNumber = 719'163;   // day number of 1970-01-01
constexpr qint64 kJulianOffset = 1'721'425;  // Julian day of day number 0

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
qint64 DaysFromCivil(qint64 y, unsigned m, unsigned d) {
  // January and February are counted as the end of the previous year, so a leap day falls last in
  // the counted year; 2024-02-10 is counted within year 2023.
  y -= m <= 2;
  // Floors the division for negative years instead of truncating toward zero.
  const qint64 era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Gives 0 for 1970-01-01 and -719162 for 0001-01-01, which DayNumber turns into day 1.
  return era * 146097 + qint64(doe) - 719468;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 has 29 February days and 1900 has 28. The month must be 1 to 12, and
  // IsValidDate checks that before indexing.
  if (month == 2 && (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return 29;
  return kDays[month - 1];
}

// Reads exactly `n` digits at `pos`.
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& value) {
  // Fails without reading when fewer than n characters remain. After a non-digit, value holds a
  // partial number, which callers discard on false.
  if (pos + n > s.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// A non-negative number's decimal digits, at least `width` of them, onto a text of bytes or of
// UTF-16 units.
template <typename TText, typename TValue>
void AppendDigits(TText& out, TValue value, int width = 1) {
  char buf[24];
  int n = 0;
  // The do-while writes at least one digit, so 0 gives "0", and pads with leading zeros up to
  // width: 7 with width 2 gives "07". Digits are collected least significant first and emitted in
  // reverse.
  do {
    buf[n++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0 || n < width);
  while (n > 0) out.append(typename TText::value_type(buf[--n]));
}

// No overflow check. 10^18 is the largest power that fits qint64, which matches the 18 decimals
// that ParseFixed accepts.
qint64 Pow10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Delphi-style general number text with the Finnish decimal comma: 15 significant digits.
QString FloatText(double v) {
  // 1234.5 becomes "1234,5" and 1.5e+20 becomes "1,5E20".
  QString s = QString::number(v, 'g', 15);
  s.replace(u'.', u',');
  s.replace(QStringLiteral("e+"), QStringLiteral("E"));
  s.replace(QStringLiteral("e-"), QStringLiteral("E-"));
  return s;
}

QString FieldName(const TDataTable& table, int field) {
  return table.Fields()[field].Name;
}

// Being [[noreturn]] lets the callers' switch cases and function ends finish on this call without
// a return.
[[noreturn]] void CannotRead(const TDataTable& table, int field, const QString& value, const char* as) {
  throw EFieldError(QStringLiteral("The value '%1' of the field '%2' cannot be read as %3.")
                        .arg(value, FieldName(table, field), QLatin1String(as)));
}

bool ParseNumberText(QStringView text, double& value) {
  QString t = text.trimmed().toString();
  t.replace(u',', u'.');
  bool ok = false;
  value = t.toDouble(&ok);
  return ok && std::isfinite(value);
}

}  // namespace

qint64 DayNumber(int year, int month, int day) {
  // A month 13 or day 40 still yields a number, so text parsers call IsValidDate first.
  return DaysFromCivil(year, unsigned(month), unsigned(day)) + kUnixDayNumber;
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

void CivilDate(qint64 dayNumber, int& year, int& month, int& day) {
  // The inverse of DaysFromCivil, undoing each of its steps, so for a valid date
  // CivilDate(DayNumber(y, m, d)) gives back y, m, d.
  qint64 z = dayNumber - kUnixDayNumber + 719468;
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  // Months here count from March: mp 10 and 11 are January and February, which belong to the
  // following year, hence the +1 on year.
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(qint64(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsValidDateTimeMs(qint64 ms) {
  // Day 0 and negatives are refused. kMsPerDay itself, 0001-01-01 00:00, is the smallest value
  // accepted.
  return ms >= kMsPerDay && ms < (kLastDay + 1) * kMsPerDay;
}

QDateTime MsToDateTime(qint64 ms) {
  if (!IsValidDateTimeMs(ms)) return QDateTime();
  // Adds kJulianOffset to turn the day number into the Julian day QDate expects. The date and time
  // figures are used as they are, with no zone conversion.
  const QDate date = QDate::fromJulianDay(ms / kMsPerDay + kJulianOffset);
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms % kMsPerDay)));
}

// Stores the date and time figures as the QDateTime holds them, without converting zones. Only the
// year range and date validity are checked.
bool DateTimeToMs(const QDateTime& value, qint64& ms) {
  if (!value.isValid()) return false;
  const QDate d = value.date();
  if (!IsValidDate(d.year(), d.month(), d.day())) return false;
  ms = DayNumber(d.year(), d.month(), d.day()) * kMsPerDay + value.time().msecsSinceStartOfDay();
  return true;
}

bool ParsePacketDate(std::string_view text, qint64& ms) {
  int y = 0, m = 0, d = 0;
  // Exactly eight digits: "20240229" is accepted because 2024 is a leap year, while "20230229"
  // fails IsValidDate.
  if (text.size() != 8 || !Digits(text, 0, 4, y) || !Digits(text, 4, 2, m) || !Digits(text, 6, 2, d))
    return false;
  if (!IsValidDate(y, m, d)) return false;
  ms = DayNumber(y, m, d) * kMsPerDay;
  return true;
}

bool ParsePacketTime(std::string_view text, qint64& ms) {
  // HH:MM:SSmmm. The seconds group is padded on the right, so "09" is 9 000 ms.
  int h = 0, m = 0, secMs = 0;
  // Hours and minutes are required, and plain "HH:MM" is accepted with zero seconds.
  if (!Digits(text, 0, 2, h) || text.size() < 5 || text[2] != ':' || !Digits(text, 3, 2, m)) return false;
  if (text.size() > 5) {
    if (text[5] != ':') return false;
    const std::size_t n = text.size() - 6;
    // One to five digits after the second colon, padded on the right to five: "0950" gives 9500
    // ms.
    if (n == 0 || n > 5 || !Digits(text, 6, n, secMs)) return false;
    for (std::size_t i = n; i < 5; ++i) secMs *= 10;
  }
  // The 59'999 cap leaves no room for a leap second.
  if (h > 23 || m > 59 || secMs > 59'999) return false;
  ms = (h * 60 + m) * 60'000LL + secMs;
  return true;
}

bool ParsePacketDateTime(std::string_view text, qint64& ms) {
  // Eight characters is the date alone, at midnight.
  if (text.size() == 8) return ParsePacketDate(text, ms);
  // The separator at index 8 may be 'T' or 't', and the time starts at index 9.
  if (text.size() < 10 || (text[8] != 'T' && text[8] != 't')) return false;
  qint64 day = 0, time = 0;
  if (!ParsePacketDate(text.substr(0, 8), day) || !ParsePacketTime(text.substr(9), time)) return false;
  ms = day + time;
  return true;
}

void AppendPacketDate(QByteArray& out, qint64 ms) {
  int y = 0, m = 0, d = 0;
  CivilDate(ms / kMsPerDay, y, m, d);
  AppendDigits(out, y, 4);
  AppendDigits(out, m, 2);
  AppendDigits(out, d, 2);
}

void AppendPacketTime(QByteArray& out, qint64 ms) {
  // 3'723'004 ms (1 h 2 min 3.004 s) is written as "01:02:03004", with seconds and milliseconds as
  // one five-digit group.
  ms %= kMsPerDay;
  AppendDigits(out, ms / 3'600'000, 2);
  out.append(':');
  AppendDigits(out, ms / 60'000 % 60, 2);
  out.append(':');
  AppendDigits(out, ms % 60'000, 5);
}

void AppendPacketDateTime(QByteArray& out, qint64 ms) {
  AppendPacketDate(out, ms);
  // Midnight is written as the date alone, which ParsePacketDateTime reads back through its
  // eight-character branch.
  if (ms % kMsPerDay == 0) return;
  out.append('T');
  AppendPacketTime(out, ms);
}

bool ParseFixed(std::string_view text, int decimals, qint64& scaled) {
  // Above 18 decimals, a scale of 10^decimals could not fit qint64.
  if (decimals < 0 || decimals > 18) return false;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  quint64 value = 0;
  int digits = 0, fraction = -1;  // fraction: digits seen after the point, -1 before it
  bool roundUp = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Only the first point starts the fraction; a second point reaches the digit check and fails.
    if (c == '.' && fraction < 0) {
      fraction = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    ++digits;
    // Digits past the scale are still validated but not added: with decimals 0, "12.7" gives 13,
    // and "12.749" with decimals 2 gives 1275.
    if (fraction >= 0 && fraction >= decimals) {
      // Beyond the scale: only the first extra digit decides the rounding.
      if (fraction == decimals) roundUp = c >= '5';
      ++fraction;
      continue;
    }
    if (fraction >= 0) ++fraction;
    if (__builtin_mul_overflow(value, quint64(10), &value) ||
        __builtin_add_overflow(value, quint64(c - '0'), &value))
      return false;
  }
  // Refuses texts with no digit such as "", "-" or ".".
  if (digits == 0) return false;
  // Pads missing decimals: "12" with decimals 2 becomes 1200, and ".5" becomes 50.
  for (int f = std::max(fraction, 0); f < decimals; ++f) {
    if (__builtin_mul_overflow(value, quint64(10), &value)) return false;
  }
  // Rounding is applied to the magnitude, so halves round away from zero: "-12.505" with decimals
  // 2 gives -1251.
  if (roundUp && __builtin_add_overflow(value, quint64(1), &value)) return false;
  // Allows one more for negatives so the lowest qint64 can be parsed.
  const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                 : quint64(std::numeric_limits<qint64>::max());
  if (value > limit) return false;
  scaled = negative ? qint64(0 - value) : qint64(value);
  return true;
}

void AppendFixed(QByteArray& out, qint64 scaled, int decimals, char point) {
  // Negating in unsigned arithmetic gives the magnitude of the lowest qint64 without overflow.
  const quint64 magnitude = scaled < 0 ? 0 - quint64(scaled) : quint64(scaled);
  if (scaled < 0) out.append('-');
  const quint64 p = quint64(Pow10(decimals));
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude / p);
  out.append(buf, end - buf);
  if (decimals > 0) {
    out.append(point);
    // Fraction digits are written right to left with leading zeros: scaled 5 with decimals 3 gives
    // "0.005", and -1250 with decimals 2 gives "-12.50".
    quint64 frac = magnitude % p;
    char digits[20];
    for (int i = decimals - 1; i >= 0; --i) {
      digits[i] = char('0' + frac % 10);
      frac /= 10;
    }
    out.append(digits, decimals);
  }
}

void AppendPacketFloat(QByteArray& out, double value) {
  char buf[32];
  // std::to_chars without a precision writes the shortest text that reads back exactly, always
  // with '.' whatever the locale.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end - buf);
}

void AppendPacketSingle(QByteArray& out, float value) {
  char buf[32];
  // The float overload keeps float precision, so 0.1f writes "0.1" rather than the digits of its
  // widened double.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end - buf);
}

namespace {

void WriteInteger(TCellTextBuffer& out, qint64 value) {
  if (value < 0) out.append(u'-');
  // Unsigned negation gives the magnitude even for the lowest qint64.
  AppendDigits(out, value < 0 ? 0 - quint64(value) : quint64(value));
}

// d.M.yyyy of a valid date-time's day.
void WriteDate(TCellTextBuffer& out, qint64 ms) {
  int year = 0, month = 0, day = 0;
  // 2024-03-05 is written "5.3.2024", with day and month unpadded and the year padded to four
  // digits.
  CivilDate(ms / kMsPerDay, year, month, day);
  AppendDigits(out, quint64(day));
  out.append(u'.');
  AppendDigits(out, quint64(month));
  out.append(u'.');
  AppendDigits(out, quint64(year), 4);
}

// H:mm:ss of milliseconds within a day.
void WriteTime(TCellTextBuffer& out, qint64 msOfDay) {
  // Milliseconds are truncated and the hour is unpadded: 9 h 5 min 3.7 s gives "9:05:03".
  const qint64 seconds = msOfDay / 1000;
  AppendDigits(out, quint64(seconds / 3600));
  out.append(u':');
  AppendDigits(out, quint64(seconds / 60 % 60), 2);
  out.append(u':');
  AppendDigits(out, quint64(seconds % 60), 2);
}

void WriteText(TCellTextBuffer& out, QStringView text) {
  out.append(text.utf16(), text.size());
}

QStringView Written(const TCellTextBuffer& out) {
  // An empty scratch yields a null view, the same result a NULL cell gives.
  return out.isEmpty() ? QStringView() : QStringView(out.constData(), out.size());
}

}  // namespace

QStringView CellTextView(const TDataTable& table, qsizetype row, int field, TCellTextBuffer& scratch) {
  // Cleared first so text from a previous cell cannot carry over. Text fields leave it empty and
  // return a view into the table instead.
  scratch.clear();
  const TDataColumn& c = table.Column(field);
  if (c.IsNull(row)) return QStringView();
  const TFieldDef& f = table.Fields()[field];
  switch (f.Type) {
    case TFieldType::UInt64:
      // UInt64 values sit in the signed slot; the cast reinterprets the bits so values above
      // qint64's maximum print as their unsigned value.
      AppendDigits(scratch, quint64(c.Int(row)));
      break;
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::Single:
      WriteText(scratch, FloatText(c.Float(row)));
      break;
    case TFieldType::Fixed:
    case TFieldType::FixedFmt: {
      QByteArray out;
      // Uses a decimal comma: scaled 1250 with decimals 2 gives "12,50".
      AppendFixed(out, c.Int(row), f.Decimals, ',');
      WriteText(scratch, QString::fromLatin1(out));
      break;
    }
    case TFieldType::Boolean:
      WriteText(scratch, c.Int(row) ? u"True" : u"False");
      break;
    case TFieldType::Date:
      // An out-of-range date writes nothing, so the result is a null view as for NULL.
      if (IsValidDateTimeMs(c.Int(row))) WriteDate(scratch, c.Int(row));
      break;
    case TFieldType::Time:
      // A negative remainder writes nothing.
      if (c.Int(row) % kMsPerDay >= 0) WriteTime(scratch, c.Int(row) % kMsPerDay);
      break;
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime: {
      // Written from the packet's wall-clock figures: a time that the local zone skips (the hour
      // of a spring-forward change) is shown as the packet has it, not moved by the zone.
      const qint64 ms = c.Int(row);
      if (!IsValidDateTimeMs(ms)) break;
      WriteDate(scratch, ms);
      if (ms % kMsPerDay != 0) {
        scratch.append(u' ');
        WriteTime(scratch, ms % kMsPerDay);
      }
      break;
    }
    case TFieldType::String:
    case TFieldType::WideString:
    case TFieldType::Memo:
    case TFieldType::WideMemo:
      // The view points into the table's storage and lasts only while the table is unchanged.
      return c.Text(row);
    case TFieldType::Blob:
      WriteText(scratch, FromWindows1252(c.Bytes(row)));
      break;
    default:
      WriteInteger(scratch, c.Int(row));
      break;
  }
  return Written(scratch);
}

QString CellText(const TDataTable& table, qsizetype row, int field) {
  TCellTextBuffer scratch;
  // toString copies the characters before the local scratch goes away.
  return CellTextView(table, row, field, scratch).toString();
}

qint64 CellInteger(const TDataTable& table, qsizetype row, int field) {
  const TDataColumn& c = table.Column(field);
  if (c.IsNull(row)) return 0;
  const TFieldDef& f = table.Fields()[field];
  // A UInt64 above qint64's maximum appears negative in the signed slot and cannot be returned as
  // qint64.
  if (f.Type == TFieldType::UInt64 && c.Int(row) < 0)
    CannotRead(table, field, CellText(table, row, field), "an integer");
  if (IsIntegerType(f.Type) || f.Type == TFieldType::Boolean) return c.Int(row);
  double v = 0;
  switch (c.Storage()) {
    case TStorage::Float:
      v = c.Float(row);
      break;
    case TStorage::Int:
      if (!IsFixedType(f.Type)) CannotRead(table, field, CellText(table, row, field), "an integer");
      // Fixed values are scaled back before rounding: 1250 with decimals 2 gives 12.5, which
      // rounds to 12, while 1350 rounds to 14.
      v = double(c.Int(row)) / double(Pow10(f.Decimals));
      break;
    case TStorage::Text: {
      bool ok = false;
      // Text must be an exact integer; "12.5" is refused, not rounded.
      const qint64 n = c.Text(row).trimmed().toLongLong(&ok);
      if (!ok) CannotRead(table, field, c.Text(row).toString(), "an integer");
      return n;
    }
    case TStorage::Bytes:
      CannotRead(table, field, CellText(table, row, field), "an integer");
  }
  v = std::nearbyint(v);  // round half to even, as the engine's own rounding does
  // NaN fails both comparisons and is refused too. The bound sits inside qint64's range so the
  // cast cannot overflow.
  if (!(v >= -9.2e18 && v <= 9.2e18)) CannotRead(table, field, CellText(table, row, field), "an integer");
  return qint64(v);
}

double CellFloat(const TDataTable& table, qsizetype row, int field) {
  const TDataColumn& c = table.Column(field);
  if (c.IsNull(row)) return 0;
  const TFieldDef& f = table.Fields()[field];
  switch (c.Storage()) {
    case TStorage::Float:
      return c.Float(row);
    case TStorage::Int:
      // Reinterpreted as unsigned so a value above 2^63 reads as positive.
      if (f.Type == TFieldType::UInt64) return double(quint64(c.Int(row)));
      if (IsFixedType(f.Type)) return double(c.Int(row)) / double(Pow10(f.Decimals));
      // Turns stored milliseconds into serial days counted from kSerialDayZero, with the time as a
      // fraction: noon of the day after kSerialDayZero gives 1.5.
      if (IsDateTimeType(f.Type)) return double(c.Int(row)) / double(kMsPerDay) - double(kSerialDayZero);
      return double(c.Int(row));
    case TStorage::Text: {
      double v = 0;
      if (!ParseNumberText(c.Text(row), v)) CannotRead(table, field, c.Text(row).toString(), "a number");
      return v;
    }
    case TStorage::Bytes:
      break;
  }
  // Byte columns fall through to this throw.
  CannotRead(table, field, CellText(table, row, field), "a number");
}

bool CellBoolean(const TDataTable& table, qsizetype row, int field) {
  const TDataColumn& c = table.Column(field);
  if (c.IsNull(row)) return false;
  const TFieldDef& f = table.Fields()[field];
  switch (c.Storage()) {
    case TStorage::Float:
      // Any non-zero value, NaN included, reads as true.
      return c.Float(row) != 0;
    case TStorage::Int:
      // Date-time integers are refused rather than read as non-zero.
      if (IsDateTimeType(f.Type)) break;
      return c.Int(row) != 0;
    case TStorage::Text: {
      const QStringView t = c.Text(row).trimmed();
      if (t.isEmpty()) return false;
      const QChar first = t[0].toUpper();
      // Only the first character decides: "Yes", "true" and "1" give true, "No" and "0" give
      // false, and "2" or "x" throws.
      if (first == u'T' || first == u'Y' || first == u'1') return true;
      if (first == u'F' || first == u'N' || first == u'0') return false;
      break;
    }
    case TStorage::Bytes:
      break;
  }
  CannotRead(table, field, CellText(table, row, field), "a Boolean");
}

QDateTime CellDateTime(const TDataTable& table, qsizetype row, int field) {
  const TDataColumn& c = table.Column(field);
  if (c.IsNull(row)) return QDateTime();
  const TFieldDef& f = table.Fields()[field];
  if (IsDateTimeType(f.Type)) {
    // A time alone carries the date 1899-12-30, as in a date-time field.
    const qint64 ms = f.Type == TFieldType::Time ? kSerialDayZero * kMsPerDay + c.Int(row) : c.Int(row);
    return MsToDateTime(ms);
  }
  if (c.Storage() == TStorage::Text) {
    qint64 ms = 0;
    if (!ParseDateTimeText(c.Text(row), ms)) CannotRead(table, field, c.Text(row).toString(), "a date-time");
    return MsToDateTime(ms);
  }
  // Float storage and plain integers are read as serial days through CellFloat. Fixed, Boolean and
  // byte columns reach the throw.
  if (c.Storage() == TStorage::Float ||
      (c.Storage() == TStorage::Int && !IsFixedType(f.Type) && f.Type != TFieldType::Boolean)) {
    const double serial = CellFloat(table, row, field);
    // Serial 1.5 gives the milliseconds of noon on the day after kSerialDayZero. std::round takes
    // halves away from zero to whole milliseconds.
    const double ms = std::round((serial + double(kSerialDayZero)) * double(kMsPerDay));
    // Checks the same range as IsValidDateTimeMs, but on the double, before the cast.
    if (ms >= double(kMsPerDay) && ms < double((kLastDay + 1) * kMsPerDay)) return MsToDateTime(qint64(ms));
  }
  CannotRead(table, field, CellText(table, row, field), "a date-time");
}

QVariant CellValue(const TDataTable& table, qsizetype row, int field) {
  const TDataColumn& c = table.Column(field);
  if (c.IsNull(row)) return QVariant();
  const TFieldDef& f = table.Fields()[field];
  switch (f.Type) {
    case TFieldType::UInt64:
      return QVariant::fromValue(quint64(c.Int(row)));
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::Single:
      return c.Float(row);
    case TFieldType::Fixed:
    case TFieldType::FixedFmt:
      return CellFloat(table, row, field);
    case TFieldType::Boolean:
      return c.Int(row) != 0;
    case TFieldType::Date:
      // An out-of-range value gives an invalid QDateTime, and so an invalid QDate.
      return MsToDateTime(c.Int(row)).date();
    case TFieldType::Time:
      return QTime::fromMSecsSinceStartOfDay(int(c.Int(row) % kMsPerDay));
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime:
      return MsToDateTime(c.Int(row));
    case TFieldType::String:
    case TFieldType::WideString:
    case TFieldType::Memo:
    case TFieldType::WideMemo:
      return c.Text(row).toString();
    case TFieldType::Blob:
      return c.Bytes(row).toByteArray();
    default:
      // Any other type is returned as a signed qint64.
      return QVariant::fromValue(c.Int(row));
  }
}

namespace {

// A small cursor over a date-time text written by people.
struct TTextCursor {
  QStringView s;
  qsizetype i = 0;
  // Reads at most maxDigits, so "20241" with a maximum of 4 reads 2024. Digits are consumed even
  // when too few are found, so a failed call leaves the cursor moved.
  bool Number(int minDigits, int maxDigits, int& value) {
    value = 0;
    int n = 0;
    while (i < s.size() && n < maxDigits && s[i] >= u'0' && s[i] <= u'9') {
      value = value * 10 + (s[i].unicode() - u'0');
      ++i;
      ++n;
    }
    return n >= minDigits;
  }
  // Consumes only on a match, so optional separators can be tried in turn.
  bool Char(char16_t c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  bool AtEnd() const { return i == s.size(); }
};

bool ParseClock(TTextCursor& cur, qint64& ms) {
  int h = 0, m = 0, sec = 0, milli = 0;
  // The hour takes one or two digits and the minutes exactly two, as in "9:05".
  if (!cur.Number(1, 2, h) || !cur.Char(u':') || !cur.Number(2, 2, m)) return false;
  if (cur.Char(u':')) {
    if (!cur.Number(2, 2, sec)) return false;
    if (cur.Char(u'.') || cur.Char(u',')) {
      const qsizetype start = cur.i;
      if (!cur.Number(1, 3, milli)) return false;
      // Pads the fraction on the right: ".5" gives 500 ms and ".05" gives 50 ms. Digits past three
      // are left unread, so the caller's end check fails.
      for (qsizetype k = cur.i - start; k < 3; ++k) milli *= 10;
    }
  }
  if (h > 23 || m > 59 || sec > 59) return false;
  ms = ((h * 60LL + m) * 60 + sec) * 1000 + milli;
  return true;
}

}  // namespace

bool ParseDateTimeText(QStringView text, qint64& ms) {
  text = text.trimmed();
  // Texts of 8 to 24 characters are first tried as packet forms, but only when all are ASCII, so
  // toLatin1 keeps every character.
  if (text.size() >= 8 && text.size() <= 24) {
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
    if (ascii) {
      const QByteArray latin = text.toLatin1();
      if (ParsePacketDateTime(std::string_view(latin.constData(), std::size_t(latin.size())), ms))
        return true;
    }
  }
  TTextCursor cur{text};
  int y = 0, m = 0, d = 0;
  // One-digit month and day are allowed, as in "2024-3-5".
  if (cur.Number(4, 4, y) && cur.Char(u'-')) {  // yyyy-mm-dd
    if (!cur.Number(1, 2, m) || !cur.Char(u'-') || !cur.Number(1, 2, d)) return false;
  } else {  // d.M.yyyy
    // For "12.3.2024" the four-digit read takes only "12" and fails, so the cursor is reset to
    // read day first.
    cur.i = 0;
    if (!cur.Number(1, 2, d) || !cur.Char(u'.') || !cur.Number(1, 2, m) || !cur.Char(u'.') ||
        !cur.Number(4, 4, y))
      return false;
  }
  if (!IsValidDate(y, m, d)) return false;
  qint64 clock = 0;
  if (!cur.AtEnd()) {
    // A single space or 'T', then a clock that must end the text: "2024-03-05 9:05" gives 09:05.
    if (!cur.Char(u' ') && !cur.Char(u'T')) return false;
    if (!ParseClock(cur, clock) || !cur.AtEnd()) return false;
  }
  // Without a clock the value is the date at midnight.
  ms = DayNumber(y, m, d) * kMsPerDay + clock;
  return true;
}

}  // namespace tallimo
