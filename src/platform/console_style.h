#pragma once

class QApplication;
class QColor;
class QPalette;

namespace tallimo {

// The console's look: Fusion with the Orvanta colours, and the few rules of its own widgets
// (menu bar, pane headers, the information column). A desktop with a dark theme gets the same
// look in dark tones. The first form reads the desktop's palette from the application.
void ApplyConsoleStyle(QApplication& app);
void ApplyConsoleStyle(QApplication& app, const QPalette& desktop);

// A palette whose windows are dark (a dark desktop theme).
bool IsDarkPalette(const QPalette& palette);

// The pane headers' colour for the palette in use, which the console's line icons share.
QColor HeadingColour();

}  // namespace tallimo
