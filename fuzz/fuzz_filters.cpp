// Any text as a filter expression over a small table: parsing, binding and matching never
// crash; an expression that cannot be read fails with EFilterError.
#include <cstddef>
#include <cstdint>

#include "service/datapacket.h"
#include "service/datapacket_values.h"
#include "service/filter_expression.h"

using namespace tallimo;

namespace {

// Built once and kept for every input: five fields of different types and three rows, the second
// without OK and the third with no values at all, so matching meets missing values as well as
// text, dates, reals and booleans.
const TDataTable& Table() {
  static const TDataTable table = ReadDataPacket(QByteArrayView(
      "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"CUSTOMER\" fieldtype=\"string\" "
      "WIDTH=\"40\"/>"
      "<FIELD attrname=\"X\" fieldtype=\"dateTime\"/><FIELD attrname=\"Y\" fieldtype=\"r8\"/>"
      "<FIELD attrname=\"OK\" fieldtype=\"boolean\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
      "<ROW ID=\"1\" CUSTOMER=\"O'Brien Oy\" X=\"20240501T14:07:09000\" Y=\"1.5\" OK=\"TRUE\"/>"
      "<ROW ID=\"2\" CUSTOMER=\"Äijä\" X=\"20240502\" Y=\"-3\"/><ROW/></ROWDATA></DATAPACKET>"));
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  // Reading and binding failures are expected outcomes and end the run quietly; any other
  // exception leaves the function and counts as a crash.
  try {
    TFilterExpression filter(text);
    // One expression is bound twice on the same object, case-sensitive first, so a second Bind
    // over an earlier one is exercised too.
    for (const bool caseInsensitive : {false, true}) {
      filter.Bind(Table(), caseInsensitive);
      for (qsizetype row = 0; row < Table().RowCount(); ++row) (void)filter.Matches(Table(), row);
    }
  } catch (const EFilterError&) {
  } catch (const EFieldError&) {
  }
  return 0;
}
