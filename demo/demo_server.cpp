#include "demo_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "tls_identity.h"

namespace tallimo::demo {
namespace {

constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
constexpr time_t kReadTimeoutS = 5;
constexpr time_t kWriteTimeoutS = 5;
// A kept-alive connection serves at most ten requests and is dropped after two idle seconds, so no
// single client holds a worker for long.
constexpr std::size_t kKeepAliveRequests = 10;
constexpr time_t kKeepAliveTimeoutS = 2;
constexpr std::size_t kWorkers = 64;
constexpr int kLongestHoldMs = 10000;

// The demo tour shows a request being waited for: a "demo-wait=<ms>" line holds the answer back
// (at most ten seconds). The console never sends one.
void HoldBackIfAsked(const QByteArray& body) {
  // Each matching line sleeps on its own, so two "demo-wait=300" lines hold the answer back for
  // 600 ms.
  for (const QByteArray& line : body.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith("demo-wait=")) continue;
    // mid(10) skips the ten characters of "demo-wait="; text that is not a number reads as 0, and
    // 99999 is cut to 10000.
    const int ms = std::clamp(trimmed.mid(10).toInt(), 0, kLongestHoldMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

}  // namespace

QString EndpointPath(TEndpoint endpoint) {
  switch (endpoint) {
    case TEndpoint::Directory:
      return QStringLiteral("/Scripts2/VENKX20.dll/");
    case TEndpoint::Admin:
      return QStringLiteral("/Scripts2/KX_ISAPI20.dll/");
    case TEndpoint::Report:
      return QStringLiteral("/Reportapp/Report2/GetReport/");
    case TEndpoint::Invoicing:
      return QStringLiteral("/scripts/RS_INVOICE.dll/");
  }
  // Reached only for a value outside the four enumerators; the empty path then matches every
  // request in Serve.
  return {};
}

TDemoServer::TDemoServer() = default;

TDemoServer::~TDemoServer() {
  Stop();
}

void TDemoServer::Register(TEndpoint endpoint, const QString& command, TDemoHandler handler) {
  std::lock_guard lock(mutex_);
  // A second registration of the same endpoint and command replaces the first.
  handlers_[{endpoint, command}] = std::move(handler);
}

int TDemoServer::Start(int port, const QString& certFile, const QString& keyFile) {
  server_ = std::make_unique<httplib::SSLServer>(certFile.toLocal8Bit().constData(),
                                                 keyFile.toLocal8Bit().constData());
  // An unreadable certificate or key leaves the server invalid, and Start returns -1 without
  // binding.
  if (!server_->is_valid()) return -1;
  return Listen(port);
}

int TDemoServer::Start(int port, const TTlsIdentity& identity) {
  server_ = std::make_unique<httplib::SSLServer>(identity.Certificate(), identity.Key());
  if (!server_->is_valid()) return -1;
  return Listen(port);
}

int TDemoServer::Listen(int port) {
  // The console speaks TLS 1.2 only; the demo offers 1.2 and up, as a real service would.
  SSL_CTX_set_min_proto_version(server_->ssl_context(), TLS1_2_VERSION);
  // On a shared machine: no body larger than any command sends, no client that stops talking
  // holds a worker for long, and enough workers that a few slow clients leave room for the rest.
  server_->set_payload_max_length(kMaxBodyBytes);
  server_->set_read_timeout(kReadTimeoutS);
  server_->set_write_timeout(kWriteTimeoutS);
  server_->set_keep_alive_max_count(kKeepAliveRequests);
  server_->set_keep_alive_timeout(kKeepAliveTimeoutS);
  server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server_->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
  if (port == 0) {
    // bind_to_any_port returns the port it picked, or -1, which becomes port_ directly.
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ < 0) return -1;
  // The loop blocks, so it runs on thread_ and is ended by Stop.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The wait above makes Start return only once the server is accepting, so a caller can send
  // straight away.
  return port_;
}

void TDemoServer::Stop() {
  if (server_) server_->stop();
  // Join only if Listen started a thread; a failed or never-started server has none.
  if (thread_.joinable()) thread_.join();
}

TDemoAnswer TDemoServer::Dispatch(const TDemoRequest& request) {
  std::lock_guard lock(mutex_);
  const auto it = handlers_.find({request.Endpoint, request.Command});
  if (it == handlers_.end()) {
    TDemoAnswer missing = TDemoAnswer::Text(QStringLiteral("Unknown command"));
    missing.Status = 404;
    return missing;
  }
  // The handler runs while mutex_ is held, so handlers never overlap, and Register waits for any
  // running one.
  return it->second(request);
}

void TDemoServer::Serve(const httplib::Request& req, httplib::Response& res) {
  const QString path = QString::fromStdString(req.path);
  TDemoRequest request;
  bool known = false;
  for (TEndpoint endpoint :
       {TEndpoint::Directory, TEndpoint::Admin, TEndpoint::Report, TEndpoint::Invoicing}) {
    const QString prefix = EndpointPath(endpoint);
    if (path.startsWith(prefix, Qt::CaseInsensitive)) {
      request.Endpoint = endpoint;
      // For "/Scripts2/KX_ISAPI20.dll/SEARCH2" this gives Admin with command "SEARCH2". The prefix
      // match ignores case, but the command must match its registered key exactly.
      request.Command = path.mid(prefix.size());
      known = true;
    }
  }
  if (!known) {
    res.status = 404;
    res.set_content("No such endpoint", "text/plain");
    return;
  }
  request.Body = QByteArray(req.body.data(), qsizetype(req.body.size()));
  // The wait comes before Dispatch and outside its lock, so a held request does not block the
  // others.
  HoldBackIfAsked(request.Body);
  request.ContentType = QByteArray::fromStdString(req.get_header_value("Content-Type"));
  const TDemoAnswer answer = Dispatch(request);
  res.status = answer.Status;
  res.set_content(answer.Body.toStdString(), answer.ContentType.toStdString());
}

}  // namespace tallimo::demo
