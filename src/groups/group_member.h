#pragma once

#include <QString>

namespace tallimo {

// A member workstation of a group, as the "Tiedot" tab lists it and the group record carries it.
struct TGroupMember {
  QString Name;
  QString Id;
  QString Quota;  // the per-workstation reservation in whole gigabytes
};

}  // namespace tallimo
