#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <unordered_map>
#include <vector>

namespace tallimo::demo {

class TDemoServer;
struct TDemoSize;
struct TDemoUser;

struct TDemoSeller {
  int Id = 0;
  int GroupId = 0;  // seller group, named after its administrating seller; 0 for none
  QString Name, PostalAddress, VisitAddress, PostalCode, City, Phone, Fax, Contact, ContactPhone, Email,
      BillingId;
  QString ReservedGB;          // space reserved for the seller, gigabytes
  std::vector<int> Customers;  // in the order the service lists them
};

struct TDemoCustomer {
  int Id = 0;
  int SellerId = 0;
  QString Company, PostalAddress, PostalCode, City, Phone, Email, SellerText, Contact;
  QString Created;      // dd.mm.yyyy
  QString LicenceType;  // as the console shows it: "500 Mt", "VD2,5 Gt"
  qint64 CapacityBytes = 0;
  QString LicenceUser, LicencePassword, Contract, BusinessId;
  QString Note;  // note form: " 41 62"-style codes, each line ended by the separator
  bool Disabled = false;
  bool Demo = false;
  bool Partner = false;  // a licence of the service's own partner
  std::vector<int> Workstations;
};

struct TDemoWorkstation {
  int Id = 0;
  int CustomerId = 0;
  QString Name;
  int GroupId = 0;  // 0: in no group
  QString GroupName;
  qint64 UsedBytes = 0;
  QString ClientVersion, System;
  int Files = 0;            // files in one full backup
  int Runs = 0;             // backup runs kept in the history
  quint32 Seed = 0;         // drives the generated history
  QDateTime LatestStart;    // start of the latest run
  bool OnSchedule = false;  // runs start on the second of the schedule
  QString ReportEmail, UserName;
};

// A group of a licence's workstations, sharing one set of backup-client settings.
struct TDemoGroup {
  int Id = 0;
  int CustomerId = 0;
  QString Name;
  int QuotaGB = 0;             // reserved for the whole group
  int WorkstationQuotaGB = 0;  // reserved for each of its workstations
};

// One backup run of a workstation's history.
struct TDemoRun {
  qint64 Id = 0;
  QDateTime Start, End;
  int Files = 0, Handled = 0, Skipped = 0;
  int State = 1;  // 1 OK, 0 failed, 2 interrupted
  QString Kind;
};

using TDemoFailedFile = QPair<QString, QString>;  // path, error text

// The directory of the demo service: sellers, their customers and the customers' workstations,
// seeded by hand (consistent with the demo users) and grown on request for benchmarks. Backup
// histories are generated from each workstation's seed when read, so a grown directory stays
// small in memory.
class TDemoDirectory {
 public:
  explicit TDemoDirectory(const TDemoSize& size);
  ~TDemoDirectory();
  TDemoDirectory(const TDemoDirectory&) = delete;
  TDemoDirectory& operator=(const TDemoDirectory&) = delete;

  // "AllS", "AllSG", "GetS", "US", "AllC2", "GetC2", "UC2", "SUTR", "AllWs", "GetWs",
  // "UPDWSINFO", "GetWsStat", "GetWsFailed2" on the directory endpoint.
  void RegisterCommands(TDemoServer& server);

  const std::map<int, TDemoSeller>& Sellers() const { return sellers_; }
  const TDemoSeller* Seller(int id) const;
  TDemoSeller* Seller(int id);
  const TDemoCustomer* Customer(int id) const;
  TDemoCustomer* Customer(int id);
  const TDemoWorkstation* Workstation(int id) const;
  TDemoWorkstation* Workstation(int id);
  qsizetype CustomerCount() const { return qsizetype(customers_.size()); }
  qsizetype WorkstationCount() const { return qsizetype(workstations_.size()); }

  // What a signed-in user may see and change.
  bool CanSeeSeller(const TDemoUser& user, int sellerId) const;
  bool CanSeeCustomer(const TDemoUser& user, const TDemoCustomer& customer) const;
  bool CanChangeSeller(const TDemoUser& user, int sellerId) const;
  bool CanChangeCustomer(const TDemoUser& user, const TDemoCustomer& customer) const;
  bool CanChangeWorkstation(const TDemoUser& user, const TDemoWorkstation& workstation) const;

  // Removes a customer with its workstations and groups.
  void RemoveCustomer(int id);
  // Removes a workstation from its licence.
  void RemoveWorkstation(int id);

  // A licence's groups, in identifier order.
  QList<TDemoGroup> Groups(const TDemoCustomer& customer) const;
  const TDemoGroup* Group(int id) const;
  // A new, empty group of a licence; its identifier.
  int AddGroup(const TDemoCustomer& customer, const QString& name);
  // A group's name and reservations; its members follow the name.
  void UpdateGroup(int id, const QString& name, int quotaGB, int workstationQuotaGB);
  // Removes a group; its workstations stay in the licence without a group.
  void RemoveGroup(int id);
  // Puts a workstation into a group of its licence, or with 0 into none.
  void JoinGroup(TDemoWorkstation& workstation, int groupId);
  // The licence whose licence user name this is, among those the user may see.
  TDemoCustomer* CustomerByLicence(const TDemoUser& user, const QString& licence);

  // The used bytes of a customer: the sum over its workstations.
  qint64 UsedBytes(const TDemoCustomer& customer) const;
  // Gigabytes of licence capacity given to a seller's customers.
  qint64 AllocatedGB(const TDemoSeller& seller) const;

  // A workstation's backup runs, the latest first.
  QList<TDemoRun> Runs(const TDemoWorkstation& workstation) const;
  // The files that failed in one run; none for a run that went well.
  QList<TDemoFailedFile> FailedFiles(const TDemoWorkstation& workstation, const TDemoRun& run) const;

 private:
  void Seed();
  void Grow(const TDemoSize& size);
  TDemoSeller& AddSeller(int id, quint64 seed);
  // Empty texts are made up from the seed.
  TDemoCustomer& AddCustomer(TDemoSeller& seller, int id, quint64 seed, const QString& company = {});
  TDemoWorkstation& AddWorkstation(TDemoCustomer& customer, quint64 seed, const QString& name = {});
  void SpreadUsage(TDemoCustomer& customer, double share);
  void CollectGroups();
  int NextCustomerId(const TDemoSeller& seller);
  std::vector<int> CustomersInOrder() const;  // seller by seller

  std::map<int, TDemoSeller> sellers_;
  std::unordered_map<int, TDemoCustomer> customers_;
  std::unordered_map<int, TDemoWorkstation> workstations_;
  std::map<int, TDemoGroup> groups_;
  int nextGrownCustomerId_ = 1000001;
  int nextWorkstationId_ = 300001;
  QDateTime anchor_;  // the day the directory was made, at midnight
};

// Licence types: the session's code ("500M", "VD2.5G") in the console's display form ("500 Mt",
// "VD2,5 Gt"), and the capacity in bytes of a display form (0 when it names none).
QString LicenceDisplay(const QString& code);
qint64 LicenceCapacity(const QString& display);

// A start time as the console sends it to "GetWsFailed2": yyyy-mm-dd hh:nn:ss, midnight as the
// date alone.
QString ServiceTimeText(const QDateTime& time);

}  // namespace tallimo::demo
