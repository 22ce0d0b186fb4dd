#pragma once

namespace tallimo::demo {

class TDemoDirectory;
class TDemoServer;

// The workstation pane's commands beside the directory list and record commands: "GETGROUPS"
// and "WSFICNT" on the admin endpoint, "DELWS" on the directory endpoint.
void RegisterWorkstationCommands(TDemoServer& server, TDemoDirectory& directory);

}  // namespace tallimo::demo
