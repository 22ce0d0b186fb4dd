#pragma once

#include <memory>

namespace tallimo {

class TAdminForm;
class TTallimoApplication;

// The program's start: the hidden splash, the main window with its sign-in and start-up loads,
// then the other windows. Returns the shown main window, or null with `exitCode` set when the
// process is to end (sign-in cancelled, or a start-up load failed).
std::unique_ptr<TAdminForm> StartConsole(TTallimoApplication& app, int& exitCode);

}  // namespace tallimo
