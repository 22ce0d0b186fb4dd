#include "statistics/chart_views.h"

#include <QLabel>
#include <QVBoxLayout>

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
    notice->setEnabled(false);
    layout->addWidget(notice);
  }
  void SetTitle(const QString&) override {}
  void RemoveSeries() override {}
  QObject* DrawDateLine(const QList<TChartPoint>&, TPointValue, const QColor&, const QString&,
                        const QString&) override {
    return nullptr;
  }
  QObject* DrawBars(const QList<TChartPoint>&, const TBarChartPlan&) override { return nullptr; }
  QObject* Chart() const override { return nullptr; }
};

}  // namespace

TCharts* Charts(QString* why) {
  static TCharts* charts = nullptr;
  if (!charts) {
    if (const auto get = reinterpret_cast<TChartsFunction>(
            ModuleFunction(QString::fromLatin1(kChartModule), kChartsFunction, why)))
      charts = get();
  }
  return charts;
}

TChartView* NewChartView(QWidget* parent, const QString& title) {
  QString why;
  if (TCharts* charts = Charts(&why)) return charts->NewView(parent, title);
  WriteLog(QStringLiteral("Chart view unavailable: ") + why);
  return new TMissingChartView(parent);
}

void SetValueMarks(QObject* series, const TValueMarks& marks) {
  if (TCharts* charts = series ? Charts() : nullptr) charts->SetValueMarks(series, marks);
}

}  // namespace tallimo
