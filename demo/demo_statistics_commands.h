#pragma once

namespace tallimo::demo {

class TDemoServer;
class TDemoDirectory;

// "GETGRPSTATS" on the admin endpoint: a licence's statistics as data packets, one kind each.
void RegisterStatisticsCommands(TDemoServer& server, TDemoDirectory& directory);

}  // namespace tallimo::demo
