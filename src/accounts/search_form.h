#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "accounts/search_hits.h"

namespace Ui {
class TFormSearch;
}

namespace tallimo {

class TListRowsModel;

// The search window: finds sellers, customers and workstations by free text ("SEARCH2") and
// closes with OK on the hit the user double-clicks. Each opening starts empty.
class TFormSearch : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSearch(QWidget* parent = nullptr);
  ~TFormSearch() override;

  void btnSearchClick();  // also Enter in any of the three fields
  void ResListViewDblClick();

  // The hit picked by the double-click; empty while none is.
  const TSearchHit& Hit() const { return hit_; }
  TListRowsModel* Results() const { return rows_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TFormSearch> ui_;
  TListRowsModel* rows_;
  QList<TSearchResult> results_;  // in the list's order
  TSearchHit hit_;
};

// The search button's click: shows the search window modally. True when the user picked a hit,
// which `hit` then holds; false, with `hit` emptied, when the window closed any other way.
bool PickSearchHit(QWidget* parent, TSearchHit& hit);

}  // namespace tallimo
