#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tallimo {

class TAdminForm;

// The reports panel in the demo tour: a PDF report in the view, the new-report dialog, the
// invoicing wizard with an invoice report and the licence-upgrade window. `shot` photographs a
// window under a name; `settle` lets queued work run for a while.
void TourReports(TAdminForm& form, const std::function<void(QWidget*, const QString&)>& shot,
                 const std::function<void(int)>& settle);

}  // namespace tallimo
