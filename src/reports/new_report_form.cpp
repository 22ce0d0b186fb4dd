/*
 * Runs the new-report dialog: the report list comes from ReportsForLevel for the profile level,
 * and each report choice goes through lcbREPORTChange, which applies DateRuleFor's dates and
 * enabled states and rebuilds the scope list from ScopeItems. For the sales follow-up report the
 * end-date handler snaps both dates to FollowUpPeriod, with adjusting_ shared with ApplyDateRule
 * so their own date writes do not re-enter it. OK turns the chosen scope and option into RepFilter
 * and RepFilter2 through OkFilters and accepts, and the caller then reads those fields,
 * ChosenReport and both dates.
 */
#include "reports/new_report_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "platform/form_fields.h"
#include "platform/general_error.h"
#include "service/clock.h"

namespace tallimo {

TNewReportForm::TNewReportForm(const TScopeContext& context, const QString& selectedCustomerID,
                               QWidget* parent)
    : QDialog(parent), context_(context), selectedCustomerID_(selectedCustomerID) {
  setObjectName(QStringLiteral("TNewReportForm"));
  setWindowTitle(QStringLiteral("Uusi Raportti"));
  setModal(true);

  lcbREPORT_ = new QComboBox(this);
  lcbREPORT_->setObjectName(QStringLiteral("lcbREPORT"));
  lcbREPORT_->setPlaceholderText(QStringLiteral("« Valitse raportti »"));
  lcbREPORT_->setMinimumWidth(260);
  cbView_ = new QComboBox(this);
  cbView_->setObjectName(QStringLiteral("cbView"));
  lcbOPTIONS_ = new QComboBox(this);
  lcbOPTIONS_->setObjectName(QStringLiteral("lcbOPTIONS"));
  options_ = new QStandardItemModel(lcbOPTIONS_);
  lcbOPTIONS_->setModel(options_);
  lcbOPTIONS_->setEnabled(false);
  start_ = NewDateEdit(QStringLiteral("START_LMDCalendarEdit"), this);
  end_ = NewDateEdit(QStringLiteral("END_LMDCalendarEdit"), this);
  dash_ = new QLabel(QStringLiteral("–"), this);
  today_ = new QPushButton(QStringLiteral("Tänään"), this);
  today_->setObjectName(QStringLiteral("btnToday"));
  // Not an auto-default button, so Enter still goes to the default OK button even while this
  // button has focus.
  today_->setAutoDefault(false);

  auto* dates = new QHBoxLayout;
  dates->addWidget(start_);
  dates->addWidget(dash_);
  dates->addWidget(end_);
  dates->addWidget(today_);
  dates->addStretch(1);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Raportti"), lcbREPORT_);
  form->addRow(QStringLiteral("Kohde"), cbView_);
  optionsLabel_ = new QLabel(QStringLiteral("Optiot"), this);
  form->addRow(optionsLabel_, lcbOPTIONS_);
  lcbOPTIONS_->setAccessibleName(optionsLabel_->text());
  start_->setAccessibleName(QStringLiteral("Aikaväli alkaa"));
  end_->setAccessibleName(QStringLiteral("Aikaväli päättyy"));
  form->addRow(QStringLiteral("Aikaväli"), dates);

  ok_ = new QPushButton(QStringLiteral("Luo raportti"), this);
  ok_->setObjectName(QStringLiteral("Button1"));
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Keskeytä"), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(12);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // FormCreate: the year so far, the reports of the profile level, nothing chosen.
  const QDate today = Now().date();
  start_->setDate(QDate(today.year(), 1, 1));
  end_->setDate(today);
  lcbREPORT_->addItems(ReportsForLevel(context_.Prf));
  // addItems on the empty box has already made the first report current; -1 leaves nothing chosen,
  // and the explicit lcbREPORTChange call then disables OK. The handlers are connected only after
  // this setup, so none of them run during it.
  lcbREPORT_->setCurrentIndex(-1);
  lcbREPORTChange();

  connect(lcbREPORT_, &QComboBox::currentIndexChanged, this, Guarded([this] { lcbREPORTChange(); }));
  connect(end_, &QDateEdit::dateChanged, this, Guarded([this] { END_LMDCalendarEditChange(); }));
  // Setting the end date fires dateChanged, so for the sales follow-up report this too snaps the
  // period to whole months.
  connect(today_, &QPushButton::clicked, this, [this] { end_->setDate(Now().date()); });
  connect(ok_, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
  connect(cancel, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
}

TNewReportForm::~TNewReportForm() = default;

QString TNewReportForm::ChosenReport() const {
  // Empty while no report is chosen, which keeps OK disabled and makes lcbREPORTChange stop before
  // touching the scope list and options.
  return lcbREPORT_->currentIndex() >= 0 ? lcbREPORT_->currentText() : QString();
}

QDate TNewReportForm::StartDate() const {
  return start_->date();
}

QDate TNewReportForm::EndDate() const {
  return end_->date();
}

void TNewReportForm::lcbREPORTChange() {
  const QString report = ChosenReport();
  ok_->setEnabled(!report.isEmpty());
  if (report.isEmpty()) return;
  ApplyDateRule(DateRuleFor(report));

  cbView_->clear();
  options_->clear();
  cbView_->addItems(ScopeItems(report, context_));
  // The first scope item is preselected; an empty list leaves -1, which OkFilters turns into
  // RepFilter 0.
  cbView_->setCurrentIndex(cbView_->count() > 0 ? 0 : -1);

  if (report == kSalesFollowUp) {
    auto* item = new QStandardItem(QStringLiteral("Näytä taulukot"));
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    options_->appendRow(item);
    lcbOPTIONS_->setPlaceholderText(QStringLiteral("« Valitse optiot »"));
    // Index -1 leaves the option unpicked: OkFilters looks only at whether an item is current, not
    // at its check state, so RepFilter2 becomes 1 only after the user picks the item.
    lcbOPTIONS_->setCurrentIndex(-1);
    lcbOPTIONS_->setEnabled(true);
    lcbOPTIONS_->setVisible(true);
  } else {
    lcbOPTIONS_->setPlaceholderText(QString());
    lcbOPTIONS_->setEnabled(false);
    optionsLabel_->setEnabled(true);
    optionsLabel_->setVisible(true);
  }
}

// Example: Laskutusraportti chosen on 10 Feb 2024 sets the start to 1 Jan 2005 and the end to 29
// Feb 2024, with only the end editable.
void TNewReportForm::ApplyDateRule(const TReportDateRule& rule) {
  const QDate today = Now().date();
  const TPeriod followUp = FollowUpPeriod(today);
  auto value = [&](TReportDateRule::TSet set, QDate current, bool startSide) {
    switch (set) {
      case TReportDateRule::Unchanged:
        return current;
      case TReportDateRule::Jan2005:
        return QDate(2005, 1, 1);
      case TReportDateRule::Today:
        return today;
      case TReportDateRule::LastOfMonth:
        return QDate(today.year(), today.month(), today.daysInMonth());
      case TReportDateRule::FollowUp:
        return startSide ? followUp.Start : followUp.End;
    }
    return current;
  };
  // Raised while both dates are written so END_LMDCalendarEditChange ignores the dateChanged of
  // the end date set here.
  adjusting_ = true;
  start_->setDate(value(rule.Start, start_->date(), true));
  end_->setDate(value(rule.End, end_->date(), false));
  adjusting_ = false;
  start_->setEnabled(rule.StartEnabled);
  end_->setEnabled(rule.EndEnabled);
  today_->setEnabled(rule.EndEnabled);
  dash_->setEnabled(rule.EndEnabled);
  // -1 leaves the scope box enabled or disabled as the previous report left it.
  if (rule.ViewEnabled >= 0) cbView_->setEnabled(rule.ViewEnabled == 1);
}

void TNewReportForm::END_LMDCalendarEditChange() {
  // Example: an end of 10 June 2024 gives 1 July 2023 to 30 June 2024, and an end on 1 June 2024
  // gives 1 June 2023 to 31 May 2024. The flag also stops the nested dateChanged from the end date
  // set below.
  if (adjusting_ || ChosenReport() != kSalesFollowUp) return;
  const TPeriod period = FollowUpPeriod(end_->date());
  adjusting_ = true;
  start_->setDate(period.Start);
  end_->setDate(period.End);
  adjusting_ = false;
}

void TNewReportForm::Button1Click() {
  const TRepFilters filters = OkFilters(
      ChosenReport(),
      [this] {
        QStringList items;
        for (int i = 0; i < cbView_->count(); ++i) items << cbView_->itemText(i);
        return items;
      }(),
      cbView_->currentIndex(), selectedCustomerID_, lcbOPTIONS_->currentIndex() >= 0);
  RepFilter = filters.RepFilter;
  RepFilter2 = filters.RepFilter2;
  accept();
}

void TNewReportForm::Button2Click() {
  reject();
}

}  // namespace tallimo
