#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <algorithm>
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

// A growable array of plain values that, unlike std::vector, hands out room without filling
// it first: readers decode texts straight into place.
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
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }

  // Room for `n` more values after the end; Commit(n) then takes them in.
  T* Space(std::size_t n) {
    if (n > capacity_ - size_) reserve(std::max({size_ + n, 2 * capacity_, std::size_t(64)}));
    return data_.get() + size_;
  }
  void Commit(std::size_t n) { size_ += n; }
  void Append(const T* values, std::size_t n) {
    if (n == 0) return;
    std::memcpy(Space(n), values, n * sizeof(T));
    size_ += n;
  }
  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    auto bigger = std::make_unique_for_overwrite<T[]>(n);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_ * sizeof(T));
    data_ = std::move(bigger);
    capacity_ = n;
  }
  void shrink_to_fit() {
    if (capacity_ == size_) return;
    TPlainBuffer exact;
    exact.reserve(size_);
    exact.Append(data(), size_);
    swap(exact);
  }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The values of one field, kept compactly: one typed array, or one character (byte) buffer with
// offsets, plus a bit per row for NULL. A NULL row still takes its slot (0 or an empty text), so
// every row is found by index.
class TDataColumn {
 public:
  explicit TDataColumn(TStorage storage) : storage_(storage) {}

  TStorage Storage() const { return storage_; }
  qsizetype Size() const { return count_; }

  bool IsNull(qsizetype row) const { return (nulls_[std::size_t(row) >> 6] >> (row & 63)) & 1; }
  qint64 Int(qsizetype row) const { return ints_[std::size_t(row)]; }
  double Float(qsizetype row) const { return floats_[std::size_t(row)]; }
  QStringView Text(qsizetype row) const {
    const quint32 begin = offsets_[std::size_t(row)];
    return QStringView(chars_.data() + begin, qsizetype(offsets_[std::size_t(row) + 1] - begin));
  }
  QByteArrayView Bytes(qsizetype row) const {
    const quint32 begin = offsets_[std::size_t(row)];
    return QByteArrayView(bytes_.data() + begin, qsizetype(offsets_[std::size_t(row) + 1] - begin));
  }

  void AppendNull();
  void AppendInt(qint64 value) {
    ints_.push_back(value);
    PushNull(false);
  }
  void AppendFloat(double value) {
    floats_.push_back(value);
    PushNull(false);
  }
  void AppendText(QStringView text);
  void AppendBytes(QByteArrayView bytes);

  // Readers decode a text in place: room for `units` more characters, then the count used.
  char16_t* TextSpace(qsizetype units) { return chars_.Space(std::size_t(units)); }
  void CommitText(qsizetype used) {
    chars_.Commit(std::size_t(used));
    PushOffset(chars_.size());
    PushNull(false);
  }

  void SetInt(qsizetype row, qint64 value);
  void SetNull(qsizetype row, bool null);

  void Reserve(qsizetype rows);
  // Room for `rows` rows in all, texts and bytes growing in proportion to what is there.
  void ReserveLike(qsizetype rows);
  // Gives back spare room where it is more than an eighth of what is used.
  void Squeeze();
  qsizetype MemoryUsage() const;  // what is allocated
  qsizetype UsedBytes() const;    // what the values take

 private:
  void PushNull(bool null) {
    if ((count_ & 63) == 0) nulls_.push_back(0);
    if (null) nulls_.back() |= quint64(1) << (count_ & 63);
    ++count_;
  }
  void PushOffset(std::size_t end) {
    if (end > std::numeric_limits<quint32>::max()) TooLarge();
    offsets_.push_back(quint32(end));
  }
  [[noreturn]] static void TooLarge();

  TStorage storage_;
  qsizetype count_ = 0;
  std::vector<quint64> nulls_;
  std::vector<qint64> ints_;
  std::vector<double> floats_;
  TPlainBuffer<char16_t> chars_;
  TPlainBuffer<char> bytes_;
  std::vector<quint32> offsets_{0};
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

  // Readers fill every column for the row first and then close it.
  void FinishRow(quint8 state = 0);
  // Convenience for builders and tests: one value per field; a null QVariant is NULL. Numbers,
  // texts, QDate/QTime/QDateTime and QByteArray are taken where they fit the field's type.
  // Throws EDataPacketError for a value that does not fit.
  void AppendRow(const QVariantList& values, quint8 state = 0);

  void Reserve(qsizetype rows);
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
