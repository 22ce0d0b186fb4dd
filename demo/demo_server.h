#pragma once

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "demo_request.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace tallimo::demo {

class TTlsIdentity;

// The HTTPS front of the demo service: routes each POST on the four endpoint paths to the handler
// registered for its command. Handlers run one at a time, so they may share state freely.
class TDemoServer {
 public:
  TDemoServer();
  ~TDemoServer();
  TDemoServer(const TDemoServer&) = delete;
  TDemoServer& operator=(const TDemoServer&) = delete;

  void Register(TEndpoint endpoint, const QString& command, TDemoHandler handler);

  // Starts serving on 127.0.0.1 (port 0: any free port) with a certificate and key in PEM files,
  // or with a fresh in-memory identity. Returns the port, or -1 on failure.
  int Start(int port, const QString& certFile, const QString& keyFile);
  int Start(int port, const TTlsIdentity& identity);
  void Stop();
  int Port() const { return port_; }

  // Runs a request through the handlers without HTTP (tests of the demo's own logic).
  TDemoAnswer Dispatch(const TDemoRequest& request);

 private:
  int Listen(int port);
  void Serve(const httplib::Request& req, httplib::Response& res);

  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::map<std::pair<TEndpoint, QString>, TDemoHandler> handlers_;
};

// The path of each endpoint, with its leading and trailing slash.
QString EndpointPath(TEndpoint endpoint);

}  // namespace tallimo::demo
