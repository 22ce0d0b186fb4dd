#pragma once

#include <QList>
#include <QString>

#include "groups/group_member.h"
#include "groups/group_sections.h"

namespace tallimo::demo {

// The settings sections a new group of the demo service starts with, in the service's own
// formats (as the sections read after decoding, not in the entity form of the wire): a daily
// backup at 18.00 inside a working-day window, common file types as deltas and skipped, the
// documents folder as the default path, four alerts, and a main configuration that also carries
// elements only the backup client knows. `licenceQuota` and `gquota` are whole gigabytes.
TGroupSections DemoGroupSections(const QString& gname, int gquota, int licenceQuota,
                                 const QList<TGroupMember>& members);

}  // namespace tallimo::demo
