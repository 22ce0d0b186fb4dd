// The report view on its own: a PDF's pages through the PDF module (opened with the first PDF, not
// before), its page controls, a file that is no PDF, and a PDF offered as a file when the module
// cannot be opened.
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/modules.h"
#include "reports/pdf_pages.h"
#include "reports/report_view.h"
#include "support/console_fixture.h"
#include "support/gui_test_main.h"
#include "support/loaded_libraries.h"
#include "support/log_lines.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

bool QtPdfLoaded() {
  return LibraryLoaded("libQt6Pdf.so");
}

// A PDF of `pages` pages, each with its number on it.
QString WritePdf(const QString& path, int pages) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&writer);
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) writer.newPage();
    painter.drawText(QPointF(200, 200), QStringLiteral("Sivu %1").arg(page));
  }
  return path;
}

}  // namespace

class TestReportView : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;
  QString Path(const QString& name) const { return dir_.filePath(name); }
  template <typename T>
  static T* Find(const TReportView& view, const char* name) {
    return test::Find<T>(&view, QString::fromLatin1(name));
  }
  static QWidget* Shown(const TReportView& view) {
    return view.findChild<QStackedWidget*>()->currentWidget();
  }

 private Q_SLOTS:
  // Without the module a PDF is offered as a file, and the log says why. Runs first, while no
  // PDF has been shown in this process.
  void withoutTheModuleAPdfIsOfferedAsAFile() {
    QTemporaryDir empty;
    OverrideModuleFolderForTesting(empty.path());
    TReportView view;
    QVERIFY(view.Navigate(WritePdf(Path(QStringLiteral("RAPORTTI.pdf")), 1)));
    OverrideModuleFolderForTesting(QString());
    QVERIFY(!view.PdfPages());
    auto* fileText = Find<QLabel>(view, "lbReportFile");
    QVERIFY(Shown(view)->isAncestorOf(fileText));
    QVERIFY(fileText->text().contains(QStringLiteral("RAPORTTI.pdf")));
    QVERIFY(
        LogTexts().last().startsWith(QStringLiteral("PDF view unavailable: module tallimo_pdf not found")));
    QVERIFY(!QtPdfLoaded());
  }

  void pagesAndTheirControls() {
    TReportView view;
    view.resize(600, 800);
    view.show();
    QVERIFY(view.Navigate(Path(QStringLiteral("missing.xls"))) == false);
    QVERIFY(!QtPdfLoaded());  // a file that is no PDF opens no module
    QVERIFY(view.Navigate(WritePdf(Path(QStringLiteral("KAKSI.pdf")), 2)));
    QVERIFY(QtPdfLoaded());
    QVERIFY(view.PdfPages());
    QCOMPARE(view.PageCount(), 2);
    auto* page = Find<QLabel>(view, "lbPage");
    auto* previous = Find<QToolButton>(view, "btnPrevPage");
    auto* next = Find<QToolButton>(view, "btnNextPage");
    QCOMPARE(page->text(), QStringLiteral("Sivu 1 / 2"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(page->text(), QStringLiteral("Sivu 2 / 2"));
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    const double fitted = view.PdfPages()->ZoomFactor();
    Find<QToolButton>(view, "btnZoomIn")->click();
    QCOMPARE(view.PdfPages()->ZoomFactor(), fitted * 1.25);

    // An error page saved as ".pdf": no document, an empty page, the controls cleared.
    QFile notPdf(Path(QStringLiteral("VIRHE.pdf")));
    QVERIFY(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("<html><body>500</body></html>");
    notPdf.close();
    QVERIFY(!view.Navigate(notPdf.fileName()));
    QCOMPARE(Shown(view)->objectName(), QStringLiteral("ReportBlankPage"));
    QCOMPARE(view.PageCount(), 0);
    QCOMPARE(page->text(), QString());

    view.Blank();
    QCOMPARE(view.Location(), QStringLiteral("about:blank"));
  }
};

TALLIMO_GUI_TEST_MAIN(TestReportView)
#include "test_report_view.moc"
