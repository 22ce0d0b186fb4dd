#pragma once

#include <QList>
#include <QTreeView>

namespace tallimo {

class TListRowsModel;

// A report-style list: rows selected whole, never edited in place, no tree decoration. Emits
// Click after every mouse click in it (also on empty space, which clears the selection) and after
// every keyboard move of the current row, the way the panes expect a list to report a pick.
class TListView : public QTreeView {
  Q_OBJECT
 public:
  explicit TListView(QWidget* parent = nullptr);

  void SetRowsModel(TListRowsModel* model);
  TListRowsModel* RowsModel() const { return rows_; }

  // The selected row (the current one when several are), or -1.
  int SelectedRow() const;
  QList<int> SelectedRows() const;  // top to bottom
  int SelectedCount() const;
  // Selects one row alone, makes it current and scrolls it into view.
  void SelectRow(int row);

 Q_SIGNALS:
  void Click();
  void SelectionCountChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TListRowsModel* rows_ = nullptr;
  bool pressed_ = false;
};

}  // namespace tallimo
