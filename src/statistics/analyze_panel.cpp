/*
 * Shows a licence's statistics as four charts, each on a page of a tab control whose tab bar is
 * hidden, so only ShowPage and ShowData change pages. A page's load asks RequestGroupStatistics
 * for one kind of statistic of the licence selected in the account view, filling one of the shared
 * containers' tables (CDS1 events, CDS2 capacity, CDS3 logs, CDS4 users). It then draws the
 * table's points in the page's chart and keeps the drawn series in the matching TCS field. Events,
 * and capacity growth, are narrowed to a week, month or year before drawing.
 */
#include "statistics/analyze_panel.h"

#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "accounts/account_view.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "service/mem_table.h"
#include "service/mem_table_model.h"
#include "statistics/chart_views.h"
#include "statistics/statistics_containers.h"
#include "ui_analyze_panel.h"

namespace tallimo {
namespace {

// The host gets a margin-less layout with the chart as its only widget, so the chart fills the
// host.
TChartView* PlaceChartView(QWidget* host, const QString& name, const QString& title) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  TChartView* view = NewChartView(host, title);
  view->setObjectName(name);
  layout->addWidget(view);
  return view;
}

QString LoadFailure() {
  return QStringLiteral("Tietoja ei voitu ladata. Yritä myöhemmin uudelleen");
}

// The buttons are tried week, month, year; None only when none is checked, which FilterEvents and
// FilterCapacity turn into a checked year.
TChartPeriod PeriodOf(const QRadioButton* week, const QRadioButton* month, const QRadioButton* year) {
  if (week->isChecked()) return TChartPeriod::Week;
  if (month->isChecked()) return TChartPeriod::Month;
  if (year->isChecked()) return TChartPeriod::Year;
  return TChartPeriod::None;
}

}  // namespace

TAnalyzePanel::TAnalyzePanel(TAccountView& view, TStatisticsContainers& statistics,
                             std::function<void()> showPanel, QWidget* parent)
    : QWidget(parent),
      view_(view),
      statistics_(statistics),
      showPanel_(std::move(showPanel)),
      ui_(std::make_unique<Ui::TAnalyzePanel>()) {
  ui_->setupUi(this);
  ui_->AnalyzePageControl->tabBar()->hide();
  events_ = PlaceChartView(ui_->EventsChartHost, QStringLiteral("ChartEvents"), QStringLiteral("TAPAHTUMAT"));
  capacity_ =
      PlaceChartView(ui_->CapacityChartHost, QStringLiteral("ChartCapacity"), QStringLiteral("KAPASITEETIT"));
  logs_ = PlaceChartView(ui_->LogsChartHost, QStringLiteral("ChartLogs"), QStringLiteral("LOKIT"));
  userLogs_ = PlaceChartView(ui_->UserLogsChartHost, QStringLiteral("ChartUserLogs"),
                             QStringLiteral("KÄYTTÄJÄMÄÄRÄT"));
  ui_->cbCapacity->setCurrentIndex(ciTotal);

  connect(ui_->BtnEvents, &QPushButton::clicked, this, Guarded([this] { BtnEventsClick(); }));
  connect(ui_->BtnCapacity, &QPushButton::clicked, this, Guarded([this] { BtnCapacityClick(); }));
  connect(ui_->BtnLogs, &QPushButton::clicked, this, Guarded([this] { BtnLogsClick(); }));
  connect(ui_->BtnUserLogs, &QPushButton::clicked, this, Guarded([this] { BtnUserLogsClick(); }));
  // activated comes only from a user's choice, so the setCurrentIndex calls in this class do not
  // reach cbCapacityChange.
  connect(ui_->cbCapacity, &QComboBox::activated, this, Guarded([this] { cbCapacityChange(false); }));
  // Editing the combo's text counts as choosing the growth (typed is true).
  connect(ui_->cbCapacity->lineEdit(), &QLineEdit::textEdited, this,
          Guarded([this] { cbCapacityChange(true); }));
  connect(ui_->cbLog, &QComboBox::activated, this, Guarded([this] { cbLogChange(); }));
  // setChecked emits no clicked, so the filters that check the year button do not call themselves
  // again.
  for (QRadioButton* rb : {ui_->rbeventsWeek, ui_->rbeventsMonth, ui_->rbeventsYear})
    connect(rb, &QRadioButton::clicked, this, Guarded([this] { FilterEvents(); }));
  for (QRadioButton* rb : {ui_->rbCapacityWeek, ui_->rbCapacityMonth, ui_->rbCapacityYear})
    connect(rb, &QRadioButton::clicked, this, Guarded([this] { FilterCapacity(); }));
  connect(ui_->btnDataEvents, &QPushButton::clicked, this, [this] { ShowData(statistics_.CDS1); });
  connect(ui_->btnDataCapacity, &QPushButton::clicked, this, [this] { ShowData(statistics_.CDS2); });
  connect(ui_->btnDataLogs, &QPushButton::clicked, this, [this] { ShowData(statistics_.CDS3); });
  connect(ui_->btnDataUserLogs, &QPushButton::clicked, this, [this] { ShowData(statistics_.CDS4); });
}

TAnalyzePanel::~TAnalyzePanel() = default;

// The licence number shown in the customer pane: the one every statistic is asked for.
QString TAnalyzePanel::Licence() const {
  return view_.Selection().CurrentLicenceNumber;
}

void TAnalyzePanel::ShowPage(QWidget* page, QWidget* button) {
  ui_->AnalyzePageControl->setCurrentWidget(page);
  // A button that is no QPushButton is left as it is; only the page changes.
  if (auto* b = qobject_cast<QPushButton*>(button)) b->setChecked(true);
}

void TAnalyzePanel::btnANALYZEClick() {
  // A licence number of blanks only counts as none.
  if (Licence().trimmed().isEmpty()) {
    ShowInformation(QStringLiteral("Ole hyvä ja valitse lisenssi ensin."), TallimoCaption());
    return;
  }
  // The panel is shown before the events page is loaded and drawn.
  if (showPanel_) showPanel_();
  ShowPage(ui_->TabEvents, ui_->BtnEvents);
  BtnEventsClick();
}

TChartPeriod TAnalyzePanel::EventsPeriod() const {
  return PeriodOf(ui_->rbeventsWeek, ui_->rbeventsMonth, ui_->rbeventsYear);
}
TChartPeriod TAnalyzePanel::CapacityPeriod() const {
  return PeriodOf(ui_->rbCapacityWeek, ui_->rbCapacityMonth, ui_->rbCapacityYear);
}

void TAnalyzePanel::Reload() {
  QWidget* page = ui_->AnalyzePageControl->currentWidget();
  if (page == ui_->TabCapacity) {
    // The choice shown stays: the button would go back to the first one only without a choice.
    if (!LoadCapacity()) ShowInformation(LoadFailure(), TallimoCaption());
  } else if (page == ui_->TabLogs) {
    // LoadLogs is called directly to keep cbLog's choice; BtnLogsClick would set it back to
    // liTotal first.
    if (!LoadLogs(false)) ShowInformation(LoadFailure(), TallimoCaption());
  } else if (page == ui_->TabUserLogs) {
    // User logs and events reload through their buttons; the events button also sets the period
    // back to a year.
    BtnUserLogsClick();
  } else if (page == ui_->TabEvents) {
    BtnEventsClick();
  }
}

void TAnalyzePanel::BtnEventsClick() {
  ShowPage(ui_->TabEvents, ui_->BtnEvents);
  if (!LoadEvents()) {
    ShowInformation(LoadFailure(), TallimoCaption());
    return;
  }
  // Every load of events is shown for a year, whatever period was chosen before; FilterEvents runs
  // once, as setChecked emits no clicked.
  ui_->rbeventsYear->setChecked(true);
  FilterEvents();
}

bool TAnalyzePanel::LoadEvents() {
  const bool loaded = RequestGroupStatistics(QStringLiteral("EVE1"), Licence(), *statistics_.CDS1,
                                             QStringLiteral("LoadGroupSettings failed: "));
  if (!loaded) DrawEvents();  // the closed table draws an empty chart
  return loaded;
}

void TAnalyzePanel::DrawEvents() {
  statistics_.TCS1 = EventsChart()->DrawDateLine(ChartPoints(*statistics_.CDS1, true), &TChartPoint::Y, kRed,
                                                 QStringLiteral("Lukumäärä"), QStringLiteral("Aika"));
}

// With no period chosen a year is shown, and chosen.
void TAnalyzePanel::FilterEvents() {
  // Nothing to narrow when the table is not open (the last load failed or none ran): the chart
  // stays as drawn.
  if (!statistics_.CDS1->IsOpen()) return;
  if (EventsPeriod() == TChartPeriod::None) ui_->rbeventsYear->setChecked(true);
  ApplyPeriodFilter(*statistics_.CDS1, EventsPeriod());
  DrawEvents();
}

void TAnalyzePanel::BtnCapacityClick() {
  // An index below 0 means no choice; the total is taken then.
  if (ui_->cbCapacity->currentIndex() < 0) ui_->cbCapacity->setCurrentIndex(ciTotal);
  if (!LoadCapacity()) ShowInformation(LoadFailure(), TallimoCaption());
}

void TAnalyzePanel::cbCapacityChange(bool typed) {
  // A typed text is no choice of the list's: it stands for the growth.
  if (typed || ui_->cbCapacity->currentIndex() < 0) ui_->cbCapacity->setCurrentIndex(ciGrowth);
  // The chart and table are cleared first, so a failed load leaves an empty chart and no message.
  CapacityChart()->RemoveSeries();
  statistics_.CDS2->Close();
  if (!LoadCapacity()) return;
  // LoadCapacity puts value marks on only for the growth, through FilterCapacity; here they are
  // set for every choice.
  SetValueMarks(statistics_.TCS2, CapacityValueMarks(ui_->cbCapacity->currentIndex(), CapacityPeriod()));
}

bool TAnalyzePanel::LoadCapacity() {
  // The choice is read once, so the request, the period buttons, the title and the drawing agree.
  const int item = ui_->cbCapacity->currentIndex();
  ShowPage(ui_->TabCapacity, ui_->BtnCapacity);
  if (!RequestGroupStatistics(CapacityKind(item), Licence(), *statistics_.CDS2,
                              QStringLiteral("LoadGroupSettings failed: "))) {
    CapacityChart()->RemoveSeries();
    return false;
  }
  // The period buttons count only for the growth, so they are shown only with it.
  ui_->CapacityPeriod->setVisible(item == ciGrowth);
  CapacityChart()->SetTitle(QStringLiteral("KAPASITEETIT<br><small>%1</small>").arg(CapacitySubtitle(item)));
  // Growth goes through FilterCapacity, which narrows the table to the period before drawing;
  // other choices are drawn whole.
  if (item == ciGrowth) {
    FilterCapacity();
  } else {
    DrawCapacity();
  }
  return true;
}

void TAnalyzePanel::DrawCapacity() {
  const int item = ui_->cbCapacity->currentIndex();
  const QList<TChartPoint> points = ChartPoints(*statistics_.CDS2, item == ciGrowth);
  if (item == ciGrowth) {
    statistics_.TCS2 = CapacityChart()->DrawDateLine(points, &TChartPoint::Y, kRed,
                                                     QStringLiteral("Käytetty kapasiteetti (Gt)"), QString());
    return;
  }
  // By default one stacked set of used capacity; replication instead shows replicated and used
  // side by side.
  TBarChartPlan plan;
  plan.LeftTitle = QStringLiteral("Käytetty kapasiteetti (Gt)");
  plan.Stacked = true;
  plan.Sets = {{QStringLiteral("Käytetty"), &TChartPoint::Y, kRed}};
  if (item == ciReplication) {
    plan.Stacked = false;
    plan.LeftTitle = QStringLiteral("Replikoitu tietomäärä (GB)");
    plan.Sets = {{QStringLiteral("Replikoitu"), &TChartPoint::Y2, kRed},
                 {QStringLiteral("Käytetty"), &TChartPoint::Y, kGreen}};
    // A licence without a capacity has no scale to fix: the axis follows the values then.
    if (view_.Selection().LicenceQuotaGB > 0) plan.FixedMaximum = view_.Selection().LicenceQuotaGB;
  }
  statistics_.TCS2 = CapacityChart()->DrawBars(points, plan);
}

void TAnalyzePanel::FilterCapacity() {
  if (!statistics_.CDS2->IsOpen()) return;
  // Only the growth is narrowed to a period; with no period checked a year is checked and used.
  if (ui_->cbCapacity->currentIndex() == ciGrowth) {
    if (CapacityPeriod() == TChartPeriod::None) ui_->rbCapacityYear->setChecked(true);
    ApplyPeriodFilter(*statistics_.CDS2, CapacityPeriod());
  }
  DrawCapacity();
  SetValueMarks(statistics_.TCS2, CapacityValueMarks(ui_->cbCapacity->currentIndex(), CapacityPeriod()));
}

void TAnalyzePanel::BtnLogsClick() {
  ui_->cbLog->setCurrentIndex(liTotal);
  if (!LoadLogs(false)) ShowInformation(LoadFailure(), TallimoCaption());
}

void TAnalyzePanel::cbLogChange() {
  // Chosen from the list: the marks are set even when the load fails, and no message is shown.
  LoadLogs(true);
}

bool TAnalyzePanel::LoadLogs(bool marksOnFailure) {
  // An index of -1 (no choice) is read as the first item.
  const int item = std::max(0, ui_->cbLog->currentIndex());
  ShowPage(ui_->TabLogs, ui_->BtnLogs);
  const bool loaded = RequestGroupStatistics(LogKind(item), Licence(), *statistics_.CDS3,
                                             QStringLiteral("LoadGroupSettings failed - Logs: "));
  TBarChartPlan plan;
  plan.Sets = {{QStringLiteral("Yhteensä"), &TChartPoint::Y, kRed},
               {QStringLiteral("Onnistuneita"), &TChartPoint::Y2, kGreen},
               {QStringLiteral("Epäonnistuneita"), &TChartPoint::Y3, kBlue}};
  plan.LeftTitle = QStringLiteral("Lukumäärä");
  plan.BottomTitle = QStringLiteral("Ryhmä");
  // The chart is drawn from the table whether or not the request succeeded.
  QObject* series = LogsChart()->DrawBars(ChartPoints(*statistics_.CDS3, false), plan);
  // The one drawn series is kept under all three log fields.
  statistics_.TCS3 = statistics_.TCS3b = statistics_.TCS3c = series;
  // After a failed load from the button or Reload, no marks are set.
  if (loaded || marksOnFailure) SetValueMarks(series, LogValueMarks(item));
  return loaded;
}

void TAnalyzePanel::BtnUserLogsClick() {
  if (!LoadUserLogs()) ShowInformation(LoadFailure(), TallimoCaption());
}

bool TAnalyzePanel::LoadUserLogs() {
  ShowPage(ui_->TabUserLogs, ui_->BtnUserLogs);
  const bool loaded = RequestGroupStatistics(QStringLiteral("USER1"), Licence(), *statistics_.CDS4,
                                             QStringLiteral("LoadGroupSettings failed - Logs: "));
  TBarChartPlan plan;
  plan.Sets = {{QStringLiteral("Käyttäjiä"), &TChartPoint::Y, kRed}};
  plan.LeftTitle = QStringLiteral("Lukumäärä");
  plan.BottomTitle = QStringLiteral("Ryhmä");
  statistics_.TCS4 = UserLogsChart()->DrawBars(ChartPoints(*statistics_.CDS4, false), plan);
  return loaded;
}

void TAnalyzePanel::ShowData(TMemTable* table) {
  if (!table) return;
  // The model is replaced only for another table; the old one is deleted first, and deleting a
  // null dataModel_ does nothing.
  if (!dataModel_ || dataModel_->Table() != table) {
    delete dataModel_;
    dataModel_ = new TMemTableModel(table, this);
    ui_->DataGrid->setModel(dataModel_);
  }
  ui_->AnalyzePageControl->setCurrentWidget(ui_->TabSheetTest);
}

}  // namespace tallimo
