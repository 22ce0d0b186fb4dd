#pragma once

#include <QString>
#include <QtGlobal>

namespace tallimo {

// The console's own modules: parts built as libraries of their own and opened when first needed,
// so that the libraries they bring along are not loaded while the program starts. A module is
// looked for in the installed module folder beside the program and then, for a program run from
// its build tree, in the build's module folder; once opened it stays for the rest of the run.
// Null when the module or the function cannot be found; the reason is then in `why`.
QFunctionPointer ModuleFunction(const QString& module, const char* function, QString* why = nullptr);

// Tests: look for modules in `folder` only (empty: the usual places again).
void OverrideModuleFolderForTesting(const QString& folder);

}  // namespace tallimo
