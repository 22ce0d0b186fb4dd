/*
 * The application's look is chosen from the desktop palette: the Fusion style, then a light or a
 * dark palette, then a style sheet whose @Name placeholders are filled from the matching colour
 * set. IsDarkPalette makes the choice from the window colour's lightness. HeadingColour applies
 * the same test to the current application palette, so headings drawn in code match the sheet's.
 * Both palettes set here pass that test the same way, so applying the style again keeps the same
 * choice.
 */
#include "platform/console_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tallimo {
namespace {

// The colours of the console's own rules: the light set is the Orvanta look; the dark set keeps
// its tones for a desktop with a dark theme, so no text is dark on a dark ground.
struct TShades {
  // Each member is a "#RRGGBB" text put into the sheet as it stands.
  const char* Bar;           // menu bar, status bar, report strip
  const char* Border;        // their edges, the list and tab frames
  const char* Hover;         // a navigation button under the mouse
  const char* Active;        // the shown panel's navigation button
  const char* Heading;       // pane headers, the extranet title, information headings
  const char* Link;          // the extranet link, the active button's underline
  const char* Quiet;         // counts
  const char* Status;        // the status bar's text
  const char* Column;        // the information column
  const char* Separator;     // thin rules
  const char* Hint;          // hint texts
  const char* ReadOnlyBack;  // read-only fields
  const char* ReadOnlyText;
  const char* DisabledBack;  // disabled fields
  const char* DisabledText;
  const char* Selection;  // a list's selected row
};

// The initialisation is positional: the n-th text goes to the n-th member of TShades. A new member
// therefore needs a value at the same place in both sets.
constexpr TShades kLight = {"#FFFFFF", "#D3DBE4", "#E8EFF7", "#DCE8F4", "#0E2A47", "#1F7F8C",
                            "#5B6B7C", "#33475B", "#E9EEF4", "#C9D3DE", "#5F6D7E", "#EEF2F6",
                            "#3C4B5C", "#F1F3F6", "#8A97A6", "#1C5D99"};
constexpr TShades kDark = {"#181C22", "#343B45", "#26303B", "#23364A", "#9CC3EA", "#5CC6C2",
                           "#A7B3BF", "#C9D3DE", "#20262D", "#3A424C", "#98A4B1", "#242A31",
                           "#C9D3DE", "#1F242A", "#7D8894", "#2F74B5"};

// Every @Name here needs a pair in StyleSheet, or it stays in the sheet as literal text. The
// active button's underline colour is written out directly and is the same in both themes.
// palette(base) follows whichever palette is set.
constexpr const char* kStyleSheet = R"(
QFrame#MenuPanel { background: @Bar; border-bottom: 1px solid @Border; }
QFrame#MenuPanel QToolButton { border: none; border-radius: 6px; background: transparent; }
QFrame#MenuPanel QToolButton:hover { background: @Hover; }
QFrame#MenuPanel QToolButton:disabled { background: @Active; border-bottom: 3px solid #1F9E9A; }
QLabel#ExtranetTitle { color: @Heading; font-weight: bold; letter-spacing: 2px; }
QLabel#ExtranetLink { color: @Link; }
QLabel[paneHeader="true"] { color: @Heading; font-size: 10pt; font-weight: bold; padding: 2px 0px; }
QLabel[paneCount="true"] { color: @Quiet; padding: 2px 4px; }
QLabel[infoHeading="true"] { color: @Heading; font-weight: bold; padding-bottom: 2px; }
QSplitter#RP_SplitterPanel { background: @Column; border-left: 1px solid @Border; }
QFrame#RP_UPPER_TopLMDSplitterPane3, QFrame#CustomerInfoHost, QFrame#RP_LOWER_LMDSplitterPane { background: @Column; }
QFrame#JMSeparator1 { color: @Separator; background: @Separator; max-height: 1px; border: none; }
QStatusBar { background: @Bar; border-top: 1px solid @Border; color: @Status; }
QStatusBar::item { border: none; }
QTabWidget::pane { border: 1px solid @Separator; background: palette(base); }
QTreeView { border: 1px solid @Separator; selection-background-color: @Selection; }
QPushButton { padding: 3px 12px; }
QLabel[hint="true"] { color: @Hint; }
QLineEdit[readOnly="true"], QPlainTextEdit[readOnly="true"] { background: @ReadOnlyBack; color: @ReadOnlyText; }
QLineEdit:disabled, QPlainTextEdit:disabled { background: @DisabledBack; color: @DisabledText; }
QFrame#ReportMenuStrip { background: @Bar; border-bottom: 1px solid @Border; }
QScrollArea#ReportButtonScroll, QScrollArea#ReportButtonScroll > QWidget > QWidget { background: transparent; }
QWidget#ReportButtonStrip QPushButton { padding: 3px 4px; }
)";

QString StyleSheet(const TShades& s) {
  // The sheet is plain ASCII, so reading it as Latin-1 keeps every character.
  QString sheet = QString::fromLatin1(kStyleSheet);
  const std::pair<const char*, const char*> names[] = {{"@Bar", s.Bar},
                                                       {"@Border", s.Border},
                                                       {"@Hover", s.Hover},
                                                       {"@Active", s.Active},
                                                       {"@Heading", s.Heading},
                                                       {"@Link", s.Link},
                                                       {"@Quiet", s.Quiet},
                                                       {"@Status", s.Status},
                                                       {"@Column", s.Column},
                                                       {"@Separator", s.Separator},
                                                       {"@Hint", s.Hint},
                                                       {"@ReadOnlyBack", s.ReadOnlyBack},
                                                       {"@ReadOnlyText", s.ReadOnlyText},
                                                       {"@DisabledBack", s.DisabledBack},
                                                       {"@DisabledText", s.DisabledText},
                                                       {"@Selection", s.Selection}};
  // Longer names first would matter only if one were the start of another; none is.
  for (const auto& [name, colour] : names) sheet.replace(QLatin1String(name), QLatin1String(colour));
  return sheet;
}

QPalette LightPalette(const QStyle& style) {
  // The standard palette is the starting point, so any role not set here keeps the style's own
  // colour.
  QPalette palette = style.standardPalette();
  palette.setColor(QPalette::Window, QColor(0xF3, 0xF5, 0xF8));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFB));
  palette.setColor(QPalette::Highlight, QColor(0x1C, 0x5D, 0x99));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Button, QColor(0xF7, 0xF9, 0xFB));
  palette.setColor(QPalette::WindowText, QColor(0x1B, 0x2B, 0x3C));
  palette.setColor(QPalette::Text, QColor(0x1B, 0x2B, 0x3C));
  return palette;
}

QPalette DarkPalette() {
  const QColor text(0xE3, 0xE8, 0xEE);
  const QColor muted(0x7D, 0x88, 0x94);
  // This constructor derives every role from the button and window colours; the calls below
  // override the roles the console cares about.
  QPalette palette(QColor(0x2A, 0x30, 0x39), QColor(0x1F, 0x24, 0x2B));
  palette.setColor(QPalette::Window, QColor(0x1F, 0x24, 0x2B));
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, QColor(0x17, 0x1B, 0x20));
  palette.setColor(QPalette::AlternateBase, QColor(0x1D, 0x22, 0x28));
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, QColor(0x2A, 0x30, 0x39));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(0x2F, 0x74, 0xB5));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, QColor(0x2A, 0x30, 0x39));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, QColor(0x89, 0x95, 0xA2));
  palette.setColor(QPalette::Link, QColor(0x5C, 0xC6, 0xC2));
  palette.setColor(QPalette::Light, QColor(0x3A, 0x42, 0x4C));
  palette.setColor(QPalette::Midlight, QColor(0x32, 0x39, 0x41));
  palette.setColor(QPalette::Mid, QColor(0x2A, 0x30, 0x39));
  palette.setColor(QPalette::Dark, QColor(0x14, 0x17, 0x1B));
  palette.setColor(QPalette::Shadow, Qt::black);
  // Disabled text is muted in all three text roles, so it stays readable on the dark ground.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, muted);
  return palette;
}

}  // namespace

bool IsDarkPalette(const QPalette& palette) {
  // Lightness runs from 0 to 255. The light window, F3F5F8, is well above 128, and the dark one,
  // 1F242B, is well below it.
  return palette.color(QPalette::Window).lightness() < 128;
}

QColor HeadingColour() {
  // After ApplyConsoleStyle, the application palette is one of the two set here, so this picks the
  // same set as the sheet.
  return QColor(QLatin1String(IsDarkPalette(QApplication::palette()) ? kDark.Heading : kLight.Heading));
}

void ApplyConsoleStyle(QApplication& app) {
  // The desktop's palette is read before it is replaced.
  ApplyConsoleStyle(app, QApplication::palette());
}

void ApplyConsoleStyle(QApplication& app, const QPalette& desktop) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const bool dark = IsDarkPalette(desktop);
  // LightPalette takes the style's standard palette, so the Fusion style has to be set first.
  app.setPalette(dark ? DarkPalette() : LightPalette(*app.style()));
  // The sheet is set last, and its colours override the palette for the widgets it names.
  app.setStyleSheet(StyleSheet(dark ? kDark : kLight));
}

}  // namespace tallimo
