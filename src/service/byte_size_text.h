#pragma once

#include <QString>

namespace tallimo {

// A byte count as the panes show it: below 1024 the whole number right-aligned in two places and
// " tavua"; above that in steps of 1024 with two decimals and a point: " kt", " Mt", " Gt".
QString ByteSizeText(qint64 bytes);

}  // namespace tallimo
