#pragma once

#include <memory>

namespace tallimo::demo {

class TDemoDirectory;
class TDemoReports;
class TDemoServer;
class TDemoSurveillance;

// How big the seeded directory is; zeros give the hand-made seed, a believable small network.
struct TDemoSize {
  int Sellers = 0;
  int CustomersPerSeller = 0;
  int WorkstationsPerCustomer = 0;
  int Alerts = 0;  // monitoring alerts; 0 for the hand-made set
};

// The demo service's whole state, seeded in memory, and the commands that read and change it.
class TDemoWorld {
 public:
  explicit TDemoWorld(const TDemoSize& size = {});
  ~TDemoWorld();
  TDemoWorld(const TDemoWorld&) = delete;
  TDemoWorld& operator=(const TDemoWorld&) = delete;

  // Registers every command of the service with `server`. The world must outlive the server.
  void RegisterCommands(TDemoServer& server);

  // Sellers, customers and workstations.
  TDemoDirectory& Directory() { return *directory_; }
  // Monitoring alerts on the directory's workstations.
  TDemoSurveillance& Surveillance() { return *surveillance_; }
  // The report host and the licence-upgrade approvals.
  TDemoReports& Reports() { return *reports_; }

 private:
  std::unique_ptr<TDemoDirectory> directory_;
  std::unique_ptr<TDemoSurveillance> surveillance_;
  std::unique_ptr<TDemoReports> reports_;
};

}  // namespace tallimo::demo
