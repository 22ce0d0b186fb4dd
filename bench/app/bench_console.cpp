// The console as a user feels it, against the demo service run as its own process with a seller
// of 50,000 customers (`--grow`) and 100,000 alerts (`--alerts`), on the offscreen platform:
//  (a) a seller click, from the click to both customer lists filled, sorted and painted once,
//      against the same "AllC2" request and its parse alone;
//  (b) the memory of the console holding that seller's customers and the alerts, beyond what it
//      held right after sign-in, against the bytes of those two answers.
#include <malloc.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "accounts/directory_lists.h"
#include "accounts/sellers_pane.h"
#include "app/admin_form.h"
#include "app/console_entry.h"
#include "app/pwd_form.h"
#include "platform/dialogs.h"
#include "platform/list_view.h"
#include "platform/tallimo_application.h"
#include "service/command_params.h"
#include "service/endpoints.h"
#include "service/list_rows_model.h"
#include "service/requester.h"
#include "support/bench_report.h"

using namespace tallimo;

namespace {

constexpr int kCustomers = 50'000;
constexpr int kAlerts = 100'000;

class TPrintedDialogs : public TDialogService {
 public:
  bool Show(const TDialogRequest& request) override {
    std::printf("dialog: %s\n", qPrintable(request.Text));
    return true;
  }
};

struct TFixture {
  std::unique_ptr<TTallimoApplication> App;
  QTemporaryDir Scratch;
  QProcess Service;
  TPrintedDialogs Dialogs;
  std::unique_ptr<TAdminForm> Form;
  TListView* Sellers = nullptr;
  TListView* InUse = nullptr;
  TListView* OutOfUse = nullptr;
  long long SignedInBytes = 0, SignedInTrimmed = 0;
};
TFixture* g = nullptr;

// The process's resident memory in bytes (/proc/self/statm).
long long ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

void Settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool StartService() {
  const QString portFile = g->Scratch.filePath(QStringLiteral("port"));
  g->Service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  g->Service.start(
      QStringLiteral(TALLIMO_DEMO_SERVICE),
      {QStringLiteral("--cert-dir"), g->Scratch.filePath(QStringLiteral("tls")),
       QStringLiteral("--port-file"), portFile, QStringLiteral("--grow"),
       QStringLiteral("1x%1x0").arg(kCustomers), QStringLiteral("--alerts"), QString::number(kAlerts)});
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(portFile) || QFileInfo(portFile).size() == 0) {
    if (t.elapsed() > 120'000 || g->Service.state() == QProcess::NotRunning) return false;
    g->Service.waitForReadyRead(100);
  }
  QFile f(portFile);
  f.open(QIODevice::ReadOnly);
  const QString url = QStringLiteral("https://127.0.0.1:%1").arg(f.readAll().trimmed().toInt());
  ServiceHosts().ApiUrl = ServiceHosts().ReportUrl = ServiceHosts().ExtranetUrl = url;
  ServiceHosts().CaFile = g->Scratch.filePath(QStringLiteral("tls/cert.pem"));
  return true;
}

// Signs in as the service's administrator (every seller, every alert) through the real window.
bool SignInAsAdministrator() {
  QTimer driver;
  bool typed = false;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* login = qobject_cast<TPwdForm*>(QApplication::activeModalWidget());
    if (typed || !login || !login->isVisible()) return;
    typed = true;
    login->findChild<QLineEdit*>(QStringLiteral("edUser"))->setText(QStringLiteral("palvelu"));
    login->findChild<QLineEdit*>(QStringLiteral("edPwd"))->setText(QStringLiteral("demo"));
    login->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  });
  driver.start(20);
  int exitCode = 0;
  g->Form = StartConsole(*g->App, exitCode);
  driver.stop();
  if (!g->Form) return false;
  Settle(1500);
  g->Sellers = g->Form->findChild<TListView*>(QStringLiteral("jmListView"));
  g->InUse = g->Form->findChild<TListView*>(QStringLiteral("asListView"));
  g->OutOfUse = g->Form->findChild<TListView*>(QStringLiteral("asListview2"));
  return g->Sellers && g->InUse && g->OutOfUse && g->Sellers->model()->rowCount() >= 2;
}

// The click on a seller's row, as the list view reports it, up to both lists painted.
void ClickSeller(int row) {
  g->Sellers->setCurrentIndex(g->Sellers->model()->index(row, 0));
  QMetaObject::invokeMethod(g->Sellers, "Click");
  benchmark::DoNotOptimize(g->InUse->viewport()->grab());
  benchmark::DoNotOptimize(g->OutOfUse->viewport()->grab());
}

QString SellerId(int row) {
  return g->Form->findChild<TSellersPane*>()->Rows()->SubItem(row, 1);
}

void BM_SellerClick(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) ClickSeller(n++ % 2);  // two sellers in turn: each click loads its list
  state.counters["customers"] = double(g->InUse->model()->rowCount() + g->OutOfUse->model()->rowCount());
}

void BM_AllC2RequestAndParse(benchmark::State& state) {
  const QStringList params[] = {TCommandParams::WithSeller(u"us").Add(u"vseid", SellerId(0)),
                                TCommandParams::WithSeller(u"us").Add(u"vseid", SellerId(1))};
  TRequester requester;
  int n = 0;
  qsizetype rows = 0;
  for (auto _ : state) {
    QStringList answer;
    requester.DoRequest(QStringLiteral("AllC2"), DirectoryEndpoint(), params[n++ % 2], answer);
    const TCustomerRows read = CustomerRows(std::move(answer));
    rows = read.InUse.RowCount() + read.OutOfUse.RowCount();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["customers"] = double(rows);
}

BENCHMARK(BM_SellerClick)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Apply(bench::BestOf15);
BENCHMARK(BM_AllC2RequestAndParse)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Apply(bench::BestOf15);

// The bytes of the "AllC2" answer as sent (one byte a character, CR LF after each line).
long long AllC2Bytes(const QString& sellerId) {
  QStringList answer;
  TRequester().DoRequest(QStringLiteral("AllC2"), DirectoryEndpoint(),
                         TCommandParams::WithSeller(u"us").Add(u"vseid", sellerId), answer);
  long long bytes = 0;
  for (const QString& line : std::as_const(answer)) bytes += line.size() + 2;
  return bytes;
}

long long AlertBytes() {
  QByteArray answer;
  TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("GETSURVEILLANCEDATA"),
                               TCommandParams::Credentials(u"usr").Add(u"sta", QStringLiteral("0")), answer);
  return answer.size();
}

}  // namespace

void bench::BeforeRun() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_console";
  static char* argv[] = {name, nullptr};
  g = new TFixture;
  g->App = std::make_unique<TTallimoApplication>(argc, argv);
  SetDialogService(&g->Dialogs);
  if (!StartService() || !SignInAsAdministrator()) {
    std::fprintf(stderr, "the demo service or the sign-in failed\n");
    std::exit(1);
  }
  malloc_trim(0);
  g->SignedInBytes = ResidentBytes();
}

void bench::AfterRun(const TTimesReporter& times) {
  std::printf("\nA seller of %d customers, demo service in its own process:\n", kCustomers);
  times.PrintRatio("(a) seller click to lists painted / AllC2 request and parse", "BM_SellerClick",
                   "BM_AllC2RequestAndParse", "<= 1.3");

  // (b) The memory: one seller's customers shown and the surveillance panel opened with every alert.
  ClickSeller(0);
  g->Form->findChild<QToolButton*>(QStringLiteral("btnSURVEILLANCE"))->click();
  Settle(500);
  // Every alert ("KAIKKI"), every priority group shown.
  for (const char* box : {"LMDcbShowErrors", "LMDcbShowWarnings", "LMDcbShowOther"})
    g->Form->findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
  auto* states = g->Form->findChild<QComboBox*>(QStringLiteral("cbSURVEILLANCESTATUS"));
  states->setCurrentIndex(0);
  emit states->activated(0);
  Settle(500);
  const auto* grid = g->Form->findChild<QTableView*>(QStringLiteral("DBGrid_SURVEILLANCE"));
  const long long loaded = ResidentBytes();
  malloc_trim(0);
  const long long loadedTrimmed = ResidentBytes();
  const long long answers = AllC2Bytes(SellerId(0)) + AlertBytes();
  const double mb = 1024.0 * 1024.0;
  std::printf("\n(b) memory: %d customers shown, %d alerts in the grid\n",
              g->InUse->model()->rowCount() + g->OutOfUse->model()->rowCount(),
              grid && grid->model() ? grid->model()->rowCount() : -1);
  std::printf(
      "  resident after sign-in %.1f MB, with the lists and alerts %.1f MB (%.1f MB after malloc_trim)\n",
      g->SignedInBytes / mb, loaded / mb, loadedTrimmed / mb);
  std::printf("  the two answers: %.1f MB\n", answers / mb);
  bench::PrintFigureRatio("(b) memory added / answer bytes", double(loadedTrimmed - g->SignedInBytes),
                          double(answers), "<= 2");
  bench::PrintFigureRatio("(b) same, before malloc_trim", double(loaded - g->SignedInBytes), double(answers),
                          "<= 2");

  g->Form.reset();
  g->Service.terminate();
  g->Service.waitForFinished(10'000);
  g->App.reset();
  delete g;
  g = nullptr;
}
