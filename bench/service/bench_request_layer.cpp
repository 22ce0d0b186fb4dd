// The request layer against its baselines, measured in one run:
//  - cutting a 101 MB log against one plain read-and-write pass of the same file (target <= 1.5);
//  - one DoRequest round trip to the demo service over TLS against a bare libcurl POST of the same
//    body to the same server, also on a fresh connection (target <= 1.3).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "demo_server.h"
#include "demo_world.h"
#include "service/code_page.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/text_lines.h"
#include "support/bench_report.h"
#include "tls_identity.h"

using namespace tallimo;

namespace {

// A function-local static QTemporaryDir, created on first use and removed with everything in it
// when the program ends; the log copies and the CA file all live there.
QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

QString BigLog() {
  // Built once: a block of whole lines grows to at least 1 MiB, then blocks are written until the
  // file reaches 101 MiB, so it ends on a line boundary and slightly past that size.
  static const QString path = [] {
    const QString p = Scratch().filePath(QStringLiteral("big.log"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    const QByteArray line =
        "12.12.2026 14:07:09 : HTTP failed: Failed to connect to api.orvanta.fi port 443\r\n";
    QByteArray block;
    while (block.size() < (1 << 20)) block += line;
    while (f.size() < 101LL * 1024 * 1024) f.write(block);
    return p;
  }();
  return static_cast<const QString&>(path);
}

// QFile::copy does not overwrite an existing file, so the previous copy has to be removed first,
// or the benchmark would run on the already cut file.
void RestoreLog(const QString& to) {
  QFile::remove(to);
  QFile::copy(BigLog(), to);
}

void BM_LogCut(benchmark::State& state) {
  const QString path = Scratch().filePath(QStringLiteral("cut.log"));
  for (auto _ : state) {
    // Copying 101 MiB would outweigh the work measured, so the restore runs with the timer paused.
    state.PauseTiming();
    RestoreLog(path);
    state.ResumeTiming();
    benchmark::DoNotOptimize(CutLogFile(path));
  }
}
// A fixed five iterations, since each one also copies the whole file while paused.
BENCHMARK(BM_LogCut)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainReadWritePass(benchmark::State& state) {
  const QString path = Scratch().filePath(QStringLiteral("pass.log"));
  for (auto _ : state) {
    state.PauseTiming();
    RestoreLog(path);
    state.ResumeTiming();
    // The baseline reads every byte once and writes every byte once, truncating the same path.
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    const QByteArray all = in.readAll();
    in.close();
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(all);
  }
}
BENCHMARK(BM_PlainReadWritePass)->Unit(benchmark::kMillisecond)->Iterations(5);

// One demo service for both round-trip benchmarks.
struct TService {
  demo::TDemoWorld world;
  demo::TDemoServer server;
  demo::TTlsIdentity identity;
  QString caFile;
  QString url;
  // The commands are registered before Start, and port 0 lets the server pick a free port, which
  // Start returns and which the URL then uses.
  TService() {
    world.RegisterCommands(server);
    caFile = Scratch().filePath(QStringLiteral("ca.pem"));
    identity.WriteCertificate(caFile.toStdString());
    const int port = server.Start(0, identity);
    url = QStringLiteral("https://127.0.0.1:%1").arg(port);
    // Pointing the shared service hosts at the local server and its CA makes every later request
    // from TRequester go there and trust that certificate.
    ServiceHosts().ApiUrl = url;
    ServiceHosts().CaFile = caFile;
  }
};

// Started lazily by whichever round-trip benchmark runs first, and stopped only in AfterRun.
TService& Service() {
  static TService service;
  return service;
}

const QStringList& Params() {
  static const QStringList params{QStringLiteral("username=palvelu"),
                                  QStringLiteral("pwd=") + QString(128, u'0'), QStringLiteral("pid=1"),
                                  QStringLiteral("seid=1001")};
  return params;
}

// Called before the timed loop so that the server's startup never falls into the first iteration.
void BM_DoRequest(benchmark::State& state) {
  Service();
  TRequester req;
  for (auto _ : state) {
    QStringList answer;
    req.DoRequest(QStringLiteral("AllS"), DirectoryEndpoint(), Params(), answer);
    benchmark::DoNotOptimize(answer.size());
  }
}
// Five repetitions with only their aggregates shown; TTimesReporter takes the median of them for
// the ratio.
BENCHMARK(BM_DoRequest)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// libcurl's write callback: it appends each received chunk to the QByteArray set as
// CURLOPT_WRITEDATA; returning anything other than size * count would make libcurl abort the
// transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<QByteArray*>(out)->append(data, qsizetype(size * count));
  return size * count;
}

void BM_BareCurlPost(benchmark::State& state) {
  TService& service = Service();
  // The same URL and body as DoRequest sends: the endpoint followed by the command name, and the
  // parameters joined into lines and encoded as Windows-1252.
  const QByteArray url = (DirectoryEndpoint() + QStringLiteral("AllS")).toUtf8();
  const QByteArray body = ToWindows1252(JoinLines(Params()));
  const QByteArray ca = service.caFile.toLocal8Bit();
  // The same connection handling as the console's: the server closes after answering (without it,
  // the demo server's keep-alive answer meets the client's delayed acknowledgement and every
  // exchange waits 40 ms, which would flatter the ratio).
  curl_slist* headers = curl_slist_append(nullptr, "Connection: close");
  for (auto _ : state) {
    QByteArray answer;
    // A new easy handle per iteration, so every POST opens its own connection and TLS handshake.
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(body.size()));
    // Minimum and maximum are both TLS 1.2, so exactly that version is negotiated.
    curl_easy_setopt(easy, CURLOPT_SSLVERSION,
                     long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    benchmark::DoNotOptimize(answer.size());
  }
  // One header list serves every handle, so it is freed only after the loop.
  curl_slist_free_all(headers);
}
BENCHMARK(BM_BareCurlPost)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

// Nothing is prebuilt here: the log file and the service are built on first use, the log while the
// timer is paused and the service before a timed loop.
void bench::BeforeRun() {}

void bench::AfterRun(const TTimesReporter& times) {
  std::printf("\n");
  times.PrintRatio("log cut / plain read-and-write pass", "BM_LogCut", "BM_PlainReadWritePass", "<= 1.5");
  times.PrintRatio("DoRequest / bare libcurl POST", "BM_DoRequest", "BM_BareCurlPost", "<= 1.3");
  // Stopped only after both ratios are printed, since every benchmark has finished by then.
  Service().server.Stop();
}
