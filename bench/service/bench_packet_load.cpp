// Loading a 100,000-row surveillance list: the XML form against pugixml's own parse of the same
// bytes, the binary form against the XML form, and the loaded table's memory against the XML size.
#include <malloc.h>

#include <pugixml.hpp>

#include "service/mem_table.h"
#include "support/bench_report.h"
#include "surveillance_sample.h"

using namespace tallimo;
using namespace tallimo::bench;

namespace {

// One hundred thousand rows keeps each load in the millisecond range, so a two-second MinTime
// still gives many iterations.
constexpr int kRows = 100'000;

// Built on first call and kept for the program's life; BeforeRun calls it so that generating the
// sample stays out of every timing.
const QByteArray& XmlPacket() {
  static const QByteArray packet = WriteXmlDataPacket(SurveillanceTable(kRows));
  return packet;
}

const QByteArray& BinaryPacket() {
  // Written from the table read back out of the XML bytes, so both forms carry exactly the same
  // rows rather than two separate generations of the sample.
  static const QByteArray packet = WriteBinaryDataPacket(ReadDataPacket(XmlPacket()));
  return packet;
}

void BM_PugixmlParse(benchmark::State& state) {
  const QByteArray& xml = XmlPacket();
  for (auto _ : state) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.constData(), std::size_t(xml.size()));
    // An error marks the run, TTimesReporter then skips it, and PrintRatio prints n/a for any
    // ratio that needs it.
    if (!result) state.SkipWithError(result.description());
    benchmark::DoNotOptimize(doc.first_child());
  }
  state.SetBytesProcessed(state.iterations() * xml.size());
}

// Shared by both load benchmarks: one table is reloaded every iteration, and SetBytesProcessed
// reports throughput over the packet's own size, so the XML and binary rates differ even for equal
// times.
void Load(benchmark::State& state, const QByteArray& packet) {
  TMemTable table;
  for (auto _ : state) {
    table.Load(packet);
    benchmark::DoNotOptimize(table.RowCount());
  }
  // Checked once after the loop, on the last load only; a wrong count marks the run as errored, so
  // no ratio is printed from it.
  if (table.RowCount() != kRows) state.SkipWithError("wrong row count");
  state.SetBytesProcessed(state.iterations() * packet.size());
}

void BM_LoadXml(benchmark::State& state) {
  Load(state, XmlPacket());
}
void BM_LoadBinary(benchmark::State& state) {
  Load(state, BinaryPacket());
}

BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadXml)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

void bench::BeforeRun() {
  XmlPacket();
  BinaryPacket();
}

void bench::AfterRun(const TTimesReporter& times) {
  // Memory: what the table accounts for, and what the heap grew by while loading it.
  const auto before = mallinfo2().uordblks;
  auto table = std::make_unique<TMemTable>();
  table->Load(XmlPacket());
  const auto heap = double(mallinfo2().uordblks - before);
  const double xmlSize = double(XmlPacket().size());

  // Sizes are in decimal megabytes (1e6 bytes), while the ratios below are unit-free.
  std::printf("\n%d rows, 15 fields: XML packet %.1f MB, binary packet %.1f MB\n", kRows, xmlSize / 1e6,
              double(BinaryPacket().size()) / 1e6);
  times.PrintRatio("XML load / pugixml parse", "BM_LoadXml", "BM_PugixmlParse", "<= 1.5");
  times.PrintRatio("binary load / XML load", "BM_LoadBinary", "BM_LoadXml", "<= 0.5");
  std::printf("%-42s %5.2f  (%.1f MB accounted by the table, target <= 2)\n",
              "table memory / XML packet size", double(table->MemoryUsage()) / xmlSize,
              double(table->MemoryUsage()) / 1e6);
  std::printf("%-42s %5.2f  (%.1f MB heap growth while loading)\n", "heap growth / XML packet size",
              heap / xmlSize, heap / 1e6);
}
