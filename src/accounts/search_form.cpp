/*
 * Runs a modal search dialog. Pressing the button, or Enter in any of the three text fields, calls
 * Search2 and fills the list model and results_ from the same hits in the same order, so a
 * selected row index picks its result directly. A double-click or Enter in the list copies that
 * result into hit_ and accepts the dialog. PickSearchHit runs the dialog and hands hit_ out only
 * when it was accepted.
 */
#include "accounts/search_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/list_view.h"
#include "service/list_rows_model.h"
#include "service/local_log.h"
#include "service/session.h"
#include "service/wait_cursor.h"
#include "ui_search_form.h"

namespace tallimo {
namespace {

// Width of each column as the window opens; the identifier columns start closed.
constexpr int kColumnWidths[] = {0, 0, 0, 125, 175, 125, 80, 125, 0, 110, 150};

}  // namespace

TFormSearch::TFormSearch(QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFormSearch>()),
      rows_(new TListRowsModel(SearchColumnTitles(), this)) {
  ui_->setupUi(this);
  TListView* list = ui_->ResListView;
  list->SetRowsModel(rows_);
  list->header()->setMinimumSectionSize(0);
  list->header()->setStretchLastSection(true);
  for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
    list->setColumnWidth(column, kColumnWidths[column]);
  // At profile level 1 the workstation identifier column opens 50 wide; at every other level it
  // stays closed.
  if (Session().Prf == 1) list->setColumnWidth(kColWID, 50);

  connect(ui_->btnSearch, &QPushButton::clicked, this, Guarded([this] { btnSearchClick(); }));
  for (QLineEdit* edit : {ui_->edSeller, ui_->edCustomer, ui_->edWorkstation})
    connect(edit, &QLineEdit::returnPressed, this, Guarded([this] { btnSearchClick(); }));
  // Double-clicks arrive at the viewport and key presses at the list itself, so the filter has to
  // watch both objects.
  list->viewport()->installEventFilter(this);
  list->installEventFilter(this);
}

TFormSearch::~TFormSearch() = default;

// A double-click anywhere in the list (an empty place too), and Enter on it, open the selected hit.
bool TFormSearch::eventFilter(QObject* watched, QEvent* event) {
  TListView* list = ui_->ResListView;
  if (watched == list->viewport() && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Guarded([this] { ResListViewDblClick(); })();
    // Returning true consumes the event, so the list's own handling of it does not also run.
    return true;
  }
  if (watched == list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Guarded([this] { ResListViewDblClick(); })();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormSearch::btnSearchClick() {
  // Both are cleared before the request so that a failed or throwing search leaves an empty list,
  // an empty results_ that still matches it, and a count of zero.
  rows_->Clear();
  results_.clear();
  try {
    const std::optional<QList<TSearchResult>> results =
        Search2(ui_->edSeller->text(), ui_->edCustomer->text(), ui_->edWorkstation->text());
    if (!results) {
      ShowMessage(QStringLiteral("Haussa tapahtui virhe"));
    } else {
      TWaitCursor busy;
      QList<TListRow> rows;
      rows.reserve(results->size());
      for (const TSearchResult& r : *results) rows.append(SearchListRow(r));
      // Assigned together with the rows, so row i of the list is results_[i], which
      // ResListViewDblClick relies on.
      results_ = *results;
      rows_->AppendRows(std::move(rows));
    }
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("Search error"));
  }
  // Reached on every path; after an error it shows " Ei hakutuloksia.", and with 3 rows it shows "
  // Hakutuloksia 3 kpl.".
  ui_->slbResults->setText(SearchCountText(rows_->RowCount()));
}

void TFormSearch::ResListViewDblClick() {
  const int row = ui_->ResListView->SelectedRow();
  // SelectedRow gives a negative value when nothing is selected; hit_ is emptied and the dialog
  // stays open.
  if (row < 0 || row >= results_.size()) {
    hit_ = TSearchHit();
    return;
  }
  hit_ = SearchHitOf(results_[row]);
  accept();
}

bool PickSearchHit(QWidget* parent, TSearchHit& hit) {
  TFormSearch form(parent);
  if (form.exec() == QDialog::Accepted) {
    hit = form.Hit();
    return true;
  }
  hit = TSearchHit();
  return false;
}

}  // namespace tallimo
