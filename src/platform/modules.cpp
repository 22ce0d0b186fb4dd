#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <map>
#include <memory>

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

// The module's library, opened from the first folder that has it. A library once opened is not
// unloaded (its code may still be running from a widget); QLibrary's destructor leaves it loaded.
QLibrary* Opened(const QString& module, QString* why) {
  static std::map<QString, std::unique_ptr<QLibrary>> opened;  // by file
  QStringList failures;
  for (const QString& folder : ModuleFolders()) {
    const QString file = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(module));
    if (const auto found = opened.find(file); found != opened.end()) return found->second.get();
    if (!QFile::exists(file)) continue;
    auto library = std::make_unique<QLibrary>(file);
    if (library->load()) return opened.emplace(file, std::move(library)).first->second.get();
    failures.append(library->errorString());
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
