// Any bytes as a dataset packet: reading never crashes or leaks; a table that reads is written
// in both forms, each of which reads back (or the writer refuses the table cleanly).
#include <cstddef>
#include <cstdint>

#include "service/datapacket.h"

using namespace tallimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TDataTable table;
  try {
    table = ReadDataPacket(QByteArrayView(data, qsizetype(size)));
  } catch (const EDataPacketError&) {
    return 0;
  }
  for (TPacketForm form : {TPacketForm::Xml, TPacketForm::Binary}) {
    try {
      const TDataTable again = ReadDataPacket(WriteDataPacket(table, form));
      if (again.RowCount() != table.RowCount() || again.FieldCount() != table.FieldCount()) __builtin_trap();
    } catch (const EDataPacketError&) {
    }
  }
  return 0;
}
