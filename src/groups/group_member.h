#pragma once

#include <QString>

namespace tallimo {

// One member workstation of a group as the "Tiedot" tab lists it and the group record is written.
struct TGroupMember {
  QString Name;   // workstation name
  QString Id;     // workstation identifier
  QString Quota;  // per-workstation reservation in whole gigabytes, as the list shows it
};

}  // namespace tallimo
