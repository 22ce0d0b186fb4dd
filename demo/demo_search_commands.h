#pragma once

namespace tallimo::demo {

class TDemoDirectory;
class TDemoServer;

// The search window's command: "SEARCH2" on the admin endpoint.
void RegisterSearchCommands(TDemoServer& server, TDemoDirectory& directory);

}  // namespace tallimo::demo
