#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tallimo {

// A packet that cannot be read or written, or a value that does not fit its field. The message
// says what and where (field, row) in plain words.
class EDataPacketError : public std::runtime_error {
 public:
  explicit EDataPacketError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Field types of a dataset packet. The XML type name is in the comment.
enum class TFieldType : std::uint8_t {
  Int8,         // i1
  Int16,        // i2
  Int32,        // i4
  Int64,        // i8
  UInt8,        // ui1
  UInt16,       // ui2
  UInt32,       // ui4
  UInt64,       // ui8
  Float,        // r8
  Currency,     // r8 with SUBTYPE="Money"
  Single,       // r4
  Fixed,        // fixed: exact decimal, Size = precision, Decimals = scale
  FixedFmt,     // fixedFMT: as Fixed
  Boolean,      // boolean
  Date,         // date
  Time,         // time
  DateTime,     // dateTime
  SqlDateTime,  // SQLdateTime
  String,       // string: 8-bit text, Size = width in characters
  WideString,   // string.uni: UTF-16 text, Size = width in characters (the packet counts bytes)
  Memo,         // bin.hex SUBTYPE="Text": long 8-bit text
  WideMemo,     // bin.hex SUBTYPE="WideText": long UTF-16 text
  Blob,         // bin.hex with any other SUBTYPE ("Binary", "Graphics", ...): bytes
};

// How a column keeps its values. Int holds integers, Booleans (0/1), fixed decimals (scaled by
// 10^Decimals) and date-times (milliseconds, see datapacket_values.h).
enum class TStorage : std::uint8_t { Int, Float, Text, Bytes };

TStorage StorageOf(TFieldType type);
bool IsIntegerType(TFieldType type);
bool IsDateTimeType(TFieldType type);
bool IsFixedType(TFieldType type);
// Whether an integer fits an integer type (UInt64 takes the non-negative ones here).
bool IntegerFits(TFieldType type, qint64 value);
// Whether a number fits a floating type; a single-precision value is rounded to its precision.
bool FloatFits(TFieldType type, double& value);
// The type's name in the XML form ("i4", "string.uni", "bin.hex"); for messages too.
QString XmlTypeName(TFieldType type);

// Field attributes, with the binary form's bit values.
enum class TFieldFlag : quint16 { Hidden = 1, ReadOnly = 2, Required = 4, Link = 8 };

struct TFieldDef {
  QString Name;
  TFieldType Type = TFieldType::String;
  int Size = 0;       // texts: the declared width in characters (0: none declared); fixed: precision
  int Decimals = 0;   // fixed: digits after the point, 0 to 18
  QString SubType;    // "FixedChar", "Guid" for texts; "Binary", "Graphics", ... for blobs
  quint16 Flags = 0;  // TFieldFlag bits

  bool Has(TFieldFlag flag) const { return (Flags & quint16(flag)) != 0; }
  bool operator==(const TFieldDef&) const = default;
};

// A field named `name` of `type`, `size` wide where its type has a width.
inline TFieldDef FieldOf(QAnyStringView name, TFieldType type, int size = 0) {
  TFieldDef f;
  f.Name = name.toString();
  f.Type = type;
  f.Size = size;
  return f;
}

// A growable array of plain values that, unlike std::vector, hands out room without filling
// it first: readers decode texts straight into place. Sizes are 32-bit, as row numbers and
// text offsets are: a column holds fewer than 4G values and 4G characters.
template <typename T>
class TPlainBuffer {
 public:
  TPlainBuffer() = default;
  TPlainBuffer(const TPlainBuffer& other) { Append(other.data(), other.size()); }
  TPlainBuffer(TPlainBuffer&& other) noexcept { swap(other); }
  TPlainBuffer& operator=(TPlainBuffer other) noexcept {
    swap(other);
    return *this;
  }
  void swap(TPlainBuffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  const T* data() const { return data_.get(); }
  T* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  T operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  T back() const { return data_[size_ - 1]; }

  // Room for `n` more values after the end; Commit(n) then takes them in.
  T* Space(std::size_t n) {
    if (n > capacity_ - size_) Grow(n);
    return data_.get() + size_;
  }
  void Commit(std::size_t n) { size_ += quint32(n); }
  void push_back(T value) {
    if (size_ == capacity_) Grow(1);
    data_[size_++] = value;
  }
  void Append(const T* values, std::size_t n) {
    if (n == 0) return;
    std::memcpy(Space(n), values, n * sizeof(T));
    size_ += quint32(n);
  }
  void Insert(std::size_t at, T value) {
    Space(1);
    std::memmove(data_.get() + at + 1, data_.get() + at, (size_ - at) * sizeof(T));
    data_[at] = value;
    ++size_;
  }
  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    if (n > kMaxSize) TooLarge();
    auto bigger = std::make_unique_for_overwrite<T[]>(n);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_ * sizeof(T));
    data_ = std::move(bigger);
    capacity_ = quint32(n);
  }
  void shrink_to_fit() {
    if (capacity_ == size_) return;
    TPlainBuffer exact;
    exact.reserve(size_);
    exact.Append(data(), size_);
    swap(exact);
  }

 private:
  static constexpr std::size_t kMaxSize = std::numeric_limits<quint32>::max();
  void Grow(std::size_t n) {
    if (n > kMaxSize - size_) TooLarge();
    reserve(
        std::max({std::size_t(size_) + n, std::min(2 * std::size_t(capacity_), kMaxSize), std::size_t(8)}));
  }
  [[noreturn]] static void TooLarge() {
    throw EDataPacketError(QStringLiteral("A column holds more than 4G values or characters."));
  }

  std::unique_ptr<T[]> data_;
  quint32 size_ = 0;
  quint32 capacity_ = 0;
};

// The values of one field. A column that holds no value allocates nothing. Otherwise it is
// dense, a slot per row (0 or an empty text for NULL) and a NULL bit per row, while at least a
// quarter of its rows hold a value; or sparse, keeping only the values and their row numbers,
// so that NULLs cost nothing. A packet of many fields and few values then takes memory in
// proportion to its values, not to rows times fields.
class TDataColumn {
 public:
  explicit TDataColumn(TStorage storage) : storage_(storage) {}
  TDataColumn(const TDataColumn& other);
  TDataColumn(TDataColumn&&) noexcept = default;
  TDataColumn& operator=(TDataColumn other) noexcept {
    swap(other);
    return *this;
  }
  ~TDataColumn();
  void swap(TDataColumn& other) noexcept;

  TStorage Storage() const { return storage_; }
  qsizetype Size() const { return count_; }

  bool IsNull(qsizetype row) const {
    if (dense_) return (values_->Nulls[std::size_t(row) >> 6] >> (row & 63)) & 1;
    return SparseSlot(row) < 0;
  }
  // NULL reads as 0, 0.0, an empty text or no bytes.
  qint64 Int(qsizetype row) const {
    const qsizetype slot = Slot(row);
    return slot < 0 ? 0 : values_->Numbers[std::size_t(slot)];
  }
  double Float(qsizetype row) const { return std::bit_cast<double>(Int(row)); }
  QStringView Text(qsizetype row) const {
    const qsizetype slot = Slot(row);
    if (slot < 0) return QStringView();
    const quint32 begin = values_->Ends[std::size_t(slot)];
    return QStringView(values_->Chars.data() + begin,
                       qsizetype(values_->Ends[std::size_t(slot) + 1] - begin));
  }
  QByteArrayView Bytes(qsizetype row) const {
    const qsizetype slot = Slot(row);
    if (slot < 0) return QByteArrayView();
    const quint32 begin = values_->Ends[std::size_t(slot)];
    return QByteArrayView(values_->Bytes.data() + begin,
                          qsizetype(values_->Ends[std::size_t(slot) + 1] - begin));
  }

  void AppendNull() {
    if (dense_ || count_ == kMaxRows) {
      AppendNulls(1);
      return;
    }
    ++count_;
  }
  void AppendNulls(qsizetype n);
  void AppendInt(qint64 value) {
    Values().Numbers.push_back(value);
    Present();
  }
  void AppendFloat(double value) { AppendInt(std::bit_cast<qint64>(value)); }
  void AppendText(QStringView text);
  void AppendBytes(QByteArrayView bytes);

  // Readers decode a text in place: room for `units` more characters, then the count used.
  char16_t* TextSpace(qsizetype units) { return Values().Chars.Space(std::size_t(units)); }
  void CommitText(qsizetype used) {
    TValues& v = *values_;
    v.Chars.Commit(std::size_t(used));
    v.Ends.push_back(quint32(v.Chars.size()));
    Present();
  }

  // An integer column's row holds `value` from now on, whether it was NULL or not.
  void SetInt(qsizetype row, qint64 value);

  // Room for `rows` rows in all, from what the `have` rows so far hold.
  void ReserveLike(qsizetype rows, qsizetype have);
  // Gives back spare room where it is more than an eighth of what is used.
  void Squeeze();
  qsizetype MemoryUsage() const;  // what is allocated
  qsizetype UsedBytes() const;    // what the values take

 private:
  static constexpr quint32 kMaxRows = std::numeric_limits<quint32>::max();

  struct TValues {
    TPlainBuffer<quint64> Nulls;   // dense: a NULL bit per row
    TPlainBuffer<quint32> Rows;    // sparse: the rows that hold a value, ascending
    TPlainBuffer<qint64> Numbers;  // per slot: integers, or the bits of floats
    TPlainBuffer<quint32> Ends;    // texts and bytes: 0, then where each slot's value ends
    TPlainBuffer<char16_t> Chars;
    TPlainBuffer<char> Bytes;
  };

  // Where a row's value is: the row itself in a dense column; in a sparse one its place among
  // the values, or -1 for NULL.
  qsizetype Slot(qsizetype row) const { return dense_ ? row : SparseSlot(row); }
  qsizetype SparseSlot(qsizetype row) const;
  TValues& Values() {
    if (!values_) CreateValues();
    return *values_;
  }
  void CreateValues();
  // A value has just been stored in the next slot: the row is closed.
  void Present() {
    if (dense_ && count_ != kMaxRows) {
      if ((count_ & 63) == 0) values_->Nulls.push_back(0);
      ++count_;
      ++present_;
      return;
    }
    PresentSparse();
  }
  void PresentSparse();
  void MakeDense();
  void MakeSparse();
  [[noreturn]] static void TooManyRows();

  std::unique_ptr<TValues> values_;  // none while every row is NULL
  quint32 count_ = 0;                // rows
  quint32 present_ = 0;              // rows that hold a value
  TStorage storage_;
  bool dense_ = false;
};

// The content of a packet: field definitions in order and rows in order. Rows the packet marks
// as not visible (original or deleted rows of a change log) are not kept; the state of the others
// is (0 for nearly every row).
class TDataTable {
 public:
  // Fields come first; a field cannot be added once a row is there.
  void AddField(TFieldDef field);

  const QList<TFieldDef>& Fields() const { return fields_; }
  int FieldCount() const { return int(fields_.size()); }
  qsizetype RowCount() const { return rows_; }
  // Field names compare ignoring letter case, as the engine's lookups do. -1 when absent.
  int FieldIndex(QStringView name) const;

  const TDataColumn& Column(int field) const { return columns_[std::size_t(field)]; }
  TDataColumn& Column(int field) { return columns_[std::size_t(field)]; }

  quint8 RowState(qsizetype row) const { return states_.empty() ? 0 : states_[std::size_t(row)]; }

  // Readers fill the columns for the row first and then close it. A reader may leave a
  // column's NULLs out and append them when the column next gets a value, and at the end.
  void FinishRow(quint8 state = 0);
  // NULLs for every row a column lacks.
  void FillColumns();
  // Convenience for builders and tests: one value per field; a null QVariant is NULL. Numbers,
  // texts, QDate/QTime/QDateTime and QByteArray are taken where they fit the field's type.
  // Throws EDataPacketError for a value that does not fit.
  void AppendRow(const QVariantList& values, quint8 state = 0);

  // Readers that can estimate the final row count from the first rows reserve for it at once,
  // rather than growing (and copying) every column step by step.
  void ReserveLike(qsizetype rows);
  void Squeeze();
  qsizetype MemoryUsage() const;
  qsizetype UsedBytes() const;

  bool operator==(const TDataTable& other) const;

 private:
  QList<TFieldDef> fields_;
  std::vector<TDataColumn> columns_;
  std::vector<quint8> states_;  // empty while every state is 0
  qsizetype rows_ = 0;
};

}  // namespace tallimo
