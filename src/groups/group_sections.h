#pragma once

#include <QString>

namespace tallimo {

// The settings sections of one group, each one text as the service keeps it (the backup clients
// of the group's workstations read most of them). Fetched with "GetGrpXML", posted back with
// "SETGRPXML"; between the two they always hold what was fetched or sent last.
struct TGroupSections {
  QString VENGRPINFO1_XML;  // the group record (a data packet); fetched only
  QString VENGRPINFO2_XML;  // the member workstations (a data packet); fetched only
  QString VENGRPINFO_XML;   // the group record and members as the console writes them; sent only
  QString VENCONF_XML;      // schedule, commands, versions, rights, connection, size filter, report address
  QString VDDATANET_XML;    // default backup paths (a delimited list, not XML)
  QString VDDELTA_XML;      // file types backed up as deltas
  QString VENFILTER_XML;    // file types skipped by the backup
  QString VENALERT_XML;     // alert choices and alert e-mail addresses
  QString VENDEL_XML;       // deleting backups of files deleted at the source
  QString VENVERDEL_XML;    // deleting old versions
  QString VENTF_XML;        // days of the backup time window
};

}  // namespace tallimo
