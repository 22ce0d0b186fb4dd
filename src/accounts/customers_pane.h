#pragma once

#include <QFrame>
#include <memory>

namespace Ui {
class TCustomersPane;
class TCustomerInfo;
}  // namespace Ui

namespace tallimo {

class TAccountView;
struct TCustomerRecord;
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
  // The seller's customers in both lists, their count in the header, "Käytössä" in front.
  void ShowSellerCustomers(const QString& sellerId);
  void SetCustomerCount(const QString& count);  // the pane header's count
  void ClearLists();                            // both lists emptied, the status box without selection
  void ClearPane();                             // everything of the pane, the lists included
  void ShowInUseTab();

  void asListViewClick();
  void asListview2Click();
  // Shows the selected row of one of the two lists.
  void ShowCustomer(TListView* list);
  // The save of all three save buttons: update, move between the lists, or removal.
  void asSaveSettingsClick();
  void ClearCustomerFields();
  void asLicNumDblClick();
  // Level 4 on activation: picks the first licence in use.
  void SelectDefaultUser();
  // The customer's tabs hold edits that are not saved yet (their save buttons are enabled).
  bool HasUnsavedEdits() const;
  // F5 where there is no seller list: the customers of the user's own seller fetched anew, the
  // licence and workstation levels emptied as a seller pick empties them.
  void Reload();
  // Selects the customer with this identifier in whichever list holds it and shows it, as a
  // click does; false when neither list holds it.
  bool PickCustomer(const QString& id);

  void ApplyProfileLayout();
  void ApplyBrontalLayout();

  // The list the shown customer was picked from (0 "Käytössä", 1 "Ei käytössä") and its row there.
  int Lastlist() const { return lastlist_; }
  int EditedRow() const { return editedRow_; }

 signals:
  // The search button beside the lists was clicked: the search window is the main window's to show.
  void SearchClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClickRow(TListView* list, int lastlist);
  void ShowRecord(const TCustomerRecord& record);
  void ShowCapacity(const QString& capacityText, const QString& capacityBytes);
  void ShowLicenceTypes(const QString& storedType);
  void ClearDetails();
  void ClearQuota();
  void RemoveCustomer();
  void UpdateCustomer(int status);
  void MoveEditedRow(int status);
  void DetailChange();
  void SetSaveEnabled(bool enabled);
  void asListview2Change();
  void MemoContentsChange(int position, int charsRemoved, int charsAdded);
  void LimitMemo();

  TAccountView& view_;
  std::unique_ptr<Ui::TCustomersPane> ui_;
  std::unique_ptr<Ui::TCustomerInfo> infoUi_;
  QFrame* infoBox_;
  TListRowsModel* inUse_;
  TListRowsModel* notInUse_;

  int lastlist_ = 0;
  int editedRow_ = -1;  // the edited customer's row in the list it was picked from
  QString editedId_;    // the customer that save and removal send
  bool asDemo = false;
  QString storedLicenceType_;  // the shown record's type, sent as it is when no item matches it
  // The details hold the full record of the customer being edited: only then may edits be saved,
  // since a save sends every field and would blank what is not on screen.
  bool recordShown_ = false;
  bool memoByPane_ = false;  // the pane itself is changing the note: no length limit
  int memoAddedFrom_ = 0;    // the text the last edit of the note added
  int memoAddedTo_ = 0;
};

}  // namespace tallimo
