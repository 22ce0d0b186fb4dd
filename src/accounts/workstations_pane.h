#pragma once

#include <QFrame>
#include <memory>

#include "accounts/workstation_history.h"

class QMenu;

namespace Ui {
class TWorkstationsPane;
class TWorkstationInfo;
}  // namespace Ui

namespace tallimo {

class TAccountView;
struct TWorkstationDetails;
class TWorkstationHistory;
class TListRowsModel;
class TListView;

// The workstation level of the account view: the workstation lists, the detail tabs and the
// workstation box of the information column.
class TWorkstationsPane : public QFrame {
  Q_OBJECT
 public:
  TWorkstationsPane(TAccountView& view, const TWorkstationHistoryFactory& makeHistory,
                    QWidget* parent = nullptr);
  ~TWorkstationsPane() override;

  QWidget* InfoBox() const { return infoBox_; }
  TListRowsModel* Rows() const { return rows_; }
  TListRowsModel* FilteredRows() const { return filteredRows_; }
  TListView* List() const;          // usListView
  TListView* FilteredList() const;  // usListViewFiltered, filled by the group filter
  QMenu* PopupMenu() const { return popup_; }

  // Fills the list with the workstations of a customer ("AllWs"); returns their count.
  QString LoadWorkstations(const QString& customerId);
  // Selects the workstation with this identifier in the list and shows it, as a click does;
  // false when the list does not hold it.
  bool PickWorkstation(const QString& id);
  void ClearPane();  // the details (the picked workstation's used space kept) and the workstation list
  // The details of the picked workstation, its used space included.
  void ClearDetails();
  // Empties and disables the weekly-report editors, their save button and the file count
  // (a customer pick leaves no workstation's editors usable).
  void ClearDetailEditors();
  // The weekly-report editors hold edits that are not saved yet (their save button is enabled).
  bool HasUnsavedEdits() const;
  void ShowWorkstationsPage();
  void ShowFilteredPage();

  void usListViewClick();
  void DelWSClick();
  void wsSaveBtnClick();
  void btFileCountClick();
  void btJoinGroupClick();
  void cbGroupFilterEnter();
  void cbGroupFilterChange();

  void ApplyBrontalLayout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ResetGroupFilter();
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
  std::unique_ptr<Ui::TWorkstationsPane> ui_;
  std::unique_ptr<Ui::TWorkstationInfo> infoUi_;
  QFrame* infoBox_;
  TListRowsModel* rows_;
  TListRowsModel* filteredRows_;
  TWorkstationHistory* log_;
  QMenu* popup_;
};

}  // namespace tallimo
