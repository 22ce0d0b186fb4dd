#pragma once

#include <curl/curl.h>

namespace tallimo {

// libcurl, opened on the first transfer instead of when the program starts: with the TLS,
// Kerberos and LDAP libraries it brings along, loading it takes longer than building and showing
// the sign-in window. The functions the transfers use, by their libcurl names.
struct TCurlLibrary {
  decltype(&::curl_version_info) VersionInfo = nullptr;
  decltype(&::curl_easy_init) EasyInit = nullptr;
  decltype(&::curl_easy_setopt) EasySetopt = nullptr;
  decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&::curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&::curl_slist_append) SlistAppend = nullptr;
  decltype(&::curl_slist_free_all) SlistFreeAll = nullptr;
  decltype(&::curl_multi_init) MultiInit = nullptr;
  decltype(&::curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&::curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&::curl_multi_perform) MultiPerform = nullptr;
  decltype(&::curl_multi_info_read) MultiInfoRead = nullptr;
  decltype(&::curl_multi_poll) MultiPoll = nullptr;
};

// The library, opened and globally initialised on the first call; the same one for the rest of the
// run. Throws ETransportError when it cannot be opened or lacks a function.
const TCurlLibrary& Curl();

}  // namespace tallimo
