// tallimo-demo-service: an HTTPS stand-in for the Orvanta service, for the demo and benchmarks.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <thread>

#include "demo_server.h"
#include "demo_surveillance.h"
#include "demo_world.h"
#include "tls_identity.h"

namespace {

// Set by OnSignal and polled by main's wait loop; volatile sig_atomic_t is the type a signal
// handler may write under the C standard.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}

// Reads "SELLERSxCUSTOMERSxWORKSTATIONS" into `size`: "200x250x4" gives 200, 250 and 4. It needs
// exactly three parts split on a lowercase x, with sellers above zero and the other two at zero or
// more, so "0x5x5" and "10x5" fail while "10x0x0" passes. On failure, `size` may already hold some
// parsed numbers.
bool ParseSize(const QString& text, tallimo::demo::TDemoSize& size) {
  const QStringList parts = text.split(u'x');
  if (parts.size() != 3) return false;
  bool a = false, b = false, c = false;
  size.Sellers = parts[0].toInt(&a);
  size.CustomersPerSeller = parts[1].toInt(&b);
  size.WorkstationsPerCustomer = parts[2].toInt(&c);
  return a && b && c && size.Sellers > 0 && size.CustomersPerSeller >= 0 && size.WorkstationsPerCustomer >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tallimo::demo;
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tallimo-demo-service"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Demo HTTPS service for the Tallimo console."));
  parser.addHelpOption();
  const QCommandLineOption port(QStringLiteral("port"),
                                QStringLiteral("Port on 127.0.0.1 (0: any free port)."), QStringLiteral("N"),
                                QStringLiteral("0"));
  const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Certificate (PEM)."),
                                QStringLiteral("FILE"));
  const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Private key (PEM)."),
                               QStringLiteral("FILE"));
  const QCommandLineOption certDir(
      QStringLiteral("cert-dir"),
      QStringLiteral("Write a fresh self-signed pair (cert.pem, key.pem) here and use it."),
      QStringLiteral("DIR"));
  const QCommandLineOption portFile(QStringLiteral("port-file"),
                                    QStringLiteral("Write the port here once listening."),
                                    QStringLiteral("FILE"));
  const QCommandLineOption grow(
      QStringLiteral("grow"),
      QStringLiteral("Grow the directory to SELLERSxCUSTOMERSxWORKSTATIONS, e.g. 200x250x4."),
      QStringLiteral("SIZE"));
  const QCommandLineOption alerts(QStringLiteral("alerts"),
                                  QStringLiteral("Seed N monitoring alerts instead of the hand-made set."),
                                  QStringLiteral("N"));
  const QCommandLineOption binaryPackets(
      QStringLiteral("binary-packets"), QStringLiteral("Answer with binary dataset packets instead of XML."));
  parser.addOptions({port, cert, key, certDir, portFile, grow, alerts, binaryPackets});
  parser.process(app);

  TDemoSize size;
  // Usage errors end with status 2, failures to set up the service with 1.
  if (parser.isSet(grow) && !ParseSize(parser.value(grow), size)) {
    std::fprintf(stderr, "--grow expects SELLERSxCUSTOMERSxWORKSTATIONS\n");
    return 2;
  }
  if (parser.isSet(alerts)) {
    bool ok = false;
    // Only positive counts are accepted: 0 would select the hand-made set, which leaving the
    // option out already gives.
    size.Alerts = parser.value(alerts).toInt(&ok);
    if (!ok || size.Alerts < 1) {
      std::fprintf(stderr, "--alerts expects a positive number\n");
      return 2;
    }
  }
  TDemoWorld world(size);
  // The packet form is set on the surveillance list only, before any command is served.
  if (parser.isSet(binaryPackets)) world.Surveillance().SetPacketForm(tallimo::TPacketForm::Binary);
  TDemoServer server;
  world.RegisterCommands(server);

  int listening = -1;
  // A missing or non-numeric value gives 0, which asks for any free port.
  const int wanted = parser.value(port).toInt();
  // --cert-dir wins over --cert and --key when both are given; the fresh pair is written before
  // listening, so a client can load cert.pem as its trusted authority.
  if (parser.isSet(certDir)) {
    const QString dir = parser.value(certDir);
    QDir().mkpath(dir);
    TTlsIdentity identity;
    if (!identity.WriteCertificate(QDir(dir).filePath(QStringLiteral("cert.pem")).toStdString()) ||
        !identity.WriteKey(QDir(dir).filePath(QStringLiteral("key.pem")).toStdString())) {
      std::fprintf(stderr, "cannot write the certificate pair to %s\n", qPrintable(dir));
      return 1;
    }
    listening = server.Start(wanted, identity);
  } else if (parser.isSet(cert) && parser.isSet(key)) {
    listening = server.Start(wanted, parser.value(cert), parser.value(key));
  } else {
    std::fprintf(stderr, "give --cert and --key, or --cert-dir\n");
    return 2;
  }
  // Start gives the port actually bound, or a negative number when it cannot listen.
  if (listening < 0) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", wanted);
    return 1;
  }
  // Written only after listening succeeded, so whoever waits for the file can connect at once; a
  // file that cannot be opened is passed over silently.
  if (parser.isSet(portFile)) {
    QFile f(parser.value(portFile));
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(listening) + "\n");
  }
  std::printf("Tallimo demo service on https://127.0.0.1:%d\n", listening);
  // Flushed so a reader on a pipe sees the line now rather than when the buffer fills.
  std::fflush(stdout);

  // Handlers go in last; until Stop, the main thread only sleeps in 100 ms steps and checks the
  // flag, so shutdown follows a signal within about that time.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
