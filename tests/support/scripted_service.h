#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
class Server;
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace tallimo::demo {
class TTlsIdentity;
}

namespace tallimo::test {

// What the service answers to one request.
struct TScriptedAnswer {
  QByteArray Body;
  int Status = 200;
  int DelayMs = 0;      // wait this long before answering
  bool CutOff = false;  // announce twice the body's length, send the body, then close
  QByteArray ContentType = "text/plain; charset=utf-8";
};

struct TRecordedRequest {
  QByteArray Method;
  QString Path;
  QString Command;  // the path's last segment
  QList<QPair<QByteArray, QByteArray>> Headers;
  QByteArray Body;

  // The value of a header (name compared ignoring case); `present` tells whether it was sent.
  QByteArray Header(const QByteArray& name, bool* present = nullptr) const;
  bool HasHeader(const QByteArray& name) const;
};

enum class TTlsRange { Tls12And13, Tls13Only, Tls11AndBelow };

// What a raw answer does after its bytes: close the connection, or hold it open until the client
// closes it.
enum class TRawEnd { Close, Hold };

class TRawListener;

struct TServiceOptions {
  std::vector<std::string> CertificateNames = {"127.0.0.1", "localhost"};
  TTlsRange Tls = TTlsRange::Tls12And13;
  bool PlainHttp = false;  // no TLS at all
};

// A real HTTPS server on 127.0.0.1 with a random port and a throw-away certificate. A test scripts
// the answers per command, runs the console's code, then reads what the service received.
class TScriptedService {
 public:
  explicit TScriptedService(const TServiceOptions& options = {});
  ~TScriptedService();
  TScriptedService(const TScriptedService&) = delete;
  TScriptedService& operator=(const TScriptedService&) = delete;

  QString BaseUrl() const;  // "https://127.0.0.1:<port>" (or "http://" for a plain service)
  int Port() const { return port_; }
  QString CaFile() const;  // PEM of the service's certificate

  // Queues answers for a command (the URL's last segment). Each request takes the next one;
  // the last stays and answers every further request until a new answer is scripted.
  // An unscripted command answers 404.
  void Answer(const QString& command, const TScriptedAnswer& answer);
  void Answer(const QString& command, const QByteArray& body);
  void Answer(const QString& command, const QStringList& lines);  // joined by CR LF, UTF-8
  // Forgets what was scripted for the command before and answers this from now on.
  void Replace(const QString& command, const TScriptedAnswer& answer);
  void Replace(const QString& command, const QByteArray& body);

  QList<TRecordedRequest> Requests() const;
  QList<TRecordedRequest> Requests(const QString& command) const;
  // The last request of a command; an empty record when there was none.
  TRecordedRequest Last(const QString& command) const;
  int Count(const QString& command) const { return int(Requests(command).size()); }
  void ClearRequests();
  void Reset();  // forgets every scripted answer, every recorded request and every raw listener

  // Points the console's service hosts and trusted authority at this service.
  void UseAsServiceHosts() const;

  // Raw mode, for answers an HTTP library will not send (a malformed header, a bare CR in the
  // status line): a TLS listener with the same certificate that accepts one connection, reads the
  // request and writes `bytes` verbatim. Returns its base URL ("https://127.0.0.1:<port>/").
  QString AnswerRaw(const QByteArray& bytes, TRawEnd end = TRawEnd::Close);

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);

  QTemporaryDir dir_;
  std::unique_ptr<demo::TTlsIdentity> identity_;
  std::unique_ptr<httplib::Server> server_;
  bool plain_ = false;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  struct TQueued {
    TScriptedAnswer Answer;
    bool Used = false;
  };
  std::map<QString, std::deque<TQueued>> answers_;
  QList<TRecordedRequest> requests_;
  std::vector<std::unique_ptr<TRawListener>> raw_;
  std::atomic<bool> stopping_{false};
};

}  // namespace tallimo::test
