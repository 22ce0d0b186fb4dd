// The surveillance panel with 100,000 alerts from the demo service's generator, measured on the
// real panel (offscreen), each figure against its baseline in the same run:
//  (a) a key release in the customer filter, from the key event to the grid's model holding the
//      new rows and the footer rewritten, against a plain case-insensitive substring loop over the
//      same column;
//  (b) a reload, from the answer bytes to the grid painted, against loading the packet alone.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "demo_directory.h"
#include "demo_surveillance.h"
#include "demo_users.h"
#include "demo_world.h"
#include "monitoring/alerts_data.h"
#include "monitoring/surveillance_panel.h"
#include "support/bench_report.h"

using namespace tallimo;
using namespace tallimo::bench;

namespace {

constexpr int kAlerts = 100'000;
const QString kCustomerText = QStringLiteral("oy");

struct TFixture {
  std::unique_ptr<QApplication> App;
  std::unique_ptr<TSurveillancePanel> Panel;
  QByteArray Xml, Binary;
};
TFixture* g = nullptr;

QByteArray ListPacket(TPacketForm form) {
  demo::TDemoWorld world(demo::TDemoSize{0, 0, 0, kAlerts});
  const demo::TDemoUser& user = demo::DemoUsers().front();  // level 1: every alert
  return WriteDataPacket(world.Surveillance().ListTable(0, user), form);
}

// Every priority group ticked, so the customer test runs on nearly every row.
void TickAllGroups() {
  for (const char* name : {"LMDcbShowErrors", "LMDcbShowWarnings", "LMDcbShowOther"})
    g->Panel->findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
}

void BM_KeyRelease(benchmark::State& state) {
  g->Panel->LoadSurveillancePacket(g->Binary);
  g->Panel->ApplySurveillanceFilter();
  auto* edit = g->Panel->findChild<QLineEdit*>(QStringLiteral("edCustomerFilter"));
  auto* grid = g->Panel->findChild<QTableView*>(QStringLiteral("DBGrid_SURVEILLANCE"));
  // The text changes at every release (in letter case only, so the rows shown stay comparable):
  // an unchanged text would leave the filter as it is.
  const QString texts[] = {kCustomerText, kCustomerText.toUpper()};
  int n = 0;
  for (auto _ : state) {
    edit->setText(texts[n++ % 2]);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QCoreApplication::sendEvent(edit, &release);
    benchmark::DoNotOptimize(grid->model()->rowCount());
  }
  state.counters["shown"] = double(grid->model()->rowCount());
}

void BM_PlainLoop(benchmark::State& state) {
  const TDataTable& data = g->Panel->Alerts().CDS_SURVEILLANCE.Data();
  const TDataColumn& customers = data.Column(data.FieldIndex(u"CUSTOMER"));
  std::vector<quint32> rows;
  for (auto _ : state) {
    rows.clear();
    for (qsizetype r = 0; r < data.RowCount(); ++r) {
      if (customers.Text(r).contains(kCustomerText, Qt::CaseInsensitive)) rows.push_back(quint32(r));
    }
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["matches"] = double(rows.size());
}

// What a reload does once the answer is in: the packet into the table and the grid's columns,
// the filter over the new rows with the footer, and the grid painted.
void Reload(const QByteArray& packet) {
  g->Panel->LoadSurveillancePacket(packet);
  g->Panel->ApplySurveillanceFilter();
  auto* grid = g->Panel->findChild<QTableView*>(QStringLiteral("DBGrid_SURVEILLANCE"));
  benchmark::DoNotOptimize(grid->viewport()->grab());
}

void BM_ReloadBinary(benchmark::State& state) {
  for (auto _ : state) Reload(g->Binary);
}
void BM_ReloadXml(benchmark::State& state) {
  for (auto _ : state) Reload(g->Xml);
}
void BM_PacketLoadBinary(benchmark::State& state) {
  TMemTable table;
  for (auto _ : state) table.Load(g->Binary);
}
void BM_PacketLoadXml(benchmark::State& state) {
  TMemTable table;
  for (auto _ : state) table.Load(g->Xml);
}

BENCHMARK(BM_KeyRelease)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_ReloadBinary)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_PacketLoadBinary)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_ReloadXml)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_PacketLoadXml)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

}  // namespace

void bench::BeforeRun() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_surveillance";
  static char* argv[] = {name, nullptr};
  g = new TFixture;
  g->App = std::make_unique<QApplication>(argc, argv);
  g->Xml = ListPacket(TPacketForm::Xml);
  g->Binary = ListPacket(TPacketForm::Binary);
  g->Panel = std::make_unique<TSurveillancePanel>();
  g->Panel->resize(1018, 600);
  g->Panel->show();
  TickAllGroups();
}

void bench::AfterRun(const TTimesReporter& times) {
  std::printf("\n%d alerts; binary packet %lld bytes, XML packet %lld bytes; customer text \"%s\"\n", kAlerts,
              static_cast<long long>(g->Binary.size()), static_cast<long long>(g->Xml.size()),
              qPrintable(kCustomerText));
  times.PrintRatio("(a) key release / plain substring loop", "BM_KeyRelease", "BM_PlainLoop", "<= 2.5");
  times.PrintRatio("(b) reload / packet load, binary", "BM_ReloadBinary", "BM_PacketLoadBinary", "<= 1.5");
  times.PrintRatio("(b) reload / packet load, XML", "BM_ReloadXml", "BM_PacketLoadXml", "<= 1.5");
  g->Panel.reset();
  g->App.reset();
  delete g;
  g = nullptr;
}
