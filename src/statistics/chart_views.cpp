/*
 * Gives the console its chart views through a module that is opened only when first needed. Charts
 * looks up the module's exported function and keeps the object it returns for the rest of the
 * session. NewChartView and SetValueMarks both go through Charts. When the module is missing, a
 * placeholder view shows a greyed notice and draws nothing.
 */
#include "statistics/chart_views.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "platform/modules.h"
#include "service/local_log.h"

namespace tallimo {
namespace {

// In place of a chart when the module cannot be opened: says so, and draws nothing.
class TMissingChartView final : public TChartView {
 public:
  explicit TMissingChartView(QWidget* parent) : TChartView(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* notice = new QLabel(QStringLiteral("Kaavioita ei voida näyttää."), this);
    notice->setAlignment(Qt::AlignCenter);
    // Disabled so the notice is drawn greyed out.
    notice->setEnabled(false);
    layout->addWidget(notice);
  }
  void SetTitle(const QString&) override {}
  void RemoveSeries() override {}
  QObject* DrawDateLine(const QList<TChartPoint>&, TPointValue, const QColor&, const QString&,
                        const QString&) override {
    // No series is returned, so SetValueMarks does nothing for this view.
    return nullptr;
  }
  QObject* DrawBars(const QList<TChartPoint>&, const TBarChartPlan&) override { return nullptr; }
  QObject* Chart() const override { return nullptr; }
};

}  // namespace

TCharts* Charts() {
  static TCharts* charts = nullptr;
  static bool failureLogged = false;
  // After a failure charts stays null, so every later call tries to open the module again;
  // std::exchange limits the log to the first failure.
  if (!charts) {
    QString why;
    if (const auto get = reinterpret_cast<TChartsFunction>(
            ModuleFunction(QString::fromLatin1(kChartModule), kChartsFunction, &why)))
      charts = get();
    else if (!std::exchange(failureLogged, true))
      WriteLog(QStringLiteral("Chart view unavailable: ") + why);
  }
  return charts;
}

TChartView* NewChartView(QWidget* parent, const QString& title) {
  if (TCharts* charts = Charts()) return charts->NewView(parent, title);
  return new TMissingChartView(parent);
}

void SetValueMarks(QObject* series, const TValueMarks& marks) {
  // A null series returns before Charts is called, so the module is not opened for it.
  if (TCharts* charts = series ? Charts() : nullptr) charts->SetValueMarks(series, marks);
}

}  // namespace tallimo
