#pragma once

#include <QString>
#include <array>

#include "service/datapacket_table.h"

namespace tallimo {

// Pieces shared by the packet readers and writers.

// Windows-1252 byte → UTF-16 unit, for decoding byte by byte.
const std::array<char16_t, 256>& Windows1252Units();

// "Row 12: the value 'x' of the field 'ID' is not a valid i4."
[[noreturn]] void ThrowBadValue(qsizetype row, const TFieldDef& field, const QString& value);
[[noreturn]] void ThrowUnsupportedType(const QString& field, const QString& type);

// After the first rows: room for `moreRows` more, unless that would take more memory than a
// few times the packet's size (a packet can lie about what follows).
void ReserveEstimate(TDataTable& table, qsizetype moreRows, std::size_t packetSize);

// Two fields of one packet may not share a name.
void CheckFieldNamesUnique(const TDataTable& table);

}  // namespace tallimo
