#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace tallimo {

// A request that did not complete: no connection, time-out, TLS failure, an HTTP error status,
// an answer cut off. The message is the failure's own text.
class ETransportError : public std::runtime_error {
 public:
  explicit ETransportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The user cancelled the request while it waited. Handled as any transport failure (logged, nothing
// half-done kept), but never shown as a failure: the user asked for it.
class ERequestCancelled : public ETransportError {
 public:
  ERequestCancelled() : ETransportError(QStringLiteral("Pyyntö peruutettiin.")) {}
};

// A request was started while another was still running. Never reaches the wire.
class ERequestInProgress : public std::logic_error {
 public:
  ERequestInProgress() : std::logic_error("Edellinen palvelinpyyntö on vielä kesken.") {}
};

// The text of any exception, as the console shows and logs it.
inline QString ExceptionText(const std::exception& e) {
  return QString::fromUtf8(e.what());
}

}  // namespace tallimo
