#pragma once

class QApplication;

namespace tallimo {

// The console's look: Fusion with the Orvanta colours, and the few rules of its own widgets
// (menu bar, pane headers, the information column).
void ApplyConsoleStyle(QApplication& app);

}  // namespace tallimo
