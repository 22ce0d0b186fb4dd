/*
 * Loads libcurl at run time, looks up every function the transfers call, and runs the library's
 * global initialisation. Curl() keeps the filled table in a function-local static, so later calls
 * reuse it. A missing library or symbol, or a failed initialisation, surfaces as ETransportError.
 */
#include "service/curl_library.h"

#include <QLibrary>
#include <QString>

#include "service/transport_error.h"

namespace tallimo {
namespace {

// The major version is the library's binary interface, the same one the program was built with.
constexpr int kCurlInterface = 4;

template <typename Function>
void Resolve(QLibrary& library, Function& function, const char* name) {
  // A symbol the loaded library lacks resolves to null; throwing here means no entry of a returned
  // table is ever null.
  function = reinterpret_cast<Function>(library.resolve(name));
  if (!function) {
    throw ETransportError(
        QStringLiteral("libcurl has no %1: %2").arg(QString::fromLatin1(name), library.errorString()));
  }
}

TCurlLibrary Open() {
  // Static so that the library stays loaded after Open returns and the resolved pointers stay
  // valid; the version argument makes QLibrary look for the file of that major version.
  static QLibrary library(QStringLiteral("curl"), kCurlInterface);
  if (!library.load()) {
    throw ETransportError(QStringLiteral("libcurl could not be loaded: ") + library.errorString());
  }
  TCurlLibrary curl;
  Resolve(library, curl.VersionInfo, "curl_version_info");
  Resolve(library, curl.EasyInit, "curl_easy_init");
  Resolve(library, curl.EasySetopt, "curl_easy_setopt");
  Resolve(library, curl.EasyCleanup, "curl_easy_cleanup");
  Resolve(library, curl.EasyStrerror, "curl_easy_strerror");
  Resolve(library, curl.SlistAppend, "curl_slist_append");
  Resolve(library, curl.SlistFreeAll, "curl_slist_free_all");
  Resolve(library, curl.MultiInit, "curl_multi_init");
  Resolve(library, curl.MultiAddHandle, "curl_multi_add_handle");
  Resolve(library, curl.MultiRemoveHandle, "curl_multi_remove_handle");
  Resolve(library, curl.MultiPerform, "curl_multi_perform");
  Resolve(library, curl.MultiInfoRead, "curl_multi_info_read");
  Resolve(library, curl.MultiPoll, "curl_multi_poll");
  decltype(&::curl_global_init) globalInit = nullptr;
  Resolve(library, globalInit, "curl_global_init");
  // Global initialisation runs only after every lookup has succeeded, so a missing symbol leaves
  // the library uninitialised.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    throw ETransportError(QStringLiteral("libcurl could not be initialised"));
  return curl;
}

}  // namespace

const TCurlLibrary& Curl() {
  // Initialised once; a failed attempt throws and the next call tries again.
  static const TCurlLibrary curl = Open();
  return curl;
}

}  // namespace tallimo
