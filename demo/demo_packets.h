#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include "service/datapacket.h"

namespace tallimo::demo {

// Builds a dataset packet for a demo answer: fields first, then rows, then the bytes in the form
// the answer uses. Values are QVariants as TDataTable::AppendRow takes them (a null QVariant is
// NULL); a value that does not fit its field throws EDataPacketError.
//
//   TDemoPacket p;
//   p.Field("SE_ID", TFieldType::Int32).Field("SELLER", TFieldType::String, 50);
//   p.Row({1, "Myyjä Oy"});
//   return p.Xml();
class TDemoPacket {
 public:
  TDemoPacket& Field(const QString& name, TFieldType type, int size = 0);
  TDemoPacket& Field(TFieldDef field);
  TDemoPacket& Row(const QVariantList& values);

  const TDataTable& Table() const { return table_; }
  qsizetype RowCount() const { return table_.RowCount(); }

  QByteArray Xml(TXmlEncoding encoding = TXmlEncoding::Windows1252) const;
  QByteArray Binary() const;
  QByteArray Bytes(TPacketForm form) const;

 private:
  TDataTable table_;
};

}  // namespace tallimo::demo
