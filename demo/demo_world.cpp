/*
 * Builds the demo service's in-memory state and wires all of its commands into one server.
 */
#include "demo_world.h"

#include "demo_directory.h"
#include "demo_group_commands.h"
#include "demo_reports.h"
#include "demo_search_commands.h"
#include "demo_statistics_commands.h"
#include "demo_surveillance.h"
#include "demo_users.h"
#include "demo_workstation_commands.h"

namespace tallimo::demo {

// The directory comes first because surveillance and reports are given a reference to it; the
// members are declared in this order, so it exists before them and is destroyed after them.
TDemoWorld::TDemoWorld(const TDemoSize& size)
    : directory_(std::make_unique<TDemoDirectory>(size)),
      surveillance_(std::make_unique<TDemoSurveillance>(*directory_, size.Alerts)),
      reports_(std::make_unique<TDemoReports>(*directory_)) {}

TDemoWorld::~TDemoWorld() = default;

void TDemoWorld::RegisterCommands(TDemoServer& server) {
  RegisterSignIn(server);
  directory_->RegisterCommands(server);
  RegisterWorkstationCommands(server, *directory_);
  RegisterGroupCommands(server, *directory_);
  RegisterSearchCommands(server, *directory_);
  RegisterStatisticsCommands(server, *directory_);
  surveillance_->RegisterCommands(server);
  reports_->RegisterCommands(server);
}

}  // namespace tallimo::demo
