/*
 * Shows a downloaded report inside a stacked widget of three pages: empty, PDF and "other file".
 * Navigate chooses the page by extension, and the PDF widget is created only when a PDF is first
 * shown; if that fails, the file is offered through the desktop instead. The bar buttons act on
 * that widget and refresh the page label through UpdatePageControls, which the widget also calls
 * when its page changes. file_, location_ and hasDocument_ always describe the last Navigate or
 * Blank call.
 */
#include "reports/report_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/desktop.h"
#include "platform/general_error.h"
#include "reports/pdf_pages.h"
#include "service/local_log.h"

namespace tallimo {

namespace {
// Zoom factors: each step multiplies or divides by 1.25, and the result is clamped to 0.25..6.0.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 6.0;

QToolButton* ToolButton(const QString& name, const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(tip);
  // The buttons show only a glyph, so the tooltip text doubles as the accessible name.
  b->setAccessibleName(tip);
  b->setAutoRaise(true);
  return b;
}
}  // namespace

TReportView::TReportView(QWidget* parent)
    : QWidget(parent),
      pages_(new QStackedWidget(this)),
      blankPage_(new QWidget(pages_)),
      pdfPage_(new QWidget(pages_)),
      filePage_(new QWidget(pages_)) {
  setObjectName(QStringLiteral("ReportWebBrowser"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);
  blankPage_->setObjectName(QStringLiteral("ReportBlankPage"));
  blankPage_->setAutoFillBackground(true);
  blankPage_->setBackgroundRole(QPalette::Base);

  // The PDF page: a slim bar for pages and zoom above the document.
  auto* pdfLayout = new QVBoxLayout(pdfPage_);
  pdfLayout->setContentsMargins(0, 0, 0, 0);
  pdfLayout->setSpacing(0);
  auto* bar = new QFrame(pdfPage_);
  bar->setObjectName(QStringLiteral("ReportPdfBar"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(6, 2, 6, 2);
  prevPage_ =
      ToolButton(QStringLiteral("btnPrevPage"), QStringLiteral("‹"), QStringLiteral("Edellinen sivu"), bar);
  nextPage_ =
      ToolButton(QStringLiteral("btnNextPage"), QStringLiteral("›"), QStringLiteral("Seuraava sivu"), bar);
  pageText_ = new QLabel(bar);
  pageText_->setObjectName(QStringLiteral("lbPage"));
  auto* zoomOut =
      ToolButton(QStringLiteral("btnZoomOut"), QStringLiteral("−"), QStringLiteral("Pienennä"), bar);
  auto* zoomIn =
      ToolButton(QStringLiteral("btnZoomIn"), QStringLiteral("+"), QStringLiteral("Suurenna"), bar);
  auto* fitWidth = ToolButton(QStringLiteral("btnFitWidth"), QStringLiteral("Sovita leveyteen"),
                              QStringLiteral("Sovita leveyteen"), bar);
  barLayout->addWidget(prevPage_);
  barLayout->addWidget(pageText_);
  barLayout->addWidget(nextPage_);
  barLayout->addStretch(1);
  barLayout->addWidget(zoomOut);
  barLayout->addWidget(zoomIn);
  barLayout->addWidget(fitWidth);
  pdfLayout->addWidget(bar);

  // Any other file: named, with a way to open it.
  auto* fileLayout = new QVBoxLayout(filePage_);
  fileLayout->setContentsMargins(24, 24, 24, 24);
  fileText_ = new QLabel(filePage_);
  fileText_->setObjectName(QStringLiteral("lbReportFile"));
  fileText_->setAlignment(Qt::AlignCenter);
  fileText_->setWordWrap(true);
  fileText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  openFile_ = new QPushButton(QStringLiteral("Avaa oletusohjelmalla"), filePage_);
  openFile_->setObjectName(QStringLiteral("btnOpenReportFile"));
  fileLayout->addStretch(1);
  fileLayout->addWidget(fileText_);
  fileLayout->addSpacing(12);
  fileLayout->addWidget(openFile_, 0, Qt::AlignHCenter);
  fileLayout->addStretch(2);
  filePage_->setAutoFillBackground(true);
  filePage_->setBackgroundRole(QPalette::Base);

  pages_->addWidget(blankPage_);
  pages_->addWidget(pdfPage_);
  pages_->addWidget(filePage_);
  // Starts empty; Location() stays empty until the first Navigate or Blank.
  pages_->setCurrentWidget(blankPage_);

  // The page buttons work only once a PDF widget exists; each handler checks pdfPages_ before
  // using it.
  connect(prevPage_, &QToolButton::clicked, this, Guarded([this] { StepPage(-1); }));
  connect(nextPage_, &QToolButton::clicked, this, Guarded([this] { StepPage(1); }));
  connect(zoomIn, &QToolButton::clicked, this, Guarded([this] { Zoom(kZoomStep); }));
  connect(zoomOut, &QToolButton::clicked, this, Guarded([this] { Zoom(1 / kZoomStep); }));
  connect(fitWidth, &QToolButton::clicked, this, Guarded([this] {
            if (pdfPages_) pdfPages_->FitToWidth();
          }));
  connect(openFile_, &QPushButton::clicked, this, Guarded([this] { OpenWithDesktop(); }));
}

TReportView::~TReportView() = default;

// The PDF pages are made with the first PDF shown: most sessions never show one. Null when the
// PDF module cannot be opened (asked once; the reason is logged).
TPdfPages* TReportView::PdfPagesMade() {
  // Returns at once on later calls: either the made widget or, after one failure, null without
  // retrying.
  if (pdfPages_ || pdfModuleMissing_) return pdfPages_;
  QString why;
  pdfPages_ = NewPdfPages(pdfPage_, &why);
  if (!pdfPages_) {
    pdfModuleMissing_ = true;
    WriteLog(QStringLiteral("PDF view unavailable: ") + why);
    return nullptr;
  }
  // Placed below the bar, with stretch 1 so the document takes the remaining height.
  static_cast<QVBoxLayout*>(pdfPage_->layout())->addWidget(pdfPages_, 1);
  // Keeps "Sivu n / m" and the arrows in step when the page changes inside the PDF widget, not
  // only through the bar.
  pdfPages_->OnCurrentPageChanged = [this] { UpdatePageControls(); };
  return pdfPages_;
}

bool TReportView::Navigate(const QString& path) {
  // The previous PDF is closed first so it does not stay loaded behind a different page.
  if (pdfPages_) pdfPages_->Close();
  file_ = path;
  location_ = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
  // The test ignores case, so the wizard's ".PDF" files take this branch; with the module missing,
  // pages is null and the file is offered like an Excel report.
  TPdfPages* pages = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? PdfPagesMade() : nullptr;
  if (pages) {
    hasDocument_ = pages->Open(path);
    // A failed Open shows the empty page, yet file_ and location_ still name the file.
    ShowPage(hasDocument_ ? pdfPage_ : blankPage_);
    UpdatePageControls();
  } else {
    ShowFile(path);
  }
  return hasDocument_;
}

// Any file the view cannot show: named, with the button that opens it with the desktop's program.
void TReportView::ShowFile(const QString& path) {
  // A missing file shows the empty page and counts as no document.
  hasDocument_ = QFileInfo::exists(path);
  fileText_->setText(
      QStringLiteral("Raportti on tallennettu tiedostoon\n%1\n\nTätä tiedostotyyppiä ei voi näyttää "
                     "tässä näkymässä.")
          .arg(QFileInfo(path).fileName()));
  // The label shows only the file name; the full path is in the tooltip.
  fileText_->setToolTip(QFileInfo(path).absoluteFilePath());
  ShowPage(hasDocument_ ? filePage_ : blankPage_);
}

int TReportView::PageCount() const {
  return pdfPages_ ? pdfPages_->PageCount() : 0;
}

void TReportView::Blank() {
  if (pdfPages_) pdfPages_->Close();
  file_.clear();
  hasDocument_ = false;
  location_ = QStringLiteral("about:blank");
  ShowPage(blankPage_);
}

void TReportView::OpenWithDesktop() {
  // Does nothing before a file is shown, after Blank, or without a desktop service.
  if (file_.isEmpty() || !DesktopService()) return;
  DesktopService()->OpenUrl(QUrl::fromLocalFile(QFileInfo(file_).absoluteFilePath()));
}

void TReportView::ShowPage(QWidget* page) {
  pages_->setCurrentWidget(page);
}

void TReportView::UpdatePageControls() {
  const int count = PageCount();
  const int page = pdfPages_ ? pdfPages_->CurrentPage() : 0;
  // The page index is 0-based and the label 1-based: index 2 of 7 pages reads "Sivu 3 / 7". With
  // no PDF the label is empty.
  pageText_->setText(count > 0 ? QStringLiteral("Sivu %1 / %2").arg(page + 1).arg(count) : QString());
  prevPage_->setEnabled(page > 0);
  // With a count of 0 both arrows end up disabled, since index 0 fails both tests.
  nextPage_->setEnabled(page + 1 < count);
}

void TReportView::StepPage(int step) {
  if (!pdfPages_) return;
  const int page = pdfPages_->CurrentPage() + step;
  // A step past either end is ignored, so repeated clicks at the last page do nothing.
  if (page < 0 || page >= pdfPages_->PageCount()) return;
  pdfPages_->ShowPage(page);
  UpdatePageControls();
}

void TReportView::Zoom(double factor) {
  if (!pdfPages_) return;
  // Example: from 5.0, zooming in gives 6.25, which is clamped to 6.0; from 0.3, zooming out gives
  // 0.24, raised to 0.25.
  pdfPages_->SetZoomFactor(std::clamp(pdfPages_->ZoomFactor() * factor, kMinZoom, kMaxZoom));
}

}  // namespace tallimo
