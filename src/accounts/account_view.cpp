#include "accounts/account_view.h"

namespace tallimo {

TAccountView::TAccountView(TWorker& worker, QObject* parent) : QObject(parent), worker_(worker) {}

bool TAccountView::PickSeller(const QString& id) {
  return levels_.PickSeller && levels_.PickSeller(id);
}
bool TAccountView::PickCustomer(const QString& id) {
  return levels_.PickCustomer && levels_.PickCustomer(id);
}
bool TAccountView::PickWorkstation(const QString& id) {
  return levels_.PickWorkstation && levels_.PickWorkstation(id);
}

void TAccountView::ClearLicence() {
  emit LicenceCleared();
}
void TAccountView::ClearWorkstations() {
  emit WorkstationsCleared();
}
void TAccountView::ReleaseWorkstationEditors() {
  emit WorkstationEditorsReleased();
}

// The next level is filled through a plain call, not a signal: its transport failure must reach
// the pane that asked, and an exception may not unwind through Qt's signal delivery.
void TAccountView::ShowSellerCustomers(const QString& sellerId) {
  if (levels_.ShowSellerCustomers) levels_.ShowSellerCustomers(sellerId);
  emit SellerChanged(sellerId);
}

QString TAccountView::ListLicenceWorkstations(const QString& customerId) {
  const QString count =
      levels_.ListLicenceWorkstations ? levels_.ListLicenceWorkstations(customerId) : QString();
  emit LicenceChanged(customerId);
  return count;
}

void TAccountView::ShowInUseCustomerAgain() {
  if (levels_.ShowInUseCustomer) levels_.ShowInUseCustomer();
}

void TAccountView::WorkstationShown(const QString& workstationId) {
  emit WorkstationChanged(workstationId);
}

}  // namespace tallimo
