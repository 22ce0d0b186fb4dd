#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace tallimo {

// A PDF file's pages on screen, scrolled as one column, fitted to the width or zoomed. Made by the
// console's PDF module, a library of its own around Qt's PDF view, opened with the first PDF shown:
// a session that shows none never loads Qt's PDF library.
class TPdfPages : public QWidget {
 public:
  using QWidget::QWidget;

  // Opens a file and shows it from its first page, fitted to the width: true when it is a PDF
  // document with pages; otherwise nothing is shown.
  virtual bool Open(const QString& path) = 0;
  virtual void Close() = 0;
  virtual int PageCount() const = 0;
  virtual int CurrentPage() const = 0;  // from 0
  virtual void ShowPage(int page) = 0;
  virtual double ZoomFactor() const = 0;
  virtual void SetZoomFactor(double factor) = 0;
  virtual void FitToWidth() = 0;

  std::function<void()> OnCurrentPageChanged;  // the page scrolled to changed
};

// The module's pages, or null when the module cannot be opened (`why` then says why).
TPdfPages* NewPdfPages(QWidget* parent, QString* why);

// What the module exports: a new TPdfPages for a parent.
inline constexpr const char* kPdfModule = "tallimo_pdf";
inline constexpr const char* kNewPdfPagesFunction = "TallimoNewPdfPages";
using TNewPdfPages = TPdfPages* (*)(QWidget* parent);

}  // namespace tallimo
