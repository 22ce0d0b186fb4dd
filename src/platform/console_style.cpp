#include "platform/console_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tallimo {
namespace {

constexpr const char* kStyleSheet = R"(
QFrame#MenuPanel { background: #FFFFFF; border-bottom: 1px solid #D3DBE4; }
QFrame#MenuPanel QToolButton { border: none; border-radius: 6px; background: transparent; }
QFrame#MenuPanel QToolButton:hover { background: #E8EFF7; }
QFrame#MenuPanel QToolButton:disabled { background: #DCE8F4; border-bottom: 3px solid #1F9E9A; }
QLabel#ExtranetTitle { color: #0E2A47; font-weight: bold; letter-spacing: 2px; }
QLabel#ExtranetLink { color: #1F7F8C; }
QLabel[paneHeader="true"] { color: #0E2A47; font-size: 10pt; font-weight: bold; padding: 2px 0px; }
QLabel[paneCount="true"] { color: #5B6B7C; padding: 2px 4px; }
QLabel[infoHeading="true"] { color: #0E2A47; font-weight: bold; padding-bottom: 2px; }
QSplitter#RP_SplitterPanel { background: #E9EEF4; border-left: 1px solid #D3DBE4; }
QFrame#RP_UPPER_TopLMDSplitterPane3, QFrame#CustomerInfoHost, QFrame#RP_LOWER_LMDSplitterPane { background: #E9EEF4; }
QFrame#JMSeparator1 { color: #C9D3DE; background: #C9D3DE; max-height: 1px; border: none; }
QStatusBar { background: #FFFFFF; border-top: 1px solid #D3DBE4; color: #33475B; }
QStatusBar::item { border: none; }
QTabWidget::pane { border: 1px solid #C9D3DE; background: #FFFFFF; }
QTreeView { border: 1px solid #C9D3DE; selection-background-color: #1C5D99; }
QPushButton { padding: 3px 12px; }
QLabel[hint="true"] { color: #7A8899; }
QLineEdit[readOnly="true"], QPlainTextEdit[readOnly="true"] { background: #EEF2F6; color: #3C4B5C; }
QLineEdit:disabled, QPlainTextEdit:disabled { background: #F1F3F6; color: #8A97A6; }
QFrame#ReportMenuStrip { background: #FFFFFF; border-bottom: 1px solid #D3DBE4; }
QScrollArea#ReportButtonScroll, QScrollArea#ReportButtonScroll > QWidget > QWidget { background: transparent; }
QWidget#ReportButtonStrip QPushButton { padding: 3px 4px; }
)";

}  // namespace

void ApplyConsoleStyle(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette palette = app.style()->standardPalette();
  palette.setColor(QPalette::Window, QColor(0xF3, 0xF5, 0xF8));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFB));
  palette.setColor(QPalette::Highlight, QColor(0x1C, 0x5D, 0x99));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Button, QColor(0xF7, 0xF9, 0xFB));
  palette.setColor(QPalette::WindowText, QColor(0x1B, 0x2B, 0x3C));
  palette.setColor(QPalette::Text, QColor(0x1B, 0x2B, 0x3C));
  app.setPalette(palette);
  app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

}  // namespace tallimo
