#pragma once

#include <QString>

namespace tallimo {

// The console's own message window, reached from the subsystems without including the
// application layer: the program installs its window at start; where none is installed (tests,
// tools) the text goes to a plain message box of the dialog service.
using TMessageWindow = void (*)(const QString& text);
void SetMessageWindow(TMessageWindow window);
// Shows `text` modally in the installed message window.
void ShowMessageWindow(const QString& text);

}  // namespace tallimo
