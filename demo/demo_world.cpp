#include "demo_world.h"

#include "demo_users.h"

namespace tallimo::demo {

TDemoWorld::TDemoWorld(const TDemoSize&) {}

TDemoWorld::~TDemoWorld() = default;

void TDemoWorld::RegisterCommands(TDemoServer& server) { RegisterSignIn(server); }

}  // namespace tallimo::demo
