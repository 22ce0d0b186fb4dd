#pragma once

#include <memory>

#include <QFrame>

namespace Ui {
class TCustomersPane;
class TCustomerInfo;
}

namespace tallimo {

struct TAccountView;
class TListRowsModel;
class TListView;

// The customer level of the account view: the "Käytössä" and "Ei käytössä" lists, the customer's
// details tabs and the licence box of the information column.
class TCustomersPane : public QFrame {
  Q_OBJECT
 public:
  explicit TCustomersPane(TAccountView& view, QWidget* parent = nullptr);
  ~TCustomersPane() override;

  QWidget* InfoBox() const { return infoBox_; }
  TListView* InUseList() const;
  TListView* NotInUseList() const;
  TListRowsModel* InUseRows() const { return inUse_; }
  TListRowsModel* NotInUseRows() const { return notInUse_; }

  // Fills both lists with the customers of a seller ("AllC2"); returns the customer count.
  QString LoadCustomers(const QString& sellerId);
  void SetCustomerCount(const QString& count);  // the pane header's count
  void ClearLists();   // both lists emptied, the status box without selection
  void ClearPane();    // everything of the pane, the lists included
  void ShowInUseTab();

  void asListViewClick();
  void asListview2Click();
  // Level 4 on activation: picks the first licence in use.
  void SelectDefaultUser();

  void ApplyProfileLayout(int prf);
  void ApplyBrontalLayout();

 private:
  TAccountView& view_;
  std::unique_ptr<Ui::TCustomersPane> ui;
  std::unique_ptr<Ui::TCustomerInfo> infoUi;
  QFrame* infoBox_;
  TListRowsModel* inUse_;
  TListRowsModel* notInUse_;
};

}  // namespace tallimo
