#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tallimo {

class TPdfPages;

// The report view of the reports panel and of the invoicing wizard: a PDF file is shown in the
// view with page navigation and zoom; any other file (an Excel report) as a panel that names the
// file and offers to open it with the desktop's program for it; "about:blank" is an empty page.
// Without the PDF module a PDF file is offered the same way, and the reason is logged.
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
  int PageCount() const;                             // of the PDF shown; 0 without one
  TPdfPages* PdfPages() const { return pdfPages_; }  // null until the first PDF is shown

  void OpenWithDesktop();  // the "open with the default program" button

 private:
  TPdfPages* PdfPagesMade();
  void ShowFile(const QString& path);
  void ShowPage(QWidget* page);
  void UpdatePageControls();
  void StepPage(int step);
  void Zoom(double factor);

  QStackedWidget* pages_;
  QWidget* blankPage_;
  QWidget* pdfPage_;
  QWidget* filePage_;
  TPdfPages* pdfPages_ = nullptr;
  bool pdfModuleMissing_ = false;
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
