/*
 * Stores a packet's content in columns. Each TDataColumn keeps one field's values either densely,
 * with a slot and a NULL bit per row, or sparsely, with only the present values and their
 * ascending row numbers. It turns dense when half its rows hold a value and sparse when fewer than
 * a quarter do. Texts and bytes share one buffer per column, cut into values by an Ends array.
 * TDataTable owns the field definitions, one column per field and optional row states. Readers
 * append to the columns and then call FinishRow, while AppendRow first checks a QVariant row
 * against the field types.
 */
#include "service/datapacket_table.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

#include "service/datapacket_values.h"

namespace tallimo {

// Every type not listed here (integers, Fixed, Boolean, dates and times) gets Int storage. That is
// why fixed decimals are kept scaled and date-times as milliseconds.
TStorage StorageOf(TFieldType type) {
  switch (type) {
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::Single:
      return TStorage::Float;
    case TFieldType::String:
    case TFieldType::WideString:
    case TFieldType::Memo:
    case TFieldType::WideMemo:
      return TStorage::Text;
    case TFieldType::Blob:
      return TStorage::Bytes;
    default:
      return TStorage::Int;
  }
}

bool IsIntegerType(TFieldType type) {
  // This relies on the enum's order: the eight integer types Int8 through UInt64 come first. A
  // type inserted before UInt64 would count as an integer.
  return type <= TFieldType::UInt64;
}

bool IsDateTimeType(TFieldType type) {
  return type == TFieldType::Date || type == TFieldType::Time || type == TFieldType::DateTime ||
         type == TFieldType::SqlDateTime;
}

bool IsFixedType(TFieldType type) {
  return type == TFieldType::Fixed || type == TFieldType::FixedFmt;
}

QString XmlTypeName(TFieldType type) {
  switch (type) {
    case TFieldType::Int8:
      return QStringLiteral("i1");
    case TFieldType::Int16:
      return QStringLiteral("i2");
    case TFieldType::Int32:
      return QStringLiteral("i4");
    case TFieldType::Int64:
      return QStringLiteral("i8");
    case TFieldType::UInt8:
      return QStringLiteral("ui1");
    case TFieldType::UInt16:
      return QStringLiteral("ui2");
    case TFieldType::UInt32:
      return QStringLiteral("ui4");
    case TFieldType::UInt64:
      return QStringLiteral("ui8");
    case TFieldType::Float:
    case TFieldType::Currency:
      return QStringLiteral("r8");
    case TFieldType::Single:
      return QStringLiteral("r4");
    case TFieldType::Fixed:
      return QStringLiteral("fixed");
    case TFieldType::FixedFmt:
      return QStringLiteral("fixedFMT");
    case TFieldType::Boolean:
      return QStringLiteral("boolean");
    case TFieldType::Date:
      return QStringLiteral("date");
    case TFieldType::Time:
      return QStringLiteral("time");
    case TFieldType::DateTime:
      return QStringLiteral("dateTime");
    case TFieldType::SqlDateTime:
      return QStringLiteral("SQLdateTime");
    case TFieldType::String:
      return QStringLiteral("string");
    case TFieldType::WideString:
      return QStringLiteral("string.uni");
    case TFieldType::Memo:
    case TFieldType::WideMemo:
    case TFieldType::Blob:
      return QStringLiteral("bin.hex");
  }
  // Only a value outside the enumerators reaches this line, and it gets an empty name.
  return QString();
}

// --- TDataColumn ---

TDataColumn::TDataColumn(const TDataColumn& other)
    : values_(other.values_ ? std::make_unique<TValues>(*other.values_) : nullptr),
      count_(other.count_),
      present_(other.present_),
      storage_(other.storage_),
      dense_(other.dense_) {}

TDataColumn::~TDataColumn() = default;

void TDataColumn::swap(TDataColumn& other) noexcept {
  std::swap(values_, other.values_);
  std::swap(count_, other.count_);
  std::swap(present_, other.present_);
  std::swap(storage_, other.storage_);
  std::swap(dense_, other.dense_);
}

void TDataColumn::TooManyRows() {
  throw EDataPacketError(QStringLiteral("A table holds more than 4G rows."));
}

void TDataColumn::CreateValues() {
  values_ = std::make_unique<TValues>();
  // Text and byte columns start Ends with 0, so slot i spans Ends[i] to Ends[i+1] and the first
  // value needs no special case.
  if (storage_ == TStorage::Text || storage_ == TStorage::Bytes) values_->Ends.push_back(0);
}

qsizetype TDataColumn::SparseSlot(qsizetype row) const {
  if (!values_) return -1;
  const quint32* rows = values_->Rows.data();
  const quint32* end = rows + values_->Rows.size();
  // This is a binary search over the ascending Rows. For Rows {2, 7, 9}, row 7 gives slot 1 and
  // row 8 gives -1 (NULL). A column with no values_ is all NULL.
  const quint32* at = std::lower_bound(rows, end, quint32(row));
  return at != end && *at == quint32(row) ? at - rows : -1;
}

void TDataColumn::PresentSparse() {
  // A dense column at kMaxRows also arrives here from Present, and it throws before any
  // sparse-only step runs.
  if (count_ == kMaxRows) TooManyRows();
  // The value was already pushed into Numbers or Ends, so recording its row here keeps Rows and
  // the values paired slot for slot.
  values_->Rows.push_back(count_);
  ++count_;
  ++present_;
  // The column turns dense once at least half its rows hold a value. A fresh column whose first
  // row has a value goes dense at once (2 × 1 ≥ 1). It turns back to sparse only below a quarter,
  // so it does not flip at a single threshold.
  if (2 * quint64(present_) >= count_) MakeDense();
}

void TDataColumn::AppendNulls(qsizetype n) {
  if (n <= 0) return;
  // This is checked before anything changes, so an oversized request leaves the column as it was.
  if (quint64(n) > kMaxRows - count_) TooManyRows();
  // The density test counts the rows after the append. Example: 10 present of 30 rows plus 20
  // NULLs gives 40 < 50, so the column goes sparse first.
  if (dense_ && 4 * quint64(present_) < quint64(count_) + quint64(n)) MakeSparse();
  if (!dense_) {
    // In a sparse column, NULL rows cost only the count.
    count_ += quint32(n);
    return;
  }
  TValues& v = *values_;
  const bool numbers = storage_ == TStorage::Int || storage_ == TStorage::Float;
  for (qsizetype i = 0; i < n; ++i) {
    // A new NULL word starts at every 64th row.
    if ((count_ & 63) == 0) v.Nulls.push_back(0);
    v.Nulls[v.Nulls.size() - 1] |= quint64(1) << (count_ & 63);
    // NULL slots hold 0 for numbers, or an empty span that repeats the last end for texts and
    // bytes, so a dense column keeps exactly one slot per row.
    if (numbers)
      v.Numbers.push_back(0);
    else
      v.Ends.push_back(v.Ends.back());
    ++count_;
  }
}

void TDataColumn::AppendText(QStringView text) {
  TValues& v = Values();
  v.Chars.Append(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
  // The characters go in first and Ends records where they stop. Present then closes the row and,
  // in a sparse column, records its row number.
  v.Ends.push_back(quint32(v.Chars.size()));
  Present();
}

void TDataColumn::AppendBytes(QByteArrayView bytes) {
  TValues& v = Values();
  v.Bytes.Append(bytes.data(), std::size_t(bytes.size()));
  v.Ends.push_back(quint32(v.Bytes.size()));
  Present();
}

void TDataColumn::SetInt(qsizetype row, qint64 value) {
  TValues& v = Values();
  // SetInt never adds rows, so row must be below Size(). It writes into Numbers, so it is meant
  // for Int or Float storage.
  if (dense_) {
    v.Numbers[std::size_t(row)] = value;
    quint64& word = v.Nulls[std::size_t(row) >> 6];
    const quint64 bit = quint64(1) << (row & 63);
    // present_ grows only when the row was NULL before, so overwriting an existing value leaves
    // the counts alone.
    if (word & bit) {
      word &= ~bit;
      ++present_;
    }
    return;
  }
  const quint32* rows = v.Rows.data();
  // In a sparse column, the row's place among the ascending row numbers is found first. An
  // existing value there is replaced in place.
  const auto at = std::size_t(std::lower_bound(rows, rows + v.Rows.size(), quint32(row)) - rows);
  if (at < v.Rows.size() && v.Rows[at] == quint32(row)) {
    v.Numbers[at] = value;
    return;
  }
  // A NULL row gets its number and value inserted at that place, which shifts the later slots up
  // by one and keeps Rows ascending.
  v.Rows.Insert(at, quint32(row));
  v.Numbers.Insert(at, value);
  ++present_;
  if (2 * quint64(present_) >= count_) MakeDense();
}

// Both layouts keep the values in row order, so texts and bytes stay where they are: only the
// slots and their ends change.
void TDataColumn::MakeDense() {
  TValues& v = *values_;
  const bool numbers = storage_ == TStorage::Int || storage_ == TStorage::Float;
  TPlainBuffer<quint64> nulls;
  nulls.reserve((std::size_t(count_) + 63) / 64);
  // Every bit starts set (all NULL), and the last word is cut to the rows that exist. For 70 rows,
  // the second word keeps only its low 6 bits.
  for (std::size_t w = 0; w < (std::size_t(count_) + 63) / 64; ++w) nulls.push_back(~quint64(0));
  if (count_ & 63) nulls[nulls.size() - 1] = (quint64(1) << (count_ & 63)) - 1;
  TPlainBuffer<qint64> perRow;
  TPlainBuffer<quint32> ends;
  if (numbers) {
    perRow.reserve(count_);
    // The per-row numbers come out zeroed in one step through Space and Commit, so NULL rows read
    // 0 without a push per row.
    std::memset(perRow.Space(count_), 0, count_ * sizeof(qint64));
    perRow.Commit(count_);
  } else {
    ends.reserve(std::size_t(count_) + 1);
    ends.push_back(0);
  }
  std::size_t next = 0;  // the next value, in row order
  for (quint32 r = 0; r < count_; ++r) {
    // Rows is ascending, so a single cursor walking the rows in order meets each stored value
    // exactly once.
    const bool present = next < v.Rows.size() && v.Rows[next] == r;
    if (present) nulls[r >> 6] &= ~(quint64(1) << (r & 63));
    if (numbers) {
      if (present) perRow[r] = v.Numbers[next];
    } else {
      // In the sparse layout, Ends[next + 1] is where the next value ends in the unchanged Chars
      // or Bytes buffer. A NULL row repeats the previous end, which gives an empty span.
      ends.push_back(present ? v.Ends[next + 1] : ends.back());
    }
    if (present) ++next;
  }
  v.Nulls = std::move(nulls);
  // Rows is released, since a dense column finds a value by its row number.
  v.Rows = TPlainBuffer<quint32>();
  if (numbers)
    v.Numbers = std::move(perRow);
  else
    v.Ends = std::move(ends);
  dense_ = true;
}

void TDataColumn::MakeSparse() {
  TValues& v = *values_;
  const bool numbers = storage_ == TStorage::Int || storage_ == TStorage::Float;
  TPlainBuffer<quint32> rows;
  TPlainBuffer<qint64> values;
  TPlainBuffer<quint32> ends;
  rows.reserve(present_);
  if (numbers)
    values.reserve(present_);
  else {
    ends.reserve(std::size_t(present_) + 1);
    ends.push_back(0);
  }
  for (quint32 r = 0; r < count_; ++r) {
    // Rows whose NULL bit is set are skipped. Each present row keeps its number and its end
    // offset, so the text buffer stays as it is.
    if ((v.Nulls[r >> 6] >> (r & 63)) & 1) continue;
    rows.push_back(r);
    if (numbers)
      values.push_back(v.Numbers[r]);
    else
      ends.push_back(v.Ends[std::size_t(r) + 1]);
  }
  v.Nulls = TPlainBuffer<quint64>();
  v.Rows = std::move(rows);
  if (numbers)
    v.Numbers = std::move(values);
  else
    v.Ends = std::move(ends);
  dense_ = false;
}

void TDataColumn::ReserveLike(qsizetype rows, qsizetype have) {
  // There is nothing to scale from before any value or row exists, and nothing to do when rows
  // does not exceed have.
  if (!values_ || have <= 0 || rows <= have) return;
  TValues& v = *values_;
  // Example: 1,000 rows so far and 10,000 wanted give a scale of 10. A sparse column with 80
  // values then reserves 864 slots, and 20,000 characters get room for 216,000.
  const double scale = double(rows) / double(have);
  // A little to spare: texts and NULLs vary more than row counts.
  auto like = [scale](std::size_t n) { return std::size_t(double(n) * scale * 1.08); };
  // A dense column needs exactly one slot per row, and Ends needs one extra entry for its leading
  // 0.
  const std::size_t wanted = dense_ ? std::size_t(rows) : like(present_);
  if (dense_) v.Nulls.reserve((std::size_t(rows) + 63) / 64);
  if (!dense_) v.Rows.reserve(wanted);
  if (storage_ == TStorage::Int || storage_ == TStorage::Float)
    v.Numbers.reserve(wanted);
  else
    v.Ends.reserve(wanted + 1);
  v.Chars.reserve(like(v.Chars.size()));
  v.Bytes.reserve(like(v.Bytes.size()));
}

namespace {
template <typename TBuffer>
void SqueezeVector(TBuffer& v) {
  // Example: 100 used of 110 keeps its room, while 100 of 120 shrinks (20 > 12). An emptied buffer
  // that still has capacity is freed entirely.
  if (v.capacity() - v.size() > v.size() / 8) v.shrink_to_fit();
}

template <typename T>
qsizetype Allocated(const TPlainBuffer<T>& b) {
  return qsizetype(b.capacity() * sizeof(T));
}

template <typename T>
qsizetype Used(const TPlainBuffer<T>& b) {
  return qsizetype(b.size() * sizeof(T));
}
}  // namespace

void TDataColumn::Squeeze() {
  if (!values_) return;
  TValues& v = *values_;
  SqueezeVector(v.Nulls);
  SqueezeVector(v.Rows);
  SqueezeVector(v.Numbers);
  SqueezeVector(v.Ends);
  SqueezeVector(v.Chars);
  SqueezeVector(v.Bytes);
}

qsizetype TDataColumn::MemoryUsage() const {
  // Capacities are counted here, so spare room is included. UsedBytes counts only sizes, and
  // ReserveEstimate uses those to project bytes per row.
  qsizetype total = sizeof(*this);
  if (values_) {
    const TValues& v = *values_;
    total += qsizetype(sizeof(TValues)) + Allocated(v.Nulls) + Allocated(v.Rows) + Allocated(v.Numbers) +
             Allocated(v.Ends) + Allocated(v.Chars) + Allocated(v.Bytes);
  }
  return total;
}

qsizetype TDataColumn::UsedBytes() const {
  if (!values_) return 0;
  const TValues& v = *values_;
  return Used(v.Nulls) + Used(v.Rows) + Used(v.Numbers) + Used(v.Ends) + Used(v.Chars) + Used(v.Bytes);
}

// --- TDataTable ---

void TDataTable::AddField(TFieldDef field) {
  // Columns grow a row at a time, so a column added later would lack the rows already there.
  if (rows_ > 0) throw EDataPacketError(QStringLiteral("Fields cannot be added to a table that holds rows."));
  if (field.Type == TFieldType::Blob && field.SubType.isEmpty()) field.SubType = QStringLiteral("Binary");
  // columns_ and fields_ grow together, so field i's values are always in columns_[i].
  columns_.emplace_back(StorageOf(field.Type));
  fields_.append(std::move(field));
}

int TDataTable::FieldIndex(QStringView name) const {
  // This scan returns the first case-insensitive match, so of two names differing only in case,
  // the later one is never found.
  for (int i = 0; i < fields_.size(); ++i) {
    if (QStringView(fields_[i].Name).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

void TDataTable::FinishRow(quint8 state) {
  // states_ stays empty while every state is 0. The first nonzero state backfills 0 for each
  // earlier row: rows 0 to 4 at state 0, then state 2, give {0,0,0,0,0,2}. From then on, each row
  // pushes its state.
  if (state != 0 || !states_.empty()) {
    if (states_.empty()) states_.assign(std::size_t(rows_), 0);
    states_.push_back(state);
  }
  ++rows_;
}

bool FloatFits(TFieldType type, double& value) {
  // NaN and infinities are rejected for every floating type.
  if (!std::isfinite(value)) return false;
  if (type != TFieldType::Single) return true;
  if (std::fabs(value) > double(std::numeric_limits<float>::max())) return false;
  // A Single is rounded in place to float precision, so the stored double equals what a float
  // holds.
  value = double(float(value));
  return true;
}

bool IntegerFits(TFieldType type, qint64 v) {
  switch (type) {
    case TFieldType::Int8:
      return v >= -128 && v <= 127;
    case TFieldType::Int16:
      return v >= -32768 && v <= 32767;
    case TFieldType::Int32:
      return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    case TFieldType::UInt8:
      return v >= 0 && v <= 0xFF;
    case TFieldType::UInt16:
      return v >= 0 && v <= 0xFFFF;
    case TFieldType::UInt32:
      return v >= 0 && v <= 0xFFFFFFFFLL;
    case TFieldType::UInt64:
      // UInt64 values are held in a qint64, so only 0 to 2^63−1 pass here. AppendVariant stores a
      // larger unsigned QVariant by a path that skips this check.
      return v >= 0;
    // Int64 and non-integer types accept any qint64.
    default:
      return true;
  }
}

namespace {

[[noreturn]] void DoesNotFit(const TFieldDef& field, const QVariant& value) {
  throw EDataPacketError(QStringLiteral("The value '%1' does not fit the field '%2' of type %3.")
                             .arg(value.toString(), field.Name, XmlTypeName(field.Type)));
}

bool IsNumber(const QVariant& v) {
  // Bool is not among these types, so the Boolean case tests for it on its own.
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

void AppendVariant(TDataColumn& column, const TFieldDef& field, const QVariant& value) {
  const TFieldType type = field.Type;
  if (IsIntegerType(type)) {
    bool ok = false;
    qint64 v = 0;
    // The unsigned value is stored by its bit pattern, so 2^64−1 is held as -1.
    if (value.typeId() == QMetaType::ULongLong && type == TFieldType::UInt64) {
      column.AppendInt(qint64(value.toULongLong()));
      return;
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
      const double d = value.toDouble();
      // A double passes only when it is finite, whole and below 9.2e18 in magnitude, just under
      // the qint64 limit, so the cast cannot overflow. For example, 3.0 passes and 3.5 fails.
      ok = std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
      v = qint64(d);
    } else if (value.typeId() == QMetaType::ULongLong) {
      ok = value.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
      v = qint64(value.toULongLong());
    } else {
      // Strings, bools and the smaller integer types go through toLongLong, whose ok flag fails
      // for text that is not an integer.
      v = value.toLongLong(&ok);
    }
    if (!ok || !IntegerFits(type, v)) DoesNotFit(field, value);
    column.AppendInt(v);
    return;
  }
  switch (type) {
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::Single: {
      bool ok = false;
      double d = value.toDouble(&ok);
      if (!ok || !FloatFits(type, d)) DoesNotFit(field, value);
      column.AppendFloat(d);
      return;
    }
    case TFieldType::Fixed:
    case TFieldType::FixedFmt: {
      qint64 scaled = 0;
      if (IsNumber(value)) {
        // A number is printed with exactly Decimals digits after the point, then parsed as text.
        // With 2 decimals, 2.5 prints as "2.50" and is stored scaled as 250.
        QByteArray text = QByteArray::number(value.toDouble(), 'f', field.Decimals);
        if (!ParseFixed(std::string_view(text.constData(), std::size_t(text.size())), field.Decimals, scaled))
          DoesNotFit(field, value);
      } else {
        // Other values are turned into text, then Latin-1 bytes, for ParseFixed.
        const QByteArray text = value.toString().toLatin1();
        if (!ParseFixed(std::string_view(text.constData(), std::size_t(text.size())), field.Decimals, scaled))
          DoesNotFit(field, value);
      }
      column.AppendInt(scaled);
      return;
    }
    case TFieldType::Boolean:
      // Only bools and numbers are accepted, and any nonzero number stores 1.
      if (value.typeId() != QMetaType::Bool && !IsNumber(value)) DoesNotFit(field, value);
      column.AppendInt(value.toBool() ? 1 : 0);
      return;
    case TFieldType::Date: {
      // A QDateTime gives only its date. The stored value is the day number times kMsPerDay, which
      // is midnight in milliseconds.
      const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
      if (!d.isValid() || !IsValidDate(d.year(), d.month(), d.day())) DoesNotFit(field, value);
      column.AppendInt(DayNumber(d.year(), d.month(), d.day()) * kMsPerDay);
      return;
    }
    case TFieldType::Time: {
      const QTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
      if (!t.isValid()) DoesNotFit(field, value);
      // A time is stored as milliseconds since midnight, so 12:00 gives 43,200,000.
      column.AppendInt(t.msecsSinceStartOfDay());
      return;
    }
    case TFieldType::DateTime:
    case TFieldType::SqlDateTime: {
      const QDateTime dt =
          value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
      qint64 ms = 0;
      if (!DateTimeToMs(dt, ms)) DoesNotFit(field, value);
      column.AppendInt(ms);
      return;
    }
    case TFieldType::Blob:
      // Only a QByteArray fills a blob, and a QByteArray is refused for text fields, so bytes and
      // texts are never converted into each other here.
      if (value.typeId() != QMetaType::QByteArray) DoesNotFit(field, value);
      column.AppendBytes(value.toByteArray());
      return;
    default:  // texts
      if (value.typeId() == QMetaType::QByteArray) DoesNotFit(field, value);
      column.AppendText(value.toString());
      return;
  }
}

}  // namespace

void TDataTable::AppendRow(const QVariantList& values, quint8 state) {
  if (values.size() != fields_.size())
    throw EDataPacketError(
        QStringLiteral("A row of %1 values for %2 fields.").arg(values.size()).arg(fields_.size()));
  // Check every value before touching a column, so that a bad row leaves the table as it was.
  TDataTable probe;
  // The probe has the same fields and holds only this row, so a DoesNotFit throw inside it leaves
  // columns_ and rows_ untouched.
  for (const TFieldDef& f : fields_) probe.AddField(f);
  for (int i = 0; i < fields_.size(); ++i) {
    if (values[i].isNull())
      probe.columns_[std::size_t(i)].AppendNull();
    else
      AppendVariant(probe.columns_[std::size_t(i)], fields_[i], values[i]);
  }
  // Each checked value is read back from the probe's row 0 and copied by its storage kind, so
  // conversions happen only once, in the probe.
  for (int i = 0; i < fields_.size(); ++i) {
    const TDataColumn& from = probe.columns_[std::size_t(i)];
    TDataColumn& to = columns_[std::size_t(i)];
    if (from.IsNull(0)) {
      to.AppendNull();
      continue;
    }
    switch (from.Storage()) {
      case TStorage::Int:
        to.AppendInt(from.Int(0));
        break;
      case TStorage::Float:
        to.AppendFloat(from.Float(0));
        break;
      case TStorage::Text:
        to.AppendText(from.Text(0));
        break;
      case TStorage::Bytes:
        to.AppendBytes(from.Bytes(0));
        break;
    }
  }
  FinishRow(state);
}

void TDataTable::FillColumns() {
  // Readers may leave out trailing NULLs, and this pads each column up to rows_. AppendNulls
  // ignores n <= 0, so full columns are left alone.
  for (TDataColumn& c : columns_) c.AppendNulls(rows_ - c.Size());
}

void TDataTable::ReserveLike(qsizetype rows) {
  // Each column scales from the rows_ rows kept so far, and states_ is reserved only when it is in
  // use.
  for (TDataColumn& c : columns_) c.ReserveLike(rows, rows_);
  if (!states_.empty()) states_.reserve(std::size_t(rows));
}

void TDataTable::Squeeze() {
  for (TDataColumn& c : columns_) c.Squeeze();
  columns_.shrink_to_fit();
  fields_.squeeze();
  states_.shrink_to_fit();
}

qsizetype TDataTable::MemoryUsage() const {
  qsizetype total = sizeof(*this) + qsizetype(states_.capacity());
  for (const TDataColumn& c : columns_) total += c.MemoryUsage();
  for (const TFieldDef& f : fields_)
    total += qsizetype(sizeof(TFieldDef)) + (f.Name.size() + f.SubType.size()) * 2;
  return total;
}

qsizetype TDataTable::UsedBytes() const {
  // This counts one byte per stored state, plus what each column's values use.
  qsizetype total = qsizetype(states_.size());
  for (const TDataColumn& c : columns_) total += c.UsedBytes();
  return total;
}

bool TDataTable::operator==(const TDataTable& other) const {
  // TFieldDef equality covers every attribute, and QString compares case-sensitively, unlike
  // FieldIndex.
  if (fields_ != other.fields_ || rows_ != other.rows_) return false;
  for (qsizetype r = 0; r < rows_; ++r) {
    // States are compared through RowState, so an empty states_ and explicit zeros count as equal.
    if (RowState(r) != other.RowState(r)) return false;
  }
  for (std::size_t f = 0; f < columns_.size(); ++f) {
    const TDataColumn& a = columns_[f];
    const TDataColumn& b = other.columns_[f];
    for (qsizetype r = 0; r < rows_; ++r) {
      if (a.IsNull(r) != b.IsNull(r)) return false;
      if (a.IsNull(r)) continue;
      // Values compare only where both rows are non-NULL. Floats compare as doubles, so 0.0 and
      // -0.0 count as equal though their stored bits differ.
      switch (a.Storage()) {
        case TStorage::Int:
          if (a.Int(r) != b.Int(r)) return false;
          break;
        case TStorage::Float:
          if (a.Float(r) != b.Float(r)) return false;
          break;
        case TStorage::Text:
          if (a.Text(r) != b.Text(r)) return false;
          break;
        case TStorage::Bytes:
          if (a.Bytes(r) != b.Bytes(r)) return false;
          break;
      }
    }
  }
  return true;
}

}  // namespace tallimo
