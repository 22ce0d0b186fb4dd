// The PDF module: Qt's PDF view as the console's PDF pages. Built as a library of its own, which
// the console opens with the first PDF it shows (see pdf_pages.h).
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QVBoxLayout>

#include "reports/pdf_pages.h"

namespace tallimo {
namespace {

class TQtPdfPages final : public TPdfPages {
 public:
  explicit TQtPdfPages(QWidget* parent)
      : TPdfPages(parent), document_(new QPdfDocument(this)), view_(new QPdfView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setObjectName(QStringLiteral("ReportPdfView"));
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] {
      if (OnCurrentPageChanged) OnCurrentPageChanged();
    });
  }
  // The document goes first (it was made first), so the view lets go of it before.
  ~TQtPdfPages() override { view_->setDocument(nullptr); }

  bool Open(const QString& path) override {
    document_->close();
    if (document_->load(path) != QPdfDocument::Error::None || document_->pageCount() <= 0) {
      document_->close();
      return false;
    }
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->pageNavigator()->jump(0, QPointF(), 0);
    return true;
  }
  void Close() override { document_->close(); }
  int PageCount() const override { return document_->pageCount(); }
  int CurrentPage() const override { return view_->pageNavigator()->currentPage(); }
  void ShowPage(int page) override {
    view_->pageNavigator()->jump(page, QPointF(), view_->pageNavigator()->currentZoom());
  }
  double ZoomFactor() const override { return view_->zoomFactor(); }
  void SetZoomFactor(double factor) override {
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(factor);
  }
  void FitToWidth() override { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); }

 private:
  QPdfDocument* document_;
  QPdfView* view_;
};

}  // namespace
}  // namespace tallimo

extern "C" Q_DECL_EXPORT tallimo::TPdfPages* TallimoNewPdfPages(QWidget* parent) {
  return new tallimo::TQtPdfPages(parent);
}
