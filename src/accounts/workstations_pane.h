#pragma once

#include <QFrame>
#include <memory>

class QMenu;

namespace Ui {
class TWorkstationsPane;
class TWorkstationInfo;
}  // namespace Ui

namespace tallimo {

struct TAccountView;
struct TWorkstationDetails;
class TBackupLogTabs;
class TListRowsModel;
class TListView;

// The workstation level of the account view: the workstation lists, the detail tabs and the
// workstation box of the information column.
class TWorkstationsPane : public QFrame {
  Q_OBJECT
 public:
  explicit TWorkstationsPane(TAccountView& view, QWidget* parent = nullptr);
  ~TWorkstationsPane() override;

  QWidget* InfoBox() const { return infoBox_; }
  TListRowsModel* Rows() const { return rows_; }
  TListRowsModel* FilteredRows() const { return filteredRows_; }
  TListView* List() const;          // usListView
  TListView* FilteredList() const;  // usListViewFiltered, filled by the group filter
  TBackupLogTabs* BackupLog() const { return log_; }
  QMenu* PopupMenu() const { return popup_; }
  // The group of the picked workstation in the BRONTAL layout; 0 for none.
  int SelectedGroup() const { return selectedGroup_; }

  // Fills the list with the workstations of a customer ("AllWs"); returns their count.
  QString LoadWorkstations(const QString& customerId);
  void ClearPane();  // the details (the picked workstation's used space kept) and the workstation list
  // The details of the picked workstation, its used space included.
  void ClearDetails();
  // Empties and disables the weekly-report editors, their save button and the file count
  // (a customer pick leaves no workstation's editors usable).
  void ClearDetailEditors();
  void ShowWorkstationsPage();
  void ShowFilteredPage();

  void usListViewClick();
  void DelWSClick();
  void wsSaveBtnClick();
  void btFileCountClick();

  void ApplyBrontalLayout();

 private:
  TListView* ActiveList() const;
  void ResetDetails(bool usage);  // the clearing of the details, with or without the used space
  void FillDetails(const TWorkstationDetails& details);
  void LoadGroups();
  void ShowQuotaBar();
  void UpdateDetailArea();
  void usListViewContextMenu(const QPoint& pos);
  void lbWeekReportEmailEdited(const QString& text);
  void cbWSGroupChange();

  TAccountView& view_;
  std::unique_ptr<Ui::TWorkstationsPane> ui;
  std::unique_ptr<Ui::TWorkstationInfo> infoUi;
  QFrame* infoBox_;
  TListRowsModel* rows_;
  TListRowsModel* filteredRows_;
  TBackupLogTabs* log_;
  QMenu* popup_;
  int selectedGroup_ = 0;
};

}  // namespace tallimo
