/*
 * Runs a local HTTP or HTTPS server on a background thread for tests. Handle records each request
 * under the mutex and pops the next scripted answer for the path's last segment. Answers come from
 * a per-command queue whose last entry stays. Separately, each AnswerRaw call starts a
 * TRawListener that accepts one TLS connection on its own thread and writes fixed bytes.
 */
#include "support/scripted_service.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "service/endpoints.h"
#include "tls_identity.h"

namespace tallimo::test {
namespace {

// Narrows the protocol versions the TLS server accepts; Tls12And13 keeps the library's defaults.
void LimitTls(SSL_CTX* ctx, TTlsRange range) {
  switch (range) {
    case TTlsRange::Tls12And13:
      break;
    case TTlsRange::Tls13Only:
      SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
      break;
    case TTlsRange::Tls11AndBelow:
      // OpenSSL's security level must drop to 0, for both the context and the cipher list, before
      // TLS 1.0 and 1.1 can be negotiated.
      SSL_CTX_set_security_level(ctx, 0);
      SSL_CTX_set_cipher_list(ctx, "DEFAULT@SECLEVEL=0");
      SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION);
      SSL_CTX_set_max_proto_version(ctx, TLS1_1_VERSION);
      break;
  }
}

}  // namespace

// One connection, answered with fixed bytes over TLS.
class TRawListener {
 public:
  TRawListener(const demo::TTlsIdentity& identity, QByteArray bytes, TRawEnd end)
      : bytes_(std::move(bytes)), end_(end) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, identity.Certificate());
    SSL_CTX_use_PrivateKey(ctx_, identity.Key());
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back into
    // `addr`.
    socklen_t size = sizeof addr;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), size) != 0 || listen(listen_, 1) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
      throw std::runtime_error("raw listener: cannot listen");
    }
    port_ = ntohs(addr.sin_port);
    // The thread starts last, once the context, socket and port are all set.
    thread_ = std::thread([this] { Serve(); });
  }
  ~TRawListener() {
    // WaitReadable polls in 20 ms steps and checks this flag each time, so the join ends within a
    // step even if no client ever connects.
    stopping_ = true;
    thread_.join();
    close(listen_);
    SSL_CTX_free(ctx_);
  }
  TRawListener(const TRawListener&) = delete;
  TRawListener& operator=(const TRawListener&) = delete;

  int Port() const { return port_; }

 private:
  // Waits for `fd` to become readable, giving up when the listener stops.
  bool WaitReadable(int fd) const {
    while (!stopping_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  // Reads the head and the body its Content-Length announces, so that closing sends no reset.
  static void ReadRequest(SSL* ssl) {
    QByteArray data;
    char buffer[4096];
    qsizetype headEnd = -1;
    qsizetype length = 0;
    // Reads until the head's blank line is found and the announced body has fully arrived; for a
    // head ending at 100 with Content-Length 5, that means 100 + 4 + 5 = 109 bytes.
    while (headEnd < 0 || data.size() < headEnd + 4 + length) {
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) return;
      data.append(buffer, n);
      if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
        const QByteArray head = data.left(headEnd).toLower();
        // The leading CR LF keeps the match to header lines, never the request line, and works
        // because the head was lowered.
        const qsizetype at = head.indexOf("\r\ncontent-length:");
        // 17 is the length of "\r\ncontent-length:", so the value starts just after the colon.
        if (at >= 0) length = head.mid(at + 17).split('\r').first().trimmed().toLongLong();
      }
    }
  }

  void Serve() {
    if (!WaitReadable(listen_)) return;
    const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    const timeval limit{5, 0};  // a client that stalls cannot hold the test up for long
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      ReadRequest(ssl);
      for (qsizetype sent = 0; sent < bytes_.size();) {
        const int n = SSL_write(ssl, bytes_.constData() + sent, int(bytes_.size() - sent));
        if (n <= 0) break;
        sent += n;
      }
      // Hold keeps reading and discarding until the client closes, errors or the listener stops.
      if (end_ == TRawEnd::Hold) {
        char c;
        while (WaitReadable(fd) && SSL_read(ssl, &c, 1) > 0) {
        }
      } else {
        // Sends a TLS close_notify before the socket closes.
        SSL_shutdown(ssl);
      }
    }
    SSL_free(ssl);
    close(fd);
  }

  QByteArray bytes_;
  TRawEnd end_;
  SSL_CTX* ctx_ = nullptr;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

QByteArray TRecordedRequest::Header(const QByteArray& name, bool* present) const {
  // Returns the first header with a matching name; later duplicates are ignored.
  for (const auto& [key, value] : Headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      if (present) *present = true;
      return value;
    }
  }
  if (present) *present = false;
  return {};
}

bool TRecordedRequest::HasHeader(const QByteArray& name) const {
  bool present = false;
  Header(name, &present);
  return present;
}

TScriptedService::TScriptedService(const TServiceOptions& options)
    : identity_(std::make_unique<demo::TTlsIdentity>(options.CertificateNames)), plain_(options.PlainHttp) {
  // The certificate is written before the server starts, so a client can be pointed at CaFile
  // right away.
  identity_->WriteCertificate(CaFile().toStdString());
  if (plain_) {
    server_ = std::make_unique<httplib::Server>();
  } else {
    auto tls = std::make_unique<httplib::SSLServer>(identity_->Certificate(), identity_->Key());
    LimitTls(tls->ssl_context(), options.Tls);
    server_ = std::move(tls);
  }
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  server_->Post(R"(/.*)", handler);
  server_->Get(R"(/.*)", handler);
  server_->Put(R"(/.*)", handler);
  // The chosen port is kept so BaseUrl can name it.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TScriptedService::~TScriptedService() {
  // Setting this first cuts short any scripted delay in Handle and any raw listener wait.
  stopping_ = true;
  // Each listener's destructor joins its thread.
  raw_.clear();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

QString TScriptedService::BaseUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2")
      .arg(plain_ ? QStringLiteral("http") : QStringLiteral("https"))
      .arg(port_);
}

QString TScriptedService::CaFile() const {
  return dir_.filePath(QStringLiteral("service-ca.pem"));
}

void TScriptedService::Answer(const QString& command, const TScriptedAnswer& answer) {
  std::lock_guard lock(mutex_);
  auto& queue = answers_[command];
  // A single entry that has already answered is the one that stays; it is dropped so the new
  // answer takes over instead of queuing behind it.
  if (queue.size() == 1 && queue.front().Used) queue.clear();
  queue.push_back(TQueued{answer, false});
}

void TScriptedService::Answer(const QString& command, const QByteArray& body) {
  TScriptedAnswer answer;
  answer.Body = body;
  Answer(command, answer);
}

void TScriptedService::Answer(const QString& command, const QStringList& lines) {
  Answer(command, lines.join(QStringLiteral("\r\n")).toUtf8());
}

void TScriptedService::Replace(const QString& command, const TScriptedAnswer& answer) {
  std::lock_guard lock(mutex_);
  // Any queued answers not yet used are discarded too.
  answers_[command] = {TQueued{answer, false}};
}

void TScriptedService::Replace(const QString& command, const QByteArray& body) {
  TScriptedAnswer answer;
  answer.Body = body;
  Replace(command, answer);
}

QList<TRecordedRequest> TScriptedService::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

QList<TRecordedRequest> TScriptedService::Requests(const QString& command) const {
  QList<TRecordedRequest> result;
  // Filters a copy taken under the lock.
  for (const TRecordedRequest& r : Requests()) {
    if (r.Command == command) result.append(r);
  }
  return result;
}

TRecordedRequest TScriptedService::Last(const QString& command) const {
  const QList<TRecordedRequest> list = Requests(command);
  return list.isEmpty() ? TRecordedRequest{} : list.last();
}

void TScriptedService::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void TScriptedService::Reset() {
  // Cleared before taking the lock, since destroying listeners joins their threads.
  raw_.clear();
  std::lock_guard lock(mutex_);
  requests_.clear();
  answers_.clear();
}

void TScriptedService::UseAsServiceHosts() const {
  TServiceHosts& hosts = ServiceHosts();
  hosts.ApiUrl = BaseUrl();
  hosts.ReportUrl = BaseUrl();
  hosts.ExtranetUrl = BaseUrl();
  hosts.CaFile = CaFile();
}

QString TScriptedService::AnswerRaw(const QByteArray& bytes, TRawEnd end) {
  raw_.push_back(std::make_unique<TRawListener>(*identity_, bytes, end));
  return QStringLiteral("https://127.0.0.1:%1/").arg(raw_.back()->Port());
}

void TScriptedService::Handle(const httplib::Request& req, httplib::Response& res) {
  TRecordedRequest record;
  record.Method = QByteArray::fromStdString(req.method);
  record.Path = QString::fromStdString(req.path);
  // "/api/CP" gives the command "CP".
  record.Command = record.Path.section(u'/', -1);
  for (const auto& [name, value] : req.headers) {
    record.Headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
  }
  record.Body = QByteArray::fromStdString(req.body);

  TScriptedAnswer answer;
  bool scripted = false;
  {
    std::lock_guard lock(mutex_);
    requests_.append(record);
    auto it = answers_.find(record.Command);
    if (it != answers_.end() && !it->second.empty()) {
      scripted = true;
      answer = it->second.front().Answer;
      it->second.front().Used = true;
      // The last entry is never popped, only marked used, so it answers every later request.
      if (it->second.size() > 1) it->second.pop_front();
    }
  }
  // Unscripted requests are still recorded above.
  if (!scripted) {
    res.status = 404;
    res.set_content("not scripted: " + record.Command.toStdString(), "text/plain");
    return;
  }
  // Sleeps in 10 ms steps so shutdown does not wait out a long delay.
  for (int waited = 0; waited < answer.DelayMs && !stopping_; waited += 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  res.status = answer.Status;
  if (answer.CutOff) {
    const std::string body = answer.Body.toStdString();
    // The announced length is 2n + 1 for an n-byte body, e.g. 21 for 10 bytes; only the 10 are
    // sent, and returning false on the next call makes the server close with the body short.
    res.set_content_provider(body.size() * 2 + 1, answer.ContentType.toStdString(),
                             [body](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset == 0) sink.write(body.data(), body.size());
                               return offset == 0;  // a second call means the rest: give up, close
                             });
    return;
  }
  res.set_content(answer.Body.toStdString(), answer.ContentType.toStdString());
}

}  // namespace tallimo::test
