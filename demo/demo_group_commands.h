#pragma once

namespace tallimo::demo {

class TDemoServer;
class TDemoDirectory;

// "GRPLIST", "NEWGROUP", "REMGRP" and "KX_JOINTOGROUP" on the admin endpoint: the groups of a
// licence, their creation and removal, and a workstation's membership.
void RegisterGroupCommands(TDemoServer& server, TDemoDirectory& directory);

}  // namespace tallimo::demo
