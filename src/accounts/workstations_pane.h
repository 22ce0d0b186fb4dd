#pragma once

#include <memory>

#include <QFrame>

namespace Ui {
class TWorkstationsPane;
class TWorkstationInfo;
}

namespace tallimo {

struct TAccountView;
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

  // Fills the list with the workstations of a customer ("AllWs"); returns their count.
  QString LoadWorkstations(const QString& customerId);
  void ClearPane();  // the details and the workstation list
  // Empties and disables the weekly-report editors, their save button and the file count
  // (a customer pick leaves no workstation's editors usable).
  void ClearDetailEditors();
  void ShowWorkstationsPage();

  void ApplyBrontalLayout();

 private:
  TAccountView& view_;
  std::unique_ptr<Ui::TWorkstationsPane> ui;
  std::unique_ptr<Ui::TWorkstationInfo> infoUi;
  QFrame* infoBox_;
  TListRowsModel* rows_;
  TListRowsModel* filteredRows_;
};

}  // namespace tallimo
