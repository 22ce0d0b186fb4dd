/*
 * Builds the settings sections a new demo group starts with, each as finished text.
 * DemoGroupSections fills a TGroupSections in two ways. The group row and one row per member
 * workstation become dataset packets through TDemoPacket, written as UTF-8 XML. The other sections
 * are fixed XML documents made by the helpers in the anonymous namespace, which share the
 * kDeclaration prefix and CR LF line ends. Types serves both the delta list and the file filter,
 * and Rule makes the single entry of both delete sections. Nothing is kept between calls: every
 * call builds new strings.
 */
#include "demo_group_sections.h"

#include "demo_packets.h"

namespace tallimo::demo {
namespace {

// Every section starts with this declaration. Conf and TimeFrames put CR LF after it, but Types,
// Alerts and both delete sections join the root element straight to it.
const QString kDeclaration = QStringLiteral(R"(<?xml version="1.0" standalone="yes"?>)");
const QString kCrLf = QStringLiteral("\r\n");

QString Conf() {
  // The client's own settings (Compression .. ClientUpdate) sit among the console's; the console
  // leaves them as they are.
  return kDeclaration + kCrLf +
         QStringLiteral(
             "<VenRegister><ClientVersion>6.2</ClientVersion><VenReg><RunTime>18:00</RunTime>"
             "<RunFrequency>1</RunFrequency><RunMonday>false</RunMonday><RunTuesday>false</RunTuesday>"
             "<RunWednesday>false</RunWednesday><RunThursday>false</RunThursday><RunFriday>false</RunFriday>"
             "<RunSaturday>false</RunSaturday><RunSunday>false</RunSunday><TimeFrame>true</TimeFrame>"
             "<RunStart>07:00</RunStart><RunEnd>22:00</RunEnd><Compression>1</Compression>"
             "<Encryption>AES256</Encryption><RunBeforeCommand/><RunBeforeParams/><RunAfterCommand/>"
             "<RunAfterParams/><VerCount>6</VerCount><MVersions>0</MVersions><UserLevel>0</UserLevel>"
             "<NetDetect>0</NetDetect><bResv2>false</bResv2><sResv3>10|GB</sResv3><LogLevel>2</LogLevel>"
             "<ClientUpdate>true</ClientUpdate><email/></VenReg></VenRegister>") +
         kCrLf;
}

// Each pair becomes one TypeHandler, with the flag written as Che 1 or 0, so {".mdb", true} gives
// "<TypeHandler><FileType>.mdb</FileType><Che>1</Che></TypeHandler>". An empty list gives an empty
// VenTypeHandler element.
QString Types(const QList<std::pair<QString, bool>>& types) {
  QString entries;
  for (const auto& [type, checked] : types) {
    entries += QStringLiteral("<TypeHandler><FileType>") + type + QStringLiteral("</FileType><Che>") +
               (checked ? u'1' : u'0') + QStringLiteral("</Che></TypeHandler>");
  }
  return kDeclaration + QStringLiteral("<VenTypeHandler>") + entries + QStringLiteral("</VenTypeHandler>") +
         kCrLf;
}

// The thirty office types go in unchecked and in the order listed, then .iso and .tmp are appended
// checked, so the section holds 32 entries.
QString Filter() {
  QList<std::pair<QString, bool>> types;
  for (const char16_t* t : {u".mdp",  u".xls",  u".xlw",  u".xlt",  u".fphtml", u".one", u".ppt",  u".pps",
                            u".pot",  u".mph",  u".vdx",  u".vsd",  u".vst",    u".doc", u".rtf",  u".accdb",
                            u".xlsx", u".xlsm", u".xlsb", u".docx", u".docm",   u".dot", u".dotx", u".dotm",
                            u".pptx", u".pptm", u".potx", u".potm", u".ppsx",   u".ppsm"}) {
    // The literals are char16_t arrays, so fromUtf16 reads them up to their terminating zero.
    types.append({QString::fromUtf16(t), false});
  }
  types.append({QStringLiteral(".iso"), true});
  types.append({QStringLiteral(".tmp"), true});
  return Types(types);
}

QString Alerts() {
  return kDeclaration +
         QStringLiteral(
             "<VENAlerts><ALERTS><ALERT name=\"NoLogFiles\" chk=\"0\"/><ALERT name=\"NoSelFilesOver8Days\" "
             "chk=\"0\"/>"
             "<ALERT name=\"NoSelFiles\" chk=\"0\"/><ALERT name=\"NoBckOver8Days\" chk=\"1\"/>"
             "<ALERT name=\"BckFailed\" chk=\"1\"/><ALERT name=\"OutOfSpace\" chk=\"1\"/>"
             "<ALERT name=\"LessThan10per\" chk=\"1\"/></ALERTS><EMAILS><EMAIL "
             "values=\"\"/></EMAILS></VENAlerts>") +
         kCrLf;
}

// The three values go into the elements exactly as given: days and subfolders are text, not
// numbers.
QString Rule(const QString& path, const QString& days, const QString& subfolders) {
  return QStringLiteral("<DelHandler><Path>") + path + QStringLiteral("</Path><Days>") + days +
         QStringLiteral("</Days><Subfolders>") + subfolders + QStringLiteral("</Subfolders></DelHandler>");
}

QString TimeFrames() {
  QString entries;
  // Day runs 0 to 6. Days 1 to 5 are checked and days 0 and 6 are not, and all seven share the
  // same start and end. For example, day 3 gives "<Day>3</Day><Checked>true</Checked>…".
  for (int day = 0; day < 7; ++day) {
    const bool workday = day >= 1 && day <= 5;
    entries += QStringLiteral(
                   "<TimeFrames><Day>%1</Day><Checked>%2</Checked><Start>07.00</Start><End>22.00</End>"
                   "</TimeFrames>")
                   .arg(day)
                   .arg(workday ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // The times here use dots (07.00), while Conf writes the same window with colons (07:00).
  return kDeclaration + kCrLf + QStringLiteral("<TimeFrameHandler>") + entries +
         QStringLiteral("</TimeFrameHandler>") + kCrLf;
}

}  // namespace

// The group and workstation sections come from dataset packets, and every other section comes from
// the fixed helpers above.
TGroupSections DemoGroupSections(const QString& gname, int gquota, int licenceQuota,
                                 const QList<TGroupMember>& members) {
  TGroupSections s;
  TDemoPacket group;
  // Row values follow the field order, so licenceQuota lands in L_QUOTA and gquota in G_QUOTAMAX,
  // even though the parameters come the other way round. A name too long for the 30-character
  // G_NAME field throws EDataPacketError.
  group.Field(QStringLiteral("G_NAME"), TFieldType::String, 30)
      .Field(QStringLiteral("L_QUOTA"), TFieldType::Int32)
      .Field(QStringLiteral("G_QUOTAMAX"), TFieldType::Int32)
      .Row({gname, licenceQuota, gquota});
  // The packet is written as UTF-8 rather than the Windows-1252 default, so decoding it back with
  // fromUtf8 keeps every letter.
  s.VENGRPINFO1_XML = QString::fromUtf8(group.Xml(TXmlEncoding::Utf8));
  TDemoPacket workstations;
  workstations.Field(QStringLiteral("W_NAME"), TFieldType::String, 50)
      .Field(QStringLiteral("W_ID"), TFieldType::String, 20)
      .Field(QStringLiteral("W_QUOTAMAX"), TFieldType::Int32);
  // One row per member, in list order. An empty list leaves a packet with its three fields and no
  // rows. A quota that toInt cannot read becomes 0.
  for (const TGroupMember& m : members) workstations.Row({m.Name, m.Id, m.Quota.toInt()});
  s.VENGRPINFO2_XML = QString::fromUtf8(workstations.Xml(TXmlEncoding::Utf8));

  s.VENCONF_XML = Conf();
  // This is plain delimited text, not XML, despite the field name. It is stored exactly as
  // written.
  s.VDDATANET_XML = QStringLiteral("|%USERDOCUMENTS%\\|?%USERDOCUMENTS%\\Lataukset\\");
  // Only two delta types are listed, and both are checked.
  s.VDDELTA_XML = Types({{QStringLiteral(".mdb"), true}, {QStringLiteral(".pst"), true}});
  s.VENFILTER_XML = Filter();
  s.VENALERT_XML = Alerts();
  // VENDEL_XML and VENVERDEL_XML share the VenDelHandler root with one rule each. They differ only
  // in path, days and subfolders.
  s.VENDEL_XML = kDeclaration + QStringLiteral("<VenDelHandler>") +
                 Rule(QStringLiteral("???"), QStringLiteral("90"), QStringLiteral("0")) +
                 QStringLiteral("</VenDelHandler>") + kCrLf;
  s.VENVERDEL_XML = kDeclaration + QStringLiteral("<VenDelHandler>") +
                    Rule(QStringLiteral("C:\\Yritys\\Arkisto"), QStringLiteral("365"), QStringLiteral("2")) +
                    QStringLiteral("</VenDelHandler>") + kCrLf;
  s.VENTF_XML = TimeFrames();
  return s;
}

}  // namespace tallimo::demo
