// The chart views and series come from the chart module, opened with the first of them: without
// the module a notice stands in each chart's place, nothing is drawn and no series is made; Qt
// Charts is loaded with the module and not before. This program does not link Qt Charts itself.
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/modules.h"
#include "service/mem_table.h"
#include "statistics/chart_views.h"
#include "statistics/statistics_containers.h"
#include "support/gui_test_main.h"
#include "support/loaded_libraries.h"
#include "support/log_lines.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

bool QtChartsLoaded() {
  return LibraryLoaded("libQt6Charts.so");
}

const QList<TChartPoint> kPoints = {{1.7e12, QStringLiteral("Myynti"), 3, 2, 1},
                                    {1.8e12, QStringLiteral("Tuotanto"), 5, 4, 1}};

TBarChartPlan Plan(bool stacked) {
  TBarChartPlan plan;
  plan.Sets = {{QStringLiteral("Yhteensä"), &TChartPoint::Y, kRed},
               {QStringLiteral("Onnistuneita"), &TChartPoint::Y2, kGreen}};
  plan.Stacked = stacked;
  return plan;
}

QByteArray ClassOf(const QObject* object) {
  return object ? QByteArray(object->metaObject()->className()) : QByteArray("(none)");
}

// Whether `object` belongs to `owner`, directly or through its parents.
bool Within(const QObject* object, const QObject* owner) {
  for (; object; object = object->parent())
    if (object->parent() == owner) return true;
  return false;
}

}  // namespace

class TestChartViews : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs first, while nothing in this process has asked for a chart.
  void withoutTheModuleANoticeDrawsNothing() {
    QVERIFY(!QtChartsLoaded());
    QTemporaryDir empty;
    OverrideModuleFolderForTesting(empty.path());
    QWidget host;
    TChartView* view = NewChartView(&host, QStringLiteral("TAPAHTUMAT"));
    QVERIFY(LogTexts().last().startsWith(
        QStringLiteral("Chart view unavailable: module tallimo_charts not found")));
    auto containers = std::make_unique<TStatisticsContainers>(&host);
    OverrideModuleFolderForTesting(QString());

    QVERIFY(!view->Chart());
    QCOMPARE(view->findChild<QLabel*>()->text(), QStringLiteral("Kaavioita ei voida näyttää."));
    QCOMPARE(view->DrawDateLine(kPoints, &TChartPoint::Y, kRed, QStringLiteral("Lukumäärä"), QString()),
             nullptr);
    QCOMPARE(view->DrawBars(kPoints, Plan(false)), nullptr);
    view->SetTitle(QStringLiteral("KAPASITEETIT"));
    view->RemoveSeries();
    SetValueMarks(nullptr, TValueMarks{});
    // The tables are there; the series, which are the module's, are not.
    QVERIFY(containers->CDS1 && containers->CDS2 && containers->CDS5);
    QVERIFY(!containers->TCS1 && !containers->TCS2 && !containers->TCS4);
    containers.reset();
    QVERIFY(!QtChartsLoaded());
  }

  void withTheModuleTheChartsAreQtCharts_data() {
    QTest::addColumn<int>("drawing");
    QTest::addColumn<QByteArray>("series");
    QTest::newRow("date line") << 0 << QByteArray("QLineSeries");
    QTest::newRow("bars") << 1 << QByteArray("QBarSeries");
    QTest::newRow("stacked bars") << 2 << QByteArray("QStackedBarSeries");
  }
  void withTheModuleTheChartsAreQtCharts() {
    QFETCH(int, drawing);
    QFETCH(QByteArray, series);
    QWidget host;
    TChartView* view = NewChartView(&host, QStringLiteral("LOKIT"));
    QVERIFY(QtChartsLoaded());
    QCOMPARE(ClassOf(view->Chart()), QByteArray("QChart"));
    QObject* drawn = drawing == 0 ? view->DrawDateLine(kPoints, &TChartPoint::Y, kRed, QString(), QString())
                                  : view->DrawBars(kPoints, Plan(drawing == 2));
    QCOMPARE(ClassOf(drawn), series);
    QVERIFY(Within(drawn, view->Chart()));
    SetValueMarks(drawn, TValueMarks{true, 90});
    if (drawing > 0) QCOMPARE(drawn->property("labelsAngle").toDouble(), 90.0);
  }

  // The containers' series are the module's line series; one drawn in a chart is taken out of it
  // when the containers go, and the chart still paints.
  void containersReleaseTheirSeries() {
    QWidget host;
    TChartView* view = NewChartView(&host, QStringLiteral("KAPASITEETIT"));
    view->resize(400, 300);
    auto containers = std::make_unique<TStatisticsContainers>(&host);
    QCOMPARE(ClassOf(containers->TCS1), QByteArray("QLineSeries"));
    QCOMPARE(containers->TCS3c->objectName(), QStringLiteral("TCS3c"));
    containers->TCS2 = view->DrawBars(kPoints, Plan(true));
    const QPointer<QObject> drawn = containers->TCS2.data();
    containers.reset();
    QVERIFY(drawn.isNull());
    QVERIFY(!view->grab().isNull());
  }
};

TALLIMO_GUI_TEST_MAIN(TestChartViews)
#include "test_chart_views.moc"
