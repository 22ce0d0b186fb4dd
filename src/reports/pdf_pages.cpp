/*
 * Opens the PDF module and calls its exported factory, giving null when the function cannot be
 * found.
 */
#include "reports/pdf_pages.h"

#include "platform/modules.h"

namespace tallimo {

TPdfPages* NewPdfPages(QWidget* parent, QString* why) {
  const auto make = reinterpret_cast<TNewPdfPages>(
      ModuleFunction(QString::fromLatin1(kPdfModule), kNewPdfPagesFunction, why));
  return make ? make(parent) : nullptr;
}

}  // namespace tallimo
