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

// The ten sections "GetGrpXML" fetches, by the names the service knows them by, in the order the
// service lists them.
struct TSectionName {
  const char16_t* Name;
  QString TGroupSections::*Buffer;
};
inline constexpr TSectionName kFetchedSections[] = {
    {u"VENGRPINFO1_XML", &TGroupSections::VENGRPINFO1_XML},
    {u"VENGRPINFO2_XML", &TGroupSections::VENGRPINFO2_XML},
    {u"VENCONF_XML", &TGroupSections::VENCONF_XML},
    {u"VDDATANET_XML", &TGroupSections::VDDATANET_XML},
    {u"VDDELTA_XML", &TGroupSections::VDDELTA_XML},
    {u"VENFILTER_XML", &TGroupSections::VENFILTER_XML},
    {u"VENALERT_XML", &TGroupSections::VENALERT_XML},
    {u"VENDEL_XML", &TGroupSections::VENDEL_XML},
    {u"VENVERDEL_XML", &TGroupSections::VENVERDEL_XML},
    {u"VENTF_XML", &TGroupSections::VENTF_XML},
};

}  // namespace tallimo
