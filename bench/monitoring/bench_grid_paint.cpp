// Scrolling the surveillance grid of 100,000 alerts (offscreen): the allocations of painting one
// screen, counted by a counting malloc, must not grow with the rows painted. The grid is painted
// at two heights after the same scroll; the difference of the counts over the difference of the
// rows is the allocations per painted row (target 0). The time of a scroll by one screen is
// printed too.
#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QTableView>
#include <atomic>
#include <cstdio>
#include <memory>

#include "demo_surveillance.h"
#include "demo_users.h"
#include "demo_world.h"
#include "monitoring/surveillance_panel.h"
#include "service/datapacket.h"
#include "support/bench_report.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
inline void Count() {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// Every allocation of the process passes here (operator new, Qt's containers, fonts, painting).
extern "C" {
void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
}

using namespace tallimo;

namespace {

constexpr int kAlerts = 100'000;

struct TFixture {
  std::unique_ptr<QApplication> App;
  std::unique_ptr<TSurveillancePanel> Panel;
  QTableView* Grid = nullptr;
};
TFixture* g = nullptr;

int RowsOnScreen() {
  const QTableView* grid = g->Grid;
  const int first = grid->rowAt(0);
  int last = grid->rowAt(grid->viewport()->height() - 1);
  if (last < 0) last = grid->model()->rowCount() - 1;
  return first < 0 ? 0 : last - first + 1;
}

// Scrolls by one screen down (back to the top near the end) and paints the grid at once.
void ScrollOneScreen() {
  QScrollBar* bar = g->Grid->verticalScrollBar();
  const int next = bar->value() + bar->pageStep();
  bar->setValue(next > bar->maximum() - bar->pageStep() ? 0 : next);
  g->Grid->viewport()->repaint();
}

struct TCount {
  long Allocations = 0;
  int Rows = 0;
};

// The allocations of the fifth of five scrolls at the grid's present height (the first ones may
// fill caches of glyphs and layouts).
TCount CountScroll(int height) {
  g->Panel->resize(1018, height);
  QCoreApplication::processEvents();
  for (int i = 0; i < 4; ++i) ScrollOneScreen();
  g_allocations = 0;
  g_counting = true;
  ScrollOneScreen();
  g_counting = false;
  return {g_allocations.load(), RowsOnScreen()};
}

// The allocations of asking the grid's model for the text of every cell of `rows` rows: the
// console's own share of painting them (the rest is Qt's item delegate and text layout).
long CountModelTexts(int rows) {
  const QAbstractItemModel* model = g->Grid->model();
  const int first = g->Grid->rowAt(0);
  g_allocations = 0;
  g_counting = true;
  for (int r = first; r < first + rows && r < model->rowCount(); ++r) {
    for (int c = 0; c < model->columnCount(); ++c) {
      if (g->Grid->isColumnHidden(c)) continue;
      benchmark::DoNotOptimize(model->data(model->index(r, c), Qt::DisplayRole));
    }
  }
  g_counting = false;
  return g_allocations.load();
}

void BM_ScrollOneScreen(benchmark::State& state) {
  g->Panel->resize(1018, 600);
  QCoreApplication::processEvents();
  for (auto _ : state) ScrollOneScreen();
  state.counters["rows"] = RowsOnScreen();
}
BENCHMARK(BM_ScrollOneScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

}  // namespace

void bench::BeforeRun() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_grid_paint";
  static char* argv[] = {name, nullptr};
  g = new TFixture;
  g->App = std::make_unique<QApplication>(argc, argv);
  g->Panel = std::make_unique<TSurveillancePanel>();
  {
    demo::TDemoWorld world(demo::TDemoSize{0, 0, 0, kAlerts});
    const demo::TDemoUser& user = demo::DemoUsers().front();  // level 1: every alert
    g->Panel->LoadSurveillancePacket(
        WriteDataPacket(world.Surveillance().ListTable(0, user), TPacketForm::Binary));
  }
  for (const char* box : {"LMDcbShowErrors", "LMDcbShowWarnings", "LMDcbShowOther"})
    g->Panel->findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
  g->Panel->ApplySurveillanceFilter();
  g->Grid = g->Panel->findChild<QTableView*>(QStringLiteral("DBGrid_SURVEILLANCE"));
  g->Panel->resize(1018, 600);
  g->Panel->show();
  QCoreApplication::processEvents();
}

void bench::AfterRun(const TTimesReporter&) {
  const TCount low = CountScroll(400);
  const TCount tall = CountScroll(1200);
  std::printf("\n%d alerts in the grid; allocations of one scroll and paint:\n",
              g->Grid->model()->rowCount());
  std::printf("  %3d rows on screen: %ld allocations\n", low.Rows, low.Allocations);
  std::printf("  %3d rows on screen: %ld allocations\n", tall.Rows, tall.Allocations);
  bench::PrintFigureRatio("allocations per painted row", double(tall.Allocations - low.Allocations),
                          double(tall.Rows - low.Rows), "0");
  const long texts = CountModelTexts(tall.Rows);
  bench::PrintFigureRatio("  of them the model's cell texts", double(texts), double(tall.Rows), "0");
  g->Panel.reset();
  g->App.reset();
  delete g;
  g = nullptr;
}
