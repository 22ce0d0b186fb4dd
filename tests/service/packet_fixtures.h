// Tables and hand-made packets shared by the packet tests.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <limits>

#include "service/datapacket.h"
#include "service/datapacket_values.h"

namespace tallimo::test {

// The example of the format notes, byte for byte (with its line breaks between elements).
inline const QByteArray kNotesExample =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
    "<FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/><FIELD attrname=\"NAME\" "
    "fieldtype=\"string\" "
    "WIDTH=\"60\"/>\n"
    "<FIELD attrname=\"WHEN\" fieldtype=\"dateTime\"/><FIELD attrname=\"OK\" fieldtype=\"boolean\"/>\n"
    "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW ID=\"1\" NAME=\"a&amp;b\" WHEN=\"20240501T14:07:09000\" "
    "OK=\"TRUE\"/>\n"
    "<ROW ID=\"2\" NAME=\"\" WHEN=\"20240501\"/></ROWDATA></DATAPACKET>";

inline TFieldDef Def(const char* name, TFieldType type, int size = 0, int decimals = 0,
                     const char* subType = "") {
  TFieldDef f;
  f.Name = QString::fromUtf8(name);
  f.Type = type;
  f.Size = size;
  f.Decimals = decimals;
  f.SubType = QString::fromUtf8(subType);
  return f;
}

// One field of every type the packets carry, a row of ordinary values, a row of extremes and
// awkward texts, a row of NULLs and a row of empty texts. `binaryForm` leaves out what the
// binary form has no encoding for (fixed decimals) or writes as another type (SQLdateTime),
// and keeps 8-bit texts within Windows-1252.
inline TDataTable AllTypesTable(bool binaryForm) {
  TDataTable t;
  TFieldDef id = Def("ID", TFieldType::Int32);
  id.Flags = quint16(TFieldFlag::Required) | quint16(TFieldFlag::ReadOnly);
  t.AddField(id);
  t.AddField(Def("I1", TFieldType::Int8));
  t.AddField(Def("I2", TFieldType::Int16));
  t.AddField(Def("I8", TFieldType::Int64));
  t.AddField(Def("U1", TFieldType::UInt8));
  t.AddField(Def("U2", TFieldType::UInt16));
  t.AddField(Def("U4", TFieldType::UInt32));
  t.AddField(Def("U8", TFieldType::UInt64));
  t.AddField(Def("R8", TFieldType::Float));
  t.AddField(Def("MONEY", TFieldType::Currency));
  t.AddField(Def("R4", TFieldType::Single));
  if (!binaryForm) {
    t.AddField(Def("FIX", TFieldType::Fixed, 12, 2));
    t.AddField(Def("FIXFMT", TFieldType::FixedFmt, 18, 4));
  }
  t.AddField(Def("OK", TFieldType::Boolean));
  t.AddField(Def("D", TFieldType::Date));
  t.AddField(Def("T", TFieldType::Time));
  t.AddField(Def("DT", TFieldType::DateTime));
  if (!binaryForm) t.AddField(Def("SQLDT", TFieldType::SqlDateTime));
  t.AddField(Def("NAME", TFieldType::String, 60));
  t.AddField(Def("CODE", TFieldType::String, 38, 0, "Guid"));
  t.AddField(Def("WIDE", TFieldType::WideString, 300));
  t.AddField(Def("MEMO", TFieldType::Memo));
  t.AddField(Def("WMEMO", TFieldType::WideMemo));
  t.AddField(Def("PIC", TFieldType::Blob, 0, 0, "Graphics"));
  const int n = t.FieldCount();

  auto row = [&](QVariantList fixedValues, QVariantList common) {
    // `common` is laid out for the binary form's fields; the rest are slotted in.
    QVariantList values = common.mid(0, 11);
    if (!binaryForm) values << fixedValues[0] << fixedValues[1];
    values << common.mid(11, 4);
    if (!binaryForm) values << fixedValues[2];
    values << common.mid(15);
    t.AppendRow(values);
  };
  const QString ansiText = QStringLiteral("Äiti & \"isä\" <koti> 'x' € œ");
  const QString awkward =
      binaryForm ? ansiText + QStringLiteral("\r\n\tend") : ansiText + QStringLiteral("\r\n\t\x7F ☃ 😀");
  row({QStringLiteral("1234.50"), QStringLiteral("-0.0001"),
       QDateTime(QDate(2024, 5, 1), QTime(14, 7, 9, 123))},
      {1,
       5,
       300,
       Q_INT64_C(123456789012),
       200,
       60000,
       4000000000u,
       Q_UINT64_C(18446744073709551615),
       0.1,
       12.5,
       1.5f,
       true,
       QDate(2024, 5, 1),
       QTime(14, 7, 9, 5),
       QDateTime(QDate(2024, 5, 1), QTime(14, 7, 9, 0)),
       QStringLiteral("Yritys Oy"),
       QStringLiteral("{8A1B2C3D-0000-4000-8000-123456789ABC}"),
       QStringLiteral("Ääkköset ja 中文 ☃ 😀"),
       QStringLiteral("Pitkä\r\nteksti"),
       QStringLiteral("Wide 😀 memo"),
       QByteArray("\x00\x01\xFF binary", 10)});
  row({QStringLiteral("-9999999999.99"), QStringLiteral("99999999999999.9999"),
       QDateTime(QDate(1, 1, 1), QTime(0, 0))},
      {std::numeric_limits<qint32>::min(),
       -128,
       -32768,
       std::numeric_limits<qint64>::min(),
       0,
       0,
       0u,
       Q_UINT64_C(0),
       1.0 / 3.0,
       -1e300,
       -3.4e38f,
       false,
       QDate(9999, 12, 31),
       QTime(23, 59, 59, 999),
       QDateTime(QDate(1899, 12, 30), QTime(8, 0)),
       awkward,
       QVariant(),
       QStringLiteral("\x7F\u0085"),
       QString(5000, u'x'),
       QStringLiteral("\t"),
       QByteArray(70000, 'b')});
  QVariantList nulls;
  for (int i = 0; i < n; ++i) nulls << QVariant();
  nulls[0] = 3;
  t.AppendRow(nulls);
  QVariantList empties = nulls;
  empties[0] = 4;
  for (int i = 0; i < n; ++i) {
    if (StorageOf(t.Fields()[i].Type) == TStorage::Text) empties[i] = QStringLiteral("");
  }
  t.AppendRow(empties);
  return t;
}

// Little-endian bytes for packets built by hand from the format notes.
struct TBytes {
  QByteArray b;
  TBytes& U8(quint8 v) { return Raw(&v, 1); }
  TBytes& U16(quint16 v) { return Raw(&v, 2); }
  TBytes& U32(quint32 v) { return Raw(&v, 4); }
  TBytes& I32(qint32 v) { return Raw(&v, 4); }
  TBytes& F64(double v) { return Raw(&v, 8); }
  TBytes& Str(const QByteArray& s) {
    b.append(s);
    return *this;
  }
  TBytes& Name(const QByteArray& s) { return U8(quint8(s.size())).Str(s); }
  TBytes& Raw(const void* p, int n) {
    b.append(static_cast<const char*>(p), n);  // the test machines are little-endian
    return *this;
  }
};

// A binary packet whose text holds a NUL, which the binary form carries and XML cannot.
inline QByteArray NulTextPacket() {
  TBytes p;
  p.U32(0xBDE01996).U16(1).U16(0).U32(24).U16(2).U32(1).U32(1).U16(0);
  p.Name("ID").U32(0x00010004).U16(0).U16(0);
  p.Name("NAME").U32(0x00490001).U16(0).U16(0);
  p.U16(0);
  p.U8(0).U8(0).I32(1).U8(3).Str(QByteArray("a\0b", 3));
  return p.b;
}

// Day number of the binary form: 0001-01-01 is 1.
inline qint32 BinaryDay(QDate d) {
  return qint32(d.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1);
}

// Where two tables differ, for a failure message; empty when they are equal.
inline QString FirstDifference(const TDataTable& a, const TDataTable& b) {
  if (a.FieldCount() != b.FieldCount())
    return QStringLiteral("field count %1 / %2").arg(a.FieldCount()).arg(b.FieldCount());
  for (int f = 0; f < a.FieldCount(); ++f) {
    const TFieldDef &x = a.Fields()[f], &y = b.Fields()[f];
    if (!(x == y))
      return QStringLiteral(
                 "field %1: %2 %3 size %4 dec %5 sub '%6' flags %7 / %8 %9 size %10 dec %11 sub '%12' flags "
                 "%13")
          .arg(f)
          .arg(x.Name, XmlTypeName(x.Type))
          .arg(x.Size)
          .arg(x.Decimals)
          .arg(x.SubType)
          .arg(x.Flags)
          .arg(y.Name, XmlTypeName(y.Type))
          .arg(y.Size)
          .arg(y.Decimals)
          .arg(y.SubType)
          .arg(y.Flags);
  }
  if (a.RowCount() != b.RowCount())
    return QStringLiteral("row count %1 / %2").arg(a.RowCount()).arg(b.RowCount());
  for (qsizetype r = 0; r < a.RowCount(); ++r) {
    if (a.RowState(r) != b.RowState(r)) return QStringLiteral("row %1 state").arg(r);
    for (int f = 0; f < a.FieldCount(); ++f) {
      const QVariant x = CellValue(a, r, f), y = CellValue(b, r, f);
      if (x.isNull() != y.isNull() || x != y)
        return QStringLiteral("row %1 field %2: '%3' / '%4'")
            .arg(r)
            .arg(a.Fields()[f].Name, x.toString().left(80), y.toString().left(80));
    }
  }
  return a == b ? QString() : QStringLiteral("tables differ");
}

}  // namespace tallimo::test
