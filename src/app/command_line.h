#pragma once

#include <QStringList>

class QCoreApplication;

namespace tallimo {

// Reads --api-url, --report-url, --extranet-url and --ca-file into the service hosts
// (--help and --version print and end the process, as usual).
void ApplyCommandLine(const QCoreApplication& app);

}  // namespace tallimo
