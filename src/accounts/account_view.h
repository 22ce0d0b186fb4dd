#pragma once

#include <QString>

namespace tallimo {

class TWorker;
class TSellersPane;
class TCustomersPane;
class TWorkstationsPane;

// What the account panes have picked. All texts are empty while nothing is chosen.
struct TAccountSelection {
  QString CurrentSellerID;       // the seller last shown; cleared when a customer is shown
  QString CurrentSellerName;
  QString EditedSellerID;        // the seller the save sends; kept when a customer is picked
  QString CurrentCustomerID;
  QString CurrentCustomerName;
  QString CurrentLicenceNumber;  // the shown customer's licence user name
  QString SelectedWSID;          // the workstation last picked
  qint64 LICQUOTA = 0;           // the shown customer's capacity in bytes
  int LicenceQuotaGB = 0;        // the same in whole gigabytes
  qint64 WSUSEDQUOTA = 0;        // the picked workstation's used space in bytes
};

// The account view's shared state: owned by the main window, read and changed by the three panes,
// which reach each other through it (a pick on one level clears and fills the levels below).
struct TAccountView {
  TWorker* Worker = nullptr;
  TAccountSelection Selection;
  bool BrontalGUI = false;
  TSellersPane* Sellers = nullptr;
  TCustomersPane* Customers = nullptr;
  TWorkstationsPane* Workstations = nullptr;
};

}  // namespace tallimo
