/*
 * Keeps the demo service's sellers, customers, workstations and groups in id-keyed maps, answers
 * which user may see or change each of them, and keeps their cross-references consistent when
 * something is added, renamed or removed. Construction seeds the data, grows it to the requested
 * size, and then derives the groups from the workstations' group ids, adding any missing kinds and
 * computing quotas. Removing a customer also drops its workstations and groups and its entry in
 * the seller's list, and removing a group detaches its members. Free helpers convert licence codes
 * to display text, display text to a byte capacity, and times to the service's text form.
 */
#include "demo_directory.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "demo_users.h"
#include "demo_world.h"
#include "service/clock.h"

namespace tallimo::demo {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;

// Only a level-2 user whose GUI string contains GRPADMIN, in any letter case, counts as a group
// admin.
bool IsGroupAdmin(const TDemoUser& user) {
  return user.Prf == 2 && user.GUI.contains(QStringLiteral("GRPADMIN"), Qt::CaseInsensitive);
}

// Returns a pointer to the mapped value, or nullptr for an unknown id; decltype yields a const
// pointer for a const map, so one template serves both accessor overloads.
template <typename Map>
auto Find(Map& map, int id) -> decltype(&map.begin()->second) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// The order matters: CollectGroups reads the group ids of workstations that Seed and Grow have
// created.
TDemoDirectory::TDemoDirectory(const TDemoSize& size) : anchor_(Now().date().startOfDay()) {
  Seed();
  Grow(size);
  CollectGroups();
}

TDemoDirectory::~TDemoDirectory() = default;

const TDemoSeller* TDemoDirectory::Seller(int id) const {
  return Find(sellers_, id);
}
TDemoSeller* TDemoDirectory::Seller(int id) {
  return Find(sellers_, id);
}
const TDemoCustomer* TDemoDirectory::Customer(int id) const {
  return Find(customers_, id);
}
TDemoCustomer* TDemoDirectory::Customer(int id) {
  return Find(customers_, id);
}
const TDemoWorkstation* TDemoDirectory::Workstation(int id) const {
  return Find(workstations_, id);
}
TDemoWorkstation* TDemoDirectory::Workstation(int id) {
  return Find(workstations_, id);
}

// An unknown seller is hidden even from level 1. Other users see their own seller (Seid), and a
// group admin also sees sellers in the own seller's group, where group 0 means none: with own
// group 5, a seller in group 5 is visible only to a group admin.
bool TDemoDirectory::CanSeeSeller(const TDemoUser& user, int sellerId) const {
  const TDemoSeller* seller = Seller(sellerId);
  if (!seller) return false;
  if (user.Prf == 1) return true;
  const int own = user.Seid.toInt();
  if (sellerId == own) return true;
  const TDemoSeller* ownSeller = Seller(own);
  return IsGroupAdmin(user) && ownSeller && ownSeller->GroupId != 0 && seller->GroupId == ownSeller->GroupId;
}

bool TDemoDirectory::CanSeeCustomer(const TDemoUser& user, const TDemoCustomer& customer) const {
  if (!CanSeeSeller(user, customer.SellerId)) return false;
  // A licence's own user sees that licence only.
  return user.Prf != 4 || QString::number(customer.Id) == user.CustomerId;
}

// Seller changes need level 1 or group admin, together with visibility.
bool TDemoDirectory::CanChangeSeller(const TDemoUser& user, int sellerId) const {
  return (user.Prf == 1 || IsGroupAdmin(user)) && CanSeeSeller(user, sellerId);
}

// Levels 1 to 3 may change customers they can see; level 4 and any other level never can.
bool TDemoDirectory::CanChangeCustomer(const TDemoUser& user, const TDemoCustomer& customer) const {
  return user.Prf >= 1 && user.Prf <= 3 && CanSeeCustomer(user, customer);
}

// Decided through the owning customer: a workstation whose owner no longer exists cannot be
// changed, and levels 1 to 4 may change it.
bool TDemoDirectory::CanChangeWorkstation(const TDemoUser& user, const TDemoWorkstation& workstation) const {
  const TDemoCustomer* owner = Customer(workstation.CustomerId);
  return owner && user.Prf >= 1 && user.Prf <= 4 && CanSeeCustomer(user, *owner);
}

// The customer entry is erased last because the pointer still reads its workstation list and
// seller id; its groups go too, but the seller's allocation is not recomputed here.
void TDemoDirectory::RemoveCustomer(int id) {
  const TDemoCustomer* customer = Customer(id);
  if (!customer) return;
  for (int ws : customer->Workstations) workstations_.erase(ws);
  std::erase_if(groups_, [id](const auto& entry) { return entry.second.CustomerId == id; });
  if (TDemoSeller* seller = Seller(customer->SellerId)) std::erase(seller->Customers, id);
  customers_.erase(id);
}

// Only the owner's list is updated; the group keeps no member list, so nothing else refers to the
// workstation.
void TDemoDirectory::RemoveWorkstation(int id) {
  const TDemoWorkstation* w = Workstation(id);
  if (!w) return;
  if (TDemoCustomer* owner = Customer(w->CustomerId)) std::erase(owner->Workstations, id);
  workstations_.erase(id);
}

QList<TDemoGroup> TDemoDirectory::Groups(const TDemoCustomer& customer) const {
  QList<TDemoGroup> groups;
  for (const auto& [id, group] : groups_) {
    if (group.CustomerId == customer.Id) groups.append(group);
  }
  return groups;
}

const TDemoGroup* TDemoDirectory::Group(int id) const {
  return Find(groups_, id);
}

// Takes the first free id from customer × 10 + 1 upward: for customer 42 with groups 421–423
// already present, the new group gets 424. The quota is a quarter of the capacity in whole GiB, at
// least 1: 100 GiB gives 25, and 3 GiB gives 1.
int TDemoDirectory::AddGroup(const TDemoCustomer& customer, const QString& name) {
  int id = customer.Id * 10 + 1;
  while (groups_.count(id)) ++id;
  const int capacityGB = int(customer.CapacityBytes >> 30);
  groups_[id] = TDemoGroup{id, customer.Id, name, std::max(1, capacityGB / 4), 0};
  return id;
}

// An unknown id changes nothing; the members' copies of the group name are rewritten too, so
// listings show the new name.
void TDemoDirectory::UpdateGroup(int id, const QString& name, int quotaGB, int workstationQuotaGB) {
  const auto group = groups_.find(id);
  if (group == groups_.end()) return;
  group->second.Name = name;
  group->second.QuotaGB = quotaGB;
  group->second.WorkstationQuotaGB = workstationQuotaGB;
  for (auto& [wid, w] : workstations_) {
    if (w.GroupId == id) w.GroupName = name;
  }
}

// Members become ungrouped (id 0, empty name) before the group itself is erased.
void TDemoDirectory::RemoveGroup(int id) {
  for (auto& [wid, w] : workstations_) {
    if (w.GroupId != id) continue;
    w.GroupId = 0;
    w.GroupName.clear();
  }
  groups_.erase(id);
}

// An unknown id, including 0, leaves the workstation ungrouped rather than pointing at a missing
// group.
void TDemoDirectory::JoinGroup(TDemoWorkstation& workstation, int groupId) {
  const TDemoGroup* group = Group(groupId);
  workstation.GroupId = group ? groupId : 0;
  workstation.GroupName = group ? group->Name : QString();
}

// Returns the first match, in ascending customer id, that the user may see; an empty licence never
// matches.
TDemoCustomer* TDemoDirectory::CustomerByLicence(const TDemoUser& user, const QString& licence) {
  if (licence.isEmpty()) return nullptr;
  for (auto& [id, customer] : customers_) {
    if (customer.LicenceUser == licence && CanSeeCustomer(user, customer)) return &customer;
  }
  return nullptr;
}

// The seed puts machines of one kind into one group of their licence (identifier: the licence's
// identifier and the kind's digit). A licence that uses groups at all has all three kinds, so
// some groups are still empty, waiting for members.
void TDemoDirectory::CollectGroups() {
  static const char* const kKinds[] = {"Palvelimet", "Kannettavat", "Toimisto"};
  // A group's name comes from its members, with later workstations in id order overwriting earlier
  // ones; the quotas are filled in further down.
  for (const auto& [id, w] : workstations_) {
    if (w.GroupId == 0) continue;
    groups_[w.GroupId] = TDemoGroup{w.GroupId, w.CustomerId, w.GroupName};
  }
  // Reservations: a share of the licence's capacity for each group, split among its members.
  std::set<int> grouped;
  for (const auto& [id, group] : groups_) grouped.insert(group.CustomerId);
  // Each customer with at least one group gets all three kinds, with ids customer × 10 + 1 to 3.
  for (int customer : grouped) {
    for (int kind = 1; kind <= 3; ++kind) {
      const int groupId = customer * 10 + kind;
      if (groups_.count(groupId)) continue;
      groups_[groupId] = TDemoGroup{groupId, customer, QString::fromUtf8(kKinds[kind - 1])};
    }
  }
  static const int kShares[] = {40, 25, 20};  // percent of the licence, by kind
  std::map<int, int> members;
  for (const auto& [id, w] : workstations_) {
    if (w.GroupId != 0) ++members[w.GroupId];
  }
  for (auto& [id, group] : groups_) {
    const TDemoCustomer* owner = Customer(group.CustomerId);
    const int capacityGB = owner ? int(owner->CapacityBytes >> 30) : 0;
    // The id's last digit, clamped to 1–3, picks the share. A 200 GiB licence gives a kind-2 group
    // 200 × 25 / 100 = 50 GiB, and with four members each gets 50 / (4 + 1) = 10; an empty group
    // gets 50.
    group.QuotaGB = std::max(1, capacityGB * kShares[std::clamp(id % 10, 1, 3) - 1] / 100);
    group.WorkstationQuotaGB = group.QuotaGB / std::max(1, members[id] + 1);
  }
}

// Ids in the list that no longer exist are skipped.
qint64 TDemoDirectory::UsedBytes(const TDemoCustomer& customer) const {
  qint64 used = 0;
  for (int id : customer.Workstations) {
    if (const TDemoWorkstation* ws = Workstation(id)) used += ws->UsedBytes;
  }
  return used;
}

// Disabled customers are left out, and the total is rounded to the nearest GiB: 1.5 GiB gives 2.
qint64 TDemoDirectory::AllocatedGB(const TDemoSeller& seller) const {
  qint64 bytes = 0;
  for (int id : seller.Customers) {
    const TDemoCustomer* customer = Customer(id);
    if (customer && !customer->Disabled) bytes += customer->CapacityBytes;
  }
  return qRound64(double(bytes) / double(kGiB));
}

// The two-letter units are replaced first so that their B is dropped before the single letters
// expand: "500MB" becomes "500 M" and then "500  Mt" with two spaces, and "VD1.5GB" becomes "VD1,5
// Gt".
QString LicenceDisplay(const QString& code) {
  QString display = code;
  display.replace(QStringLiteral("MB"), QStringLiteral(" M"))
      .replace(QStringLiteral("GB"), QStringLiteral(" G"))
      .replace(QStringLiteral("M"), QStringLiteral(" Mt"))
      .replace(QStringLiteral("G"), QStringLiteral(" Gt"));
  display = display.trimmed();
  if (display.startsWith(QStringLiteral("VD"))) display.replace(u'.', u',');
  return display;
}

// Accepts an optional VD, a number with a point or comma decimal, and Mt or Gt in any case;
// anything else gives 0. "VD1,5  Gt" gives 1.5 × 1073741824 = 1610612736 bytes, truncated toward
// zero.
qint64 LicenceCapacity(const QString& display) {
  static const QRegularExpression pattern(QStringLiteral(R"(^(?:VD)?\s*(\d+(?:[.,]\d+)?)\s*(Mt|Gt)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = pattern.match(display.trimmed());
  if (!m.hasMatch()) return 0;
  const double amount = m.captured(1).replace(u',', u'.').toDouble();
  const bool giga = m.captured(2).compare(QStringLiteral("Gt"), Qt::CaseInsensitive) == 0;
  return qint64(amount * double(giga ? kGiB : kMiB));
}

// A time of exactly midnight prints as the date alone, so date-only values keep no 00:00:00.
QString ServiceTimeText(const QDateTime& time) {
  if (time.time() == QTime(0, 0)) return time.toString(QStringLiteral("yyyy-MM-dd"));
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace tallimo::demo
