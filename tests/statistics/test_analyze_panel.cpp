// The analysis panel on the real main window (BRONTAL layout) against the scripted service: the
// exact statistics requests, each kind's chart checked on its series objects, the period filter
// from a fixed clock, and the failures.
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

#include "demo_packets.h"
#include "service/clock.h"
#include "statistics/analyze_panel.h"
#include "statistics/chart_views.h"
#include "support/console_fixture.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// The credentials and the licence "virtanen01" in the service Base64 form.
const QByteArray kCredentials64 =
    "sUsr=T6LpT6a\r\nsPwd="
    "C4KuHJOqDa8pE3CuDp8rD4KnHZOtDqGqH4OpGq4oEJ12C3CpCJWqD312E3T6D4GqDKGsDqP5Dq8tGpSsGJOpCJP3"
    "HZOnDaP2CJKrGJOnGa8qE3b3E4L1HJWoEK8uCpT1HJGsC3GoCKCpCKCqDJ12H4H3C394GKL5CKL5CqGsC3a\r\nLic="
    "TcboT65kPMumCG\r\n";

// Both the generated rows and the period cut-offs are measured from this fixed day, so the
// expected counts do not depend on the real date.
const QDate kToday(2026, 12, 13);

// A row a day over the last two years; Y counts the days from the first.
QByteArray Daily() {
  demo::TDemoPacket p;
  p.Field(QStringLiteral("X"), TFieldType::DateTime)
      .Field(QStringLiteral("XL"), TFieldType::String, 10)
      .Field(QStringLiteral("Y"), TFieldType::Float);
  // Because n is pre-incremented, the first row has Y = 1 and every later row has Y one greater
  // than the row before, so a row's Y identifies its day.
  int n = 0;
  for (QDate d = kToday.addYears(-2); d <= kToday; d = d.addDays(1))
    p.Row({QDateTime(d, QTime(6, 0)), d.toString(QStringLiteral("d.M.")), ++n});
  return p.Xml();
}

// Three labelled rows with Y, Y2 and Y3.
QByteArray Grouped() {
  demo::TDemoPacket p;
  p.Field(QStringLiteral("X"), TFieldType::Int32)
      .Field(QStringLiteral("XL"), TFieldType::String, 20)
      .Field(QStringLiteral("Y"), TFieldType::Float)
      .Field(QStringLiteral("Y2"), TFieldType::Float)
      .Field(QStringLiteral("Y3"), TFieldType::Float);
  // The replication bars read Y2 and Y from these rows, and the logs test reads Y3 as the third
  // bar set.
  p.Row({1, QStringLiteral("Palvelimet"), 40.5, 30, 3});
  p.Row({2, QStringLiteral("Kannettavat"), 12, 9, 1});
  p.Row({3, QStringLiteral("Ei ryhmää"), 7.25, 5, 0});
  return p.Xml();
}

// Copies the set's values in index order so a whole bar set can be compared with one list.
QList<qreal> Values(const QBarSet* set) {
  QList<qreal> values;
  for (int i = 0; i < set->count(); ++i) values << set->at(i);
  return values;
}

}  // namespace

// init signs each test into a fresh console with the fixed clock installed, and cleanup stops the
// console and removes the clock again.
class TestAnalyzePanel : public QObject {
  Q_OBJECT
 private:
  TSignedInConsole f_;
  TFixedClock clock_{QDateTime(kToday, QTime(10, 0))};

  TAnalyzePanel* Panel() { return f_.Form->AnalyzePanel(); }
  void Open() { f_.Find<QToolButton>("btnANALYZE")->click(); }
  // Every statistics request body is expected to be exactly the credentials plus a "Stat=" line
  // carrying the kind in the service Base64 form, ending with "\r\n".
  QByteArray Body(const char* kind64) { return kCredentials64 + "Stat=" + kind64 + "\r\n"; }
  // Qt's chart inside a chart view of the chart module.
  static QChart* Drawn(TChartView* view) { return qobject_cast<QChart*>(view->Chart()); }
  // Returns null unless the chart exists and holds exactly one series of type T, so a single
  // QVERIFY checks both the count and the kind.
  template <typename T>
  T* OnlySeries(TChartView* view) {
    QChart* chart = Drawn(view);
    if (!chart || chart->series().size() != 1) return nullptr;
    return qobject_cast<T*>(chart->series().first());
  }
  void Choose(const char* box, int index) {
    auto* combo = f_.Find<QComboBox>(QString::fromLatin1(box));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, because Qt emits that signal only for user choices,
    // so the test emits it itself to run the panel's handler.
    emit combo->activated(index);
  }

 private Q_SLOTS:
  void init() {
    // The clock is installed before signing in, so everything the panel does reads the same fixed
    // time.
    SetClock(&clock_);
    f_.Reset();
    f_.Service.Answer(QStringLiteral("AllS"), QByteArray("0"));
    QVERIFY(f_.SignIn(1, QStringLiteral("BRONTAL")));
    TAccountSelection& s = f_.Form->AccountView().EditSelection();
    s.CurrentLicenceNumber = QStringLiteral("virtanen01");
    // The quota of 500 reappears as the maximum of the replication chart's vertical axis.
    s.LicenceQuotaGB = 500;
    // Every statistics request gets the daily rows unless a test replaces this answer.
    f_.Service.Answer(QStringLiteral("GETGRPSTATS"), Daily());
  }
  void cleanup() {
    f_.Stop();
    SetClock(nullptr);
  }

  void openingWithoutALicence() {
    // A licence of a single blank counts as none: a dialog is shown, the panel stays hidden and no
    // statistics request is sent.
    f_.Form->AccountView().EditSelection().CurrentLicenceNumber = QStringLiteral(" ");
    Open();
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Ole hyvä ja valitse lisenssi ensin."});
    QCOMPARE(f_.Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    QVERIFY(f_.Find("ANALYZE")->isHidden());
    QCOMPARE(f_.Service.Count(QStringLiteral("GETGRPSTATS")), 0);
  }

  // Opening draws the events of the last twelve months with "Vuosi" chosen.
  void openingDrawsTheEvents() {
    Open();
    QVERIFY(!f_.Find("ANALYZE")->isHidden());
    const TRecordedRequest request = f_.Service.Last(QStringLiteral("GETGRPSTATS"));
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/GETGRPSTATS"));
    QCOMPARE(request.Body, Body("HLP5CG"));
    QVERIFY(f_.Find<QRadioButton>("rbeventsYear")->isChecked());
    auto* line = OnlySeries<QLineSeries>(Panel()->EventsChart());
    QVERIFY(line);
    QCOMPARE(line->color(), QColor(255, 0, 0));
    // The first point kept is the cut-off day twelve months back. Its Y is its distance in days
    // from the first row plus one, because Y counts from 1.
    const int first = int(kToday.addYears(-2).daysTo(kToday.addMonths(-12))) + 1;  // Y of the cut-off day
    QCOMPARE(line->count(), int(kToday.addMonths(-12).daysTo(kToday)) + 1);
    QCOMPARE(line->at(0),
             QPointF(double(QDateTime(kToday.addMonths(-12), QTime(6, 0)).toMSecsSinceEpoch()), first));

    // Another period filters the same rows again, without a request.
    f_.Find<QRadioButton>("rbeventsWeek")->click();
    // Week keeps the last seven days and today, 8 rows in all, and the request count staying at 1
    // shows the rows already loaded are filtered again.
    QCOMPARE(OnlySeries<QLineSeries>(Panel()->EventsChart())->count(), 8);
    QCOMPARE(f_.Service.Count(QStringLiteral("GETGRPSTATS")), 1);
  }

  void replication() {
    Open();
    f_.Service.Replace(QStringLiteral("GETGRPSTATS"), Grouped());
    f_.Find<QPushButton>("BtnCapacity")->click();
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("Gq5GCG"));
    QVERIFY(OnlySeries<QStackedBarSeries>(Panel()->CapacityChart()));
    Choose("cbCapacity", 4);
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("Gq5GDMC"));
    auto* bars = OnlySeries<QAbstractBarSeries>(Panel()->CapacityChart());
    QVERIFY(bars);
    // Choice 4 draws plain side-by-side bars, whereas the default capacity kind draws stacked
    // bars.
    QCOMPARE(bars->type(), QAbstractSeries::SeriesTypeBar);  // side by side, not stacked
    QCOMPARE(bars->count(), 2);
    // Y2 comes first in red and Y second in green.
    QCOMPARE(Values(bars->barSets()[0]), (QList<qreal>{30, 9, 5}));  // Y2, red
    QCOMPARE(bars->barSets()[0]->color(), QColor(255, 0, 0));
    QCOMPARE(Values(bars->barSets()[1]), (QList<qreal>{40.5, 12, 7.25}));  // Y, green
    QCOMPARE(bars->barSets()[1]->color(), QColor(0, 128, 0));
    auto* axis = qobject_cast<QValueAxis*>(Drawn(Panel()->CapacityChart())->axes(Qt::Vertical).first());
    QCOMPARE(axis->min(), 0.0);
    // The axis runs from 0 to the LicenceQuotaGB set in init.
    QCOMPARE(axis->max(), 500.0);
    QCOMPARE(axis->titleText(), QStringLiteral("Replikoitu tietomäärä (GB)"));
    // This kind has no period group; the growth kind shows one.
    QVERIFY(f_.Find("CapacityPeriod")->isHidden());
  }

  // The growth shows its period with "Viikko": the last seven days and today.
  void growth() {
    Open();
    Choose("cbCapacity", 1);
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("Gq5GCW"));
    QVERIFY(!f_.Find("CapacityPeriod")->isHidden());
    QVERIFY(f_.Find<QRadioButton>("rbCapacityWeek")->isChecked());
    auto* line = OnlySeries<QLineSeries>(Panel()->CapacityChart());
    QVERIFY(line);
    // Week gives 8 points with their value labels shown. Year gives one point per day since the
    // cut-off and hides the labels.
    QCOMPARE(line->count(), 8);
    QVERIFY(line->pointLabelsVisible());
    f_.Find<QRadioButton>("rbCapacityYear")->click();
    QCOMPARE(OnlySeries<QLineSeries>(Panel()->CapacityChart())->count(),
             int(kToday.addMonths(-12).daysTo(kToday)) + 1);
    QVERIFY(!OnlySeries<QLineSeries>(Panel()->CapacityChart())->pointLabelsVisible());
  }

  void typingIntoTheCapacityBoxLoadsTheGrowth() {
    Open();
    auto* box = f_.Find<QComboBox>("cbCapacity");
    // Typing into the editable box moves it to index 1 and loads the growth kind, without any
    // explicit choice being made.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("Gq5GCW"));
  }

  void logsByGroup() {
    Open();
    f_.Service.Replace(QStringLiteral("GETGRPSTATS"), Grouped());
    f_.Find<QPushButton>("BtnLogs")->click();
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("J4z7CG"));
    Choose("cbLog", 1);
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("J4z7CW"));
    auto* bars = OnlySeries<QAbstractBarSeries>(Panel()->LogsChart());
    QVERIFY(bars);
    QStringList sets;
    for (QBarSet* set : bars->barSets()) sets << set->label() + u' ' + set->color().name();
    // Each set's label is paired with its colour in "#rrggbb" form, so both the order and the
    // colours are checked in one comparison.
    QCOMPARE(sets, (QStringList{"Yhteensä #ff0000", "Onnistuneita #008000", "Epäonnistuneita #0000ff"}));
    // The third set is filled from the Y3 column of the grouped rows.
    QCOMPARE(Values(bars->barSets()[2]), (QList<qreal>{3, 1, 0}));
    // By-group value labels are turned 90 degrees, and the legend is shown.
    QCOMPARE(bars->labelsAngle(), 90.0);
    QVERIFY(Drawn(Panel()->LogsChart())->legend()->isVisible());
  }

  // "-1" is a failure though the request went through; the buttons say so, the boxes do not.
  void failures() {
    Open();
    f_.Service.Replace(QStringLiteral("GETGRPSTATS"), QByteArray("-1"));
    f_.Dialogs->Clear();
    f_.Find<QPushButton>("BtnUserLogs")->click();
    // The button reports the failure in a dialog. The box choice that follows adds no dialog, so
    // the count stays 1, and it leaves the chart without series.
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Tietoja ei voitu ladata. Yritä myöhemmin uudelleen"});
    QCOMPARE(f_.Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    Choose("cbCapacity", 3);
    QCOMPARE(f_.Dialogs->Records.size(), 1);
    QVERIFY(Drawn(Panel()->CapacityChart())->series().isEmpty());
  }

  // F5 loads the shown page again with the choice it shows.
  void reloadKey() {
    Open();
    Choose("cbCapacity", 4);
    // The request log is cleared so the count proves F5 sends exactly one request, with the kind
    // of the box's current choice.
    f_.Service.ClearRequests();
    QTest::keyClick(f_.Form.get(), Qt::Key_F5);
    QCOMPARE(f_.Service.Count(QStringLiteral("GETGRPSTATS")), 1);
    QCOMPARE(f_.Service.Last(QStringLiteral("GETGRPSTATS")).Body, Body("Gq5GDMC"));
  }
};

TALLIMO_GUI_TEST_MAIN(TestAnalyzePanel)
#include "test_analyze_panel.moc"
