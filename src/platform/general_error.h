#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace tallimo {

// The application's general error handling: the failure's own text in the standard error
// dialog, the normal cursor back, and the program goes on.
void ReportUnhandledException(const std::exception& e);
// A failure a handler shows itself: `prefix` and the failure's text in the standard error dialog,
// unless the user cancelled the request, which shows nothing.
void ShowFailure(const QString& prefix, const std::exception& e);
void ReportUnknownException();

// Wraps a user-interface handler so that an exception escaping it is reported by the general
// error handling right there, instead of unwinding through Qt's event delivery (which Qt does not
// survive cleanly). Connect handlers through it: connect(button, &QPushButton::clicked, this,
// Guarded([this] { SaveClick(); })).
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)]() {
    try {
      handler();
    } catch (const std::exception& e) {
      ReportUnhandledException(e);
    } catch (...) {
      ReportUnknownException();
    }
  };
}

}  // namespace tallimo
