// The demo service on a shared machine: a body beyond its limit is refused without being held,
// and a handful of slow clients cannot keep everybody else waiting.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>
#include <atomic>
#include <thread>

#include "service/endpoints.h"
#include "service/http_transfer.h"
#include "service/requester.h"
#include "service/transport_error.h"
#include "support/demo_fixture.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// A client that opens a connection and then sends a byte now and then, never a whole request.
class TSlowClients {
 public:
  TSlowClients(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(quint16(port));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        sockets_.push_back(fd);
      } else {
        ::close(fd);
      }
    }
    // The first bytes of a TLS record, one at a time: the handshake is never complete.
    feeder_ = std::thread([this] {
      const char hello[] = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03";
      for (std::size_t i = 0; i < sizeof hello - 1 && !stop_; ++i) {
        for (int fd : sockets_) (void)::send(fd, hello + i, 1, MSG_NOSIGNAL);
        for (int t = 0; t < 10 && !stop_; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
  ~TSlowClients() {
    stop_ = true;
    feeder_.join();
    for (int fd : sockets_) ::close(fd);
  }
  std::size_t Count() const { return sockets_.size(); }

 private:
  std::vector<int> sockets_;
  std::thread feeder_;
  std::atomic<bool> stop_{false};
};

}  // namespace

class TestDemoServer : public QObject, public TDemoConsole {
  Q_OBJECT
 private:
  bool SellerServed() {
    QStringList record;
    try {
      Worker.GetSeller(QStringLiteral("1001"), record);
    } catch (const ETransportError& e) {
      qWarning("%s", e.what());
      return false;
    }
    return record.size() > 10;
  }

 private Q_SLOTS:
  void init() { QVERIFY(Start()); }
  void cleanup() {
    OverrideTimeoutsForTesting(0, 0);
    Stop();
  }

  void aBodyBeyondTheLimitIsRefused() {
    const QString huge(9 * 1024 * 1024, u'x');
    QStringList answer;
    try {
      TRequester().DoRequest(QStringLiteral("GetS"), DirectoryEndpoint(), {QStringLiteral("us=") + huge},
                             answer);
      QFAIL("the service took the body");
    } catch (const ETransportError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("HTTP/1.1 413 Payload Too Large"));
    }
    QVERIFY(SellerServed());  // and the service goes on serving
  }

  // Twelve clients that hold their connections open must not keep a request from its answer: it
  // is answered well within a read time-out that the slow clients outlast.
  void slowClientsDoNotStarveOthers() {
    TSlowClients slow(Demo.Server().Port(), 12);
    QCOMPARE(slow.Count(), std::size_t(12));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    OverrideTimeoutsForTesting(3000, 3000);
    QVERIFY(SellerServed());
  }
};

QTEST_GUILESS_MAIN(TestDemoServer)
#include "test_demo_server.moc"
