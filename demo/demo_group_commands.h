#pragma once

namespace tallimo::demo {

class TDemoServer;
class TDemoDirectory;

// "GRPLIST", "NEWGROUP", "REMGRP", "KX_JOINTOGROUP", "GetGrpXML" and "SETGRPXML" on the admin
// endpoint: the groups of a licence, their creation and removal, a workstation's membership and a
// group's settings.
void RegisterGroupCommands(TDemoServer& server, TDemoDirectory& directory);

}  // namespace tallimo::demo
