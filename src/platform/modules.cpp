#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QStringList>

#include "build_config.h"

namespace tallimo {
namespace {

QString g_folderOverride;

QStringList ModuleFolders() {
  if (!g_folderOverride.isEmpty()) return {g_folderOverride};
  return {
      QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(build::kInstalledModuleDir)),
      QString::fromUtf8(build::kBuildModuleDir)};
}

// The module's library, opened from the first folder that has it; a library once opened is never
// closed, as its code may still be running from a widget.
QLibrary* Opened(const QString& module, QString* why) {
  static QHash<QString, QLibrary*> opened;  // by file
  QStringList failures;
  for (const QString& folder : ModuleFolders()) {
    const QString file = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(module));
    if (QLibrary* library = opened.value(file)) return library;
    if (!QFile::exists(file)) continue;
    auto* library = new QLibrary(file);
    if (library->load()) {
      opened.insert(file, library);
      return library;
    }
    failures.append(library->errorString());
    delete library;
  }
  if (why) {
    *why = failures.isEmpty() ? QStringLiteral("module %1 not found in %2")
                                    .arg(module, ModuleFolders().join(QStringLiteral(", ")))
                              : failures.join(QStringLiteral("; "));
  }
  return nullptr;
}

}  // namespace

QFunctionPointer ModuleFunction(const QString& module, const char* function, QString* why) {
  QLibrary* library = Opened(module, why);
  if (!library) return nullptr;
  const QFunctionPointer found = library->resolve(function);
  if (!found && why) *why = library->errorString();
  return found;
}

void OverrideModuleFolderForTesting(const QString& folder) {
  g_folderOverride = folder;
}

}  // namespace tallimo
