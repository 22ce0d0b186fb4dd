// Scrolling the surveillance grid of 100,000 alerts (offscreen): the allocations of painting one
// screen of it, counted by a counting malloc, must not grow with the rows painted. The grid's
// screen (its viewport, rendered into an image made beforehand) is painted at two heights after
// the same scrolls; the difference of the counts over the difference of the rows is the
// allocations per painted row (target 0). The same is printed for the whole window's repaint
// after a scroll, the scroll bar included, with where its allocations come from (the call stacks
// that allocate more often the taller the window), and the time of a scroll by one screen.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// The call stacks of counted allocations, kept while sampling is on (room for a fixed number,
// so that keeping them allocates nothing).
constexpr int kStackDepth = 10;
constexpr int kMaxStacks = 1 << 16;
struct TStack {
  void* Frames[kStackDepth];
  int Depth;
};
TStack g_stacks[kMaxStacks];
std::atomic<int> g_stackCount{0};
std::atomic<bool> g_sampling{false};
thread_local bool t_inBacktrace = false;

inline void Count() {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (!g_sampling.load(std::memory_order_relaxed) || t_inBacktrace) return;
  const int at = g_stackCount.fetch_add(1, std::memory_order_relaxed);
  if (at >= kMaxStacks) return;
  t_inBacktrace = true;
  g_stacks[at].Depth = backtrace(g_stacks[at].Frames, kStackDepth);
  t_inBacktrace = false;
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

void StartCounting(bool sample) {
  g_allocations = 0;
  g_stackCount = 0;
  g_sampling = sample;
  g_counting = true;
}

long StopCounting() {
  g_counting = false;
  g_sampling = false;
  return g_allocations.load();
}

// The allocations of the fifth of five scrolls at the window's present height (the first ones may
// fill caches of glyphs and layouts): the whole repaint, scroll bar and frame included.
TCount CountScroll(int height, bool sample = false) {
  g->Panel->resize(1018, height);
  QCoreApplication::processEvents();
  for (int i = 0; i < 4; ++i) ScrollOneScreen();
  StartCounting(sample);
  ScrollOneScreen();
  return {StopCounting(), RowsOnScreen()};
}

// The allocations of painting the grid's screen alone, after five scrolls at the window's present
// height: its rows, cells, background and grid lines.
TCount CountGridPaint(int height) {
  g->Panel->resize(1018, height);
  QCoreApplication::processEvents();
  for (int i = 0; i < 5; ++i) ScrollOneScreen();
  QWidget* viewport = g->Grid->viewport();
  QImage screen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  viewport->render(&screen);  // the first rendering at a size sets up what rendering needs
  StartCounting(false);
  viewport->render(&screen);
  return {StopCounting(), RowsOnScreen()};
}

std::string FrameName(void* frame) {
  Dl_info info{};
  if (dladdr(frame, &info) == 0 || info.dli_sname == nullptr) {
    const char* file = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
    return file ? std::string(file + 1) + "+?" : std::string("?");
  }
  int status = 0;
  char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : info.dli_sname;
  std::free(plain);
  const std::size_t paren = name.find('(');
  if (paren != std::string::npos) name.erase(paren);
  return name;
}

// The sampled stacks grouped by their callers (the allocator's own frames left out).
std::map<std::string, int> AllocationSites() {
  const int stacks = std::min(g_stackCount.load(), kMaxStacks);
  std::map<std::string, int> sites;
  for (int i = 0; i < stacks; ++i) {
    std::string site;
    int named = 0;
    for (int f = 2; f < g_stacks[i].Depth && named < 5; ++f) {
      const std::string name = FrameName(g_stacks[i].Frames[f]);
      if (named == 0 && name.find("alloc") != std::string::npos) continue;
      site += (named++ ? " < " : "") + name;
    }
    ++sites[site];
  }
  return sites;
}

// The call sites whose allocations grow with the rows painted, most per row first.
void PrintAllocationSites(const std::map<std::string, int>& low, const std::map<std::string, int>& tall,
                          int rows) {
  std::vector<std::pair<int, std::string>> order;
  for (const auto& [site, n] : tall) {
    const auto before = low.find(site);
    const int more = n - (before == low.end() ? 0 : before->second);
    if (more > 0) order.emplace_back(more, site);
  }
  std::sort(order.rbegin(), order.rend());
  std::printf("  where they come from (allocations per painted row, callers innermost first):\n");
  for (std::size_t i = 0; i < order.size() && i < 10; ++i)
    std::printf("    %5.2f  %s\n", double(order[i].first) / rows, order[i].second.c_str());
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
  {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before anything is counted
  }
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
  const TCount lowGrid = CountGridPaint(400);
  const TCount tallGrid = CountGridPaint(1200);
  const TCount low = CountScroll(400, true);
  const std::map<std::string, int> lowSites = AllocationSites();
  const TCount tall = CountScroll(1200, true);
  const std::map<std::string, int> tallSites = AllocationSites();
  std::printf("\n%d alerts in the grid; allocations of painting one screen of the grid:\n",
              g->Grid->model()->rowCount());
  std::printf("  %3d rows on screen: %ld allocations\n", lowGrid.Rows, lowGrid.Allocations);
  std::printf("  %3d rows on screen: %ld allocations\n", tallGrid.Rows, tallGrid.Allocations);
  bench::PrintFigureRatio("allocations per painted row", double(tallGrid.Allocations - lowGrid.Allocations),
                          double(tallGrid.Rows - lowGrid.Rows), "0");
  const long texts = CountModelTexts(tallGrid.Rows);
  bench::PrintFigureRatio("  of them the model's cell texts", double(texts), double(tallGrid.Rows), "0");
  std::printf("\nthe window's whole repaint after a scroll, scroll bar and frame included:\n");
  std::printf("  %3d rows on screen: %ld allocations\n", low.Rows, low.Allocations);
  std::printf("  %3d rows on screen: %ld allocations\n", tall.Rows, tall.Allocations);
  bench::PrintFigureRatio("allocations per painted row, whole window",
                          double(tall.Allocations - low.Allocations), double(tall.Rows - low.Rows), "-");
  if (tall.Allocations > low.Allocations) PrintAllocationSites(lowSites, tallSites, tall.Rows - low.Rows);
  g->Panel.reset();
  g->App.reset();
  delete g;
  g = nullptr;
}
