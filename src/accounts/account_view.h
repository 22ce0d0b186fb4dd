#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tallimo {

class TWorker;

// What the account view has picked. All texts are empty while nothing is chosen.
struct TAccountSelection {
  QString CurrentSellerID;  // the seller last shown; cleared when a customer is shown
  QString CurrentSellerName;
  QString EditedSellerID;  // the seller the save sends; kept when a customer is picked
  QString CurrentCustomerID;
  QString CurrentCustomerName;
  QString CurrentLicenceNumber;  // the shown customer's licence user name
  QString SelectedWSID;          // the workstation last picked
  qint64 LICQUOTA = 0;           // the shown customer's capacity in bytes
  int LicenceQuotaGB = 0;        // the same in whole gigabytes
  qint64 WSUSEDQUOTA = 0;        // the picked workstation's used space in bytes
  int SelectedGroup = 0;         // the group of the picked workstation (BRONTAL layout); 0 for none
  QString SelectedGroupID;       // the group last clicked in the group list (its identifier, trimmed)
};

// The account view: a drill-down from seller to customer (one licence each) to workstation.
// It holds what is picked on each level and keeps the order of the drill-down: a pick on one
// level clears the levels below it and then fills the next one. The main window owns it and
// connects the panes to its signals; the panes tell it what they show and never reach each
// other. Other subsystems read the selection and pick through it, the same path a click takes.
class TAccountView : public QObject {
  Q_OBJECT
 public:
  explicit TAccountView(TWorker& worker, QObject* parent = nullptr);

  TWorker& Worker() const { return worker_; }
  const TAccountSelection& Selection() const { return selection_; }
  // For the account panes, each of which keeps its own level's part.
  TAccountSelection& EditSelection() { return selection_; }

  // The main window's BRONTAL layout: groups, analysis and the workstation quota bar.
  bool BrontalGUI() const { return brontalGUI_; }
  void SetBrontalGUI(bool on) { brontalGUI_ = on; }

  // What the container that places the panes tells the view: how each level is picked (the
  // path a click takes) and how the next level is filled. The picks are false when the level's
  // list does not hold the identifier.
  struct TLevels {
    std::function<bool(const QString&id)> PickSeller, PickCustomer, PickWorkstation;
    std::function<void(const QString& sellerId)> ShowSellerCustomers;
    std::function<QString(const QString& customerId)> ListLicenceWorkstations;  // returns their count
    std::function<void()> ShowInUseCustomer;  // shows the row picked in the in-use customer list again
  };
  void SetLevels(TLevels levels) { levels_ = std::move(levels); }

  bool PickSeller(const QString& id);
  bool PickCustomer(const QString& id);
  bool PickWorkstation(const QString& id);

  // The drill-down, as the panes report it. Filling a level may throw a transport failure on to
  // the pane that asked.
  void ClearLicence();               // the customer level empties (a seller is being picked)
  void ClearWorkstations();          // the workstation level empties (a seller or a licence is being picked)
  void ReleaseWorkstationEditors();  // a licence row was clicked: no workstation's editors stay usable
  void ShowSellerCustomers(const QString& sellerId);           // the seller is shown: its customers follow
  QString ListLicenceWorkstations(const QString& customerId);  // the licence is shown: its workstations
  void WorkstationShown(const QString& workstationId);
  // A workstation joined a group: the in-use list's customer is shown again, its workstations
  // reloaded with their new groups.
  void ShowInUseCustomerAgain();

 signals:
  void LicenceCleared();
  void WorkstationsCleared();
  void WorkstationEditorsReleased();
  void SellerChanged(const QString& sellerId);
  void LicenceChanged(const QString& customerId);
  void WorkstationChanged(const QString& workstationId);

 private:
  TWorker& worker_;
  TAccountSelection selection_;
  bool brontalGUI_ = false;
  TLevels levels_;
};

}  // namespace tallimo
