#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tallimo {

// The report view of the reports panel and of the invoicing wizard: a PDF file is shown in the
// view with page navigation and zoom; any other file (an Excel report) as a panel that names the
// file and offers to open it with the desktop's program for it; "about:blank" is an empty page.
class TReportView : public QWidget {
  Q_OBJECT
 public:
  explicit TReportView(QWidget* parent = nullptr);
  ~TReportView() override;

  // Shows a downloaded file. True when the view then has a document: a ".pdf" that is no PDF
  // (an error page, say) leaves it without one.
  bool Navigate(const QString& path);
  void Blank();  // "about:blank"
  // "file:///..." of the shown file, "about:blank", or empty before the first report.
  QString Location() const { return location_; }
  bool HasDocument() const { return hasDocument_; }
  QString ShownFile() const { return file_; }
  QPdfDocument* Document() const { return document_; }
  QPdfView* PdfView() const { return pdfView_; }  // null until the first PDF is shown

  void OpenWithDesktop();  // the "open with the default program" button

 private:
  QPdfView* PdfViewMade();
  void ShowPage(QWidget* page);
  void UpdatePageControls();
  void StepPage(int step);
  void Zoom(double factor);

  QStackedWidget* pages_;
  QWidget* blankPage_;
  QWidget* pdfPage_;
  QWidget* filePage_;
  QPdfDocument* document_;
  QPdfView* pdfView_;
  QToolButton* prevPage_;
  QToolButton* nextPage_;
  QLabel* pageText_;
  QLabel* fileText_;
  QPushButton* openFile_;
  QString location_;
  QString file_;
  bool hasDocument_ = false;
};

}  // namespace tallimo
