// The group commands of the demo service. The service's Base64 form and the fixed-key cipher are
// read with the demo's own code (demo_service_forms.h), so the console's encoders are checked, not
// mirrored.
#include "demo_group_commands.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "demo_directory.h"
#include "demo_group_sections.h"
#include "demo_server.h"
#include "demo_service_forms.h"
#include "demo_users.h"
#include "service/encodings.h"

namespace tallimo::demo {
namespace {

TDemoAnswer Lines(const QStringList& lines) {
  return TDemoAnswer::Text(lines.join(QStringLiteral("\r\n")));
}

// Six lines per group, every one ended by CR LF, the whole in the service Base64 form.
TDemoAnswer GRPLIST(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("sUsr"), QStringLiteral("sPwd"));
  const TDemoCustomer* customer =
      user ? d.CustomerByLicence(*user, FromService64(Param(lines, QStringLiteral("usr")))) : nullptr;
  if (!customer) return TDemoAnswer::Text(QStringLiteral("-1"));
  QString text;
  for (const TDemoGroup& group : d.Groups(*customer)) {
    for (const QString& field :
         {QString::number(customer->SellerId), QString::number(customer->Id), QString::number(group.Id),
          group.Name, QString::number(group.QuotaGB), QString::number(group.WorkstationQuotaGB)}) {
      text += field + QStringLiteral("\r\n");
    }
  }
  if (text.isEmpty()) text = QStringLiteral("0\r\n");
  return TDemoAnswer::Bytes(ToService64(text).toLatin1(), "text/plain");
}

// "1" created, "0" when the licence has a group of that name already, "-1" refused.
TDemoAnswer NEWGROUP(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.FormLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("sUsr"), QStringLiteral("sPwd"));
  TDemoCustomer* customer =
      user ? d.CustomerByLicence(*user, FromService64(Param(lines, QStringLiteral("Lic")))) : nullptr;
  const QString name = FromService64(Param(lines, QStringLiteral("Gname"))).trimmed();
  if (!customer || name.isEmpty() || user->Prf == 5) return Lines({QStringLiteral("-1")});
  for (const TDemoGroup& group : d.Groups(*customer)) {
    if (group.Name.compare(name, Qt::CaseInsensitive) == 0) return Lines({QStringLiteral("0")});
  }
  d.AddGroup(*customer, name);
  return Lines({QStringLiteral("1")});
}

// The credentials come in the Base64 form, the hash enciphered: a wrong one is refused ("-1").
// "1" removed, "0" when the licence has no such group.
TDemoAnswer REMGRP(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.FormLines();
  const TDemoUser* user = FindUser(FromService64(Param(lines, QStringLiteral("sUsr"))),
                                   FixedKeyRc4(FromService64(Param(lines, QStringLiteral("sPwd")))));
  const TDemoCustomer* customer =
      user ? d.CustomerByLicence(*user, FromService64(Param(lines, QStringLiteral("Lic")))) : nullptr;
  if (!customer || user->Prf == 5) return Lines({QStringLiteral("-1")});
  bool ok = false;
  const int id = FromService64(Param(lines, QStringLiteral("Gid"))).toInt(&ok);
  const TDemoGroup* group = ok ? d.Group(id) : nullptr;
  if (!group || group->CustomerId != customer->Id) return Lines({QStringLiteral("0")});
  d.RemoveGroup(id);
  return Lines({QStringLiteral("1")});
}

// "1" joined (gid 0: out of every group), "-2" for a group the licence does not have, "-1" refused.
TDemoAnswer KX_JOINTOGROUP(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("sUsr"), QStringLiteral("sPwd"));
  const TDemoCustomer* customer =
      user ? d.CustomerByLicence(*user, Param(lines, QStringLiteral("lic"))) : nullptr;
  bool widOk = false;
  bool gidOk = false;
  TDemoWorkstation* w = d.Workstation(Param(lines, QStringLiteral("wid")).toInt(&widOk));
  const int gid = Param(lines, QStringLiteral("gid")).toInt(&gidOk);
  if (!customer || !widOk || !gidOk || !w || w->CustomerId != customer->Id || user->Prf == 5)
    return Lines({QStringLiteral("-1")});
  const TDemoGroup* group = gid == 0 ? nullptr : d.Group(gid);
  if (gid != 0 && (!group || group->CustomerId != customer->Id)) return Lines({QStringLiteral("-2")});
  d.JoinGroup(*w, gid);
  return Lines({QStringLiteral("1")});
}

// The sections each group's backup clients run with, as last saved; a group never saved has the
// demo's defaults. The record and the members always come from the directory.
using TStoredSections = std::map<int, TGroupSections>;

QList<TGroupMember> Members(TDemoDirectory& d, const TDemoGroup& group) {
  QList<TGroupMember> members;
  const TDemoCustomer* owner = d.Customer(group.CustomerId);
  for (int id : owner ? owner->Workstations : std::vector<int>{}) {
    const TDemoWorkstation* w = d.Workstation(id);
    if (w && w->GroupId == group.Id)
      members.append({w->Name, QString::number(w->Id), QString::number(group.WorkstationQuotaGB)});
  }
  return members;
}

TGroupSections SectionsOf(TDemoDirectory& d, TStoredSections& stored, const TDemoGroup& group) {
  const TDemoCustomer* owner = d.Customer(group.CustomerId);
  const int licenceGB = owner ? int(owner->CapacityBytes >> 30) : 0;
  const TGroupSections fresh = DemoGroupSections(group.Name, group.QuotaGB, licenceGB, Members(d, group));
  auto [it, added] = stored.try_emplace(group.Id, fresh);
  it->second.VENGRPINFO1_XML = fresh.VENGRPINFO1_XML;
  it->second.VENGRPINFO2_XML = fresh.VENGRPINFO2_XML;
  return it->second;
}

// A value the console sent through EntityParam.
QString EntityValue(const QStringList& lines, const QString& name) {
  return EntityDecode(PercentDecode(Param(lines, name), false));
}

// The group a settings command names: one of the caller's licence; null when it is not.
const TDemoGroup* SettingsGroup(TDemoDirectory& d, const QStringList& lines, bool entityCredentials) {
  const QString user =
      entityCredentials ? EntityValue(lines, QStringLiteral("sUsr")) : Param(lines, QStringLiteral("sUsr"));
  const QString hash =
      entityCredentials ? EntityValue(lines, QStringLiteral("sPwd")) : Param(lines, QStringLiteral("sPwd"));
  const TDemoUser* caller = FindUser(user, hash);
  const TDemoCustomer* customer =
      caller ? d.CustomerByLicence(*caller, EntityValue(lines, QStringLiteral("Lic"))) : nullptr;
  bool ok = false;
  const TDemoGroup* group =
      customer ? d.Group(EntityValue(lines, QStringLiteral("Gid")).toInt(&ok)) : nullptr;
  return ok && group && group->CustomerId == customer->Id ? group : nullptr;
}

// One line per section, its text in the entity form; the line breaks between the XML's parts are
// left out, so that each section stays on its line.
TDemoAnswer GetGrpXML(TDemoDirectory& d, TStoredSections& stored, const TDemoRequest& request) {
  const TDemoGroup* group = SettingsGroup(d, request.Utf8Lines(), false);
  if (!group) return Lines({QStringLiteral("-1")});
  const TGroupSections s = SectionsOf(d, stored, *group);
  QStringList out;
  for (const TSectionName& section : kFetchedSections) {
    QString oneLine = s.*section.Buffer;
    oneLine.remove(u'\r').remove(u'\n');
    out << QString::fromUtf16(section.Name) + u'=' + EntityEncode(oneLine);
  }
  return Lines(out);
}

// Keeps every section sent and takes the group's name and reservations from its record. "1"
// saved; "-1" refused, or for a record that does not read.
TDemoAnswer SETGRPXML(TDemoDirectory& d, TStoredSections& stored, const TDemoRequest& request) {
  const QStringList lines = request.Utf8Lines();
  const TDemoGroup* group = SettingsGroup(d, lines, true);
  if (!group) return Lines({QStringLiteral("-1")});
  const QString info = EntityValue(lines, QStringLiteral("VENGRPINFO_XML"));
  const QByteArray infoBytes = info.toUtf8();
  pugi::xml_document doc;
  const pugi::xml_node record = doc.load_buffer(infoBytes.constData(), size_t(infoBytes.size()))
                                    ? doc.child("GROUPINFO").child("group")
                                    : pugi::xml_node();
  bool quotaOk = false;
  const int quota = QString::fromUtf8(record.attribute("gquota").value()).toInt(&quotaOk);
  const QString name = QString::fromUtf8(record.attribute("gname").value()).trimmed();
  if (!record || !quotaOk || quota < 0 || name.isEmpty()) return Lines({QStringLiteral("-1")});

  TGroupSections& kept = stored[group->Id];
  kept = SectionsOf(d, stored, *group);
  for (const auto& [param, section] :
       std::initializer_list<std::pair<const char*, QString TGroupSections::*>>{
           {"VENFILTER_XML", &TGroupSections::VENFILTER_XML},
           {"VDDELTA_XML", &TGroupSections::VDDELTA_XML},
           {"VDDATANET_XML", &TGroupSections::VDDATANET_XML},
           {"VENGRPINFO_XML", &TGroupSections::VENGRPINFO_XML},
           {"VENCONF_XML", &TGroupSections::VENCONF_XML},
           {"VENALERT_XML", &TGroupSections::VENALERT_XML},
           {"VENDEL_XML", &TGroupSections::VENDEL_XML},
           {"VENVERDEL_XML", &TGroupSections::VENVERDEL_XML},
           {"VENTF_XML", &TGroupSections::VENTF_XML}}) {
    kept.*section = EntityValue(lines, QString::fromLatin1(param));
  }
  int workstationQuota = group->WorkstationQuotaGB;
  if (const pugi::xml_node member = record.child("workstation")) {
    bool ok = false;
    const int wquota = QString::fromUtf8(member.attribute("wquota").value()).toInt(&ok);
    if (ok && wquota >= 0) workstationQuota = wquota;
  }
  d.UpdateGroup(group->Id, name, quota, workstationQuota);
  return Lines({QStringLiteral("1")});
}

}  // namespace

void RegisterGroupCommands(TDemoServer& server, TDemoDirectory& directory) {
  TDemoDirectory* d = &directory;
  auto stored = std::make_shared<TStoredSections>();
  server.Register(TEndpoint::Admin, QStringLiteral("GetGrpXML"),
                  [d, stored](const TDemoRequest& r) { return GetGrpXML(*d, *stored, r); });
  server.Register(TEndpoint::Admin, QStringLiteral("SETGRPXML"),
                  [d, stored](const TDemoRequest& r) { return SETGRPXML(*d, *stored, r); });
  server.Register(TEndpoint::Admin, QStringLiteral("GRPLIST"),
                  [d](const TDemoRequest& r) { return GRPLIST(*d, r); });
  server.Register(TEndpoint::Admin, QStringLiteral("NEWGROUP"),
                  [d](const TDemoRequest& r) { return NEWGROUP(*d, r); });
  server.Register(TEndpoint::Admin, QStringLiteral("REMGRP"),
                  [d](const TDemoRequest& r) { return REMGRP(*d, r); });
  server.Register(TEndpoint::Admin, QStringLiteral("KX_JOINTOGROUP"),
                  [d](const TDemoRequest& r) { return KX_JOINTOGROUP(*d, r); });
}

}  // namespace tallimo::demo
