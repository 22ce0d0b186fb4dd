/*
 * A thin builder over a TDataTable: Field and Row forward to the table and return the packet for
 * chaining, and Xml, Binary and Bytes hand the finished table to the packet writers.
 */
#include "demo_packets.h"

namespace tallimo::demo {

TDemoPacket& TDemoPacket::Field(const QString& name, TFieldType type, int size) {
  return Field(FieldOf(name, type, size));
}

TDemoPacket& TDemoPacket::Field(TFieldDef field) {
  table_.AddField(std::move(field));
  return *this;
}

TDemoPacket& TDemoPacket::Row(const QVariantList& values) {
  table_.AppendRow(values);
  return *this;
}

QByteArray TDemoPacket::Xml(TXmlEncoding encoding) const {
  return WriteXmlDataPacket(table_, encoding);
}

QByteArray TDemoPacket::Binary() const {
  return WriteBinaryDataPacket(table_);
}

QByteArray TDemoPacket::Bytes(TPacketForm form) const {
  // Any form other than Binary gets XML in the default Windows-1252 encoding.
  return form == TPacketForm::Binary ? Binary() : Xml();
}

}  // namespace tallimo::demo
