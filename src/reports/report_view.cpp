#include "reports/report_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/desktop.h"
#include "platform/general_error.h"

namespace tallimo {

namespace {
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 6.0;

QToolButton* ToolButton(const QString& name, const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(tip);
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
      filePage_(new QWidget(pages_)),
      document_(new QPdfDocument(this)),
      pdfView_(nullptr) {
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
  pages_->setCurrentWidget(blankPage_);

  connect(prevPage_, &QToolButton::clicked, this, Guarded([this] { StepPage(-1); }));
  connect(nextPage_, &QToolButton::clicked, this, Guarded([this] { StepPage(1); }));
  connect(zoomIn, &QToolButton::clicked, this, Guarded([this] { Zoom(kZoomStep); }));
  connect(zoomOut, &QToolButton::clicked, this, Guarded([this] { Zoom(1 / kZoomStep); }));
  connect(fitWidth, &QToolButton::clicked, this, Guarded([this] {
            if (pdfView_) pdfView_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
          }));
  connect(openFile_, &QPushButton::clicked, this, Guarded([this] { OpenWithDesktop(); }));
}

TReportView::~TReportView() {
  if (pdfView_) pdfView_->setDocument(nullptr);
}

// The PDF view is made with the first PDF shown: most sessions never show one.
QPdfView* TReportView::PdfViewMade() {
  if (pdfView_) return pdfView_;
  pdfView_ = new QPdfView(pdfPage_);
  pdfView_->setObjectName(QStringLiteral("ReportPdfView"));
  pdfView_->setDocument(document_);
  pdfView_->setPageMode(QPdfView::PageMode::MultiPage);
  pdfView_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  static_cast<QVBoxLayout*>(pdfPage_->layout())->addWidget(pdfView_, 1);
  connect(pdfView_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
          [this] { UpdatePageControls(); });
  return pdfView_;
}

bool TReportView::Navigate(const QString& path) {
  document_->close();
  file_ = path;
  location_ = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    hasDocument_ = document_->load(path) == QPdfDocument::Error::None && document_->pageCount() > 0;
    if (hasDocument_) {
      QPdfView* view = PdfViewMade();
      view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
      view->pageNavigator()->jump(0, QPointF(), 0);
      ShowPage(pdfPage_);
      UpdatePageControls();
    } else {
      document_->close();
      ShowPage(blankPage_);
    }
  } else {
    hasDocument_ = QFileInfo::exists(path);
    fileText_->setText(
        QStringLiteral("Raportti on tallennettu tiedostoon\n%1\n\nTätä tiedostotyyppiä ei voi näyttää "
                       "tässä näkymässä.")
            .arg(QFileInfo(path).fileName()));
    fileText_->setToolTip(QFileInfo(path).absoluteFilePath());
    ShowPage(hasDocument_ ? filePage_ : blankPage_);
  }
  return hasDocument_;
}

void TReportView::Blank() {
  document_->close();
  file_.clear();
  hasDocument_ = false;
  location_ = QStringLiteral("about:blank");
  ShowPage(blankPage_);
}

void TReportView::OpenWithDesktop() {
  if (file_.isEmpty() || !DesktopService()) return;
  DesktopService()->OpenUrl(QUrl::fromLocalFile(QFileInfo(file_).absoluteFilePath()));
}

void TReportView::ShowPage(QWidget* page) {
  pages_->setCurrentWidget(page);
}

void TReportView::UpdatePageControls() {
  const int count = document_->pageCount();
  const int page = pdfView_ ? pdfView_->pageNavigator()->currentPage() : 0;
  pageText_->setText(count > 0 ? QStringLiteral("Sivu %1 / %2").arg(page + 1).arg(count) : QString());
  prevPage_->setEnabled(page > 0);
  nextPage_->setEnabled(page + 1 < count);
}

void TReportView::StepPage(int step) {
  if (!pdfView_) return;
  const int page = pdfView_->pageNavigator()->currentPage() + step;
  if (page < 0 || page >= document_->pageCount()) return;
  pdfView_->pageNavigator()->jump(page, QPointF(), pdfView_->pageNavigator()->currentZoom());
  UpdatePageControls();
}

void TReportView::Zoom(double factor) {
  if (!pdfView_) return;
  const double zoom = std::clamp(pdfView_->zoomFactor() * factor, kMinZoom, kMaxZoom);
  pdfView_->setZoomMode(QPdfView::ZoomMode::Custom);
  pdfView_->setZoomFactor(zoom);
}

}  // namespace tallimo
