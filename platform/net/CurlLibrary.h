#pragma once

#include <curl/curl.h>

#include <string>

namespace glimmer {

// The part of libcurl the HTTP client calls, opened on its first request
// rather than when the program starts: curl brings TLS, HTTP/2, LDAP and
// Kerberos libraries with it, whose loading would otherwise stand before the
// first frame, which needs none of them.
struct CurlLibrary {
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;

  // The library, opened and initialised once for the process; null, with
  // the reason in `error`, when it cannot be opened.
  static const CurlLibrary* get(std::string& error);
};

}  // namespace glimmer
