#pragma once

#include <QFrame>
#include <memory>

namespace Ui {
class TSellersPane;
class TSellerInfo;
}  // namespace Ui

namespace tallimo {

class TAccountView;
class TListRowsModel;
class TListView;
struct TSellerRecord;

// The seller level of the account view: the seller list, the seller details form and the
// "Myyjä" box of the information column.
class TSellersPane : public QFrame {
  Q_OBJECT
 public:
  explicit TSellersPane(TAccountView& view, QWidget* parent = nullptr);
  ~TSellersPane() override;

  QWidget* InfoBox() const { return infoBox_; }
  TListView* List() const;
  TListRowsModel* Rows() const { return rows_; }

  // Start-up loads: all sellers, or the sellers of the user's seller group. False when the
  // service reported an error.
  bool LoadAllSellers();
  bool LoadGroupSellers();

  void jmListViewClick();
  void jmNameChange();
  void jmSaveSettingsClick();
  void SelectDefaultSeller();
  // F5: the selected seller shown again as a click shows it (its record and its customers
  // fetched anew). False when the list holds no sellers (the levels without a seller list).
  bool Reload();
  // The seller form holds edits that are not saved yet (its save button is enabled).
  bool HasUnsavedEdits() const;
  // Selects the seller with this identifier and shows it, as a click does; false when not listed.
  bool PickSeller(const QString& id);

  // The pane's part of the layouts of the profile level and of the BRONTAL layout.
  void ApplyProfileLayout();
  void ApplyBrontalLayout();

 private:
  void ClearSellerForm();
  void FillSellerForm(const TSellerRecord& record);
  void ShowSeller();

  TAccountView& view_;
  std::unique_ptr<Ui::TSellersPane> ui_;
  std::unique_ptr<Ui::TSellerInfo> infoUi_;
  QFrame* infoBox_;
  TListRowsModel* rows_;
  bool recordShown_ = false;  // the form holds the full record of the seller being edited
};

}  // namespace tallimo
