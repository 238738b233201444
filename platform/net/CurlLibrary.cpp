/*
 * Loads libcurl at run time and fills one table of function pointers that the whole process
 * shares. The first call to get does the loading inside call_once; later calls, from whichever
 * thread, wait for it if need be and then read the same stored result, so a failed load is
 * reported again and not retried.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace glimmer {

namespace {

// The soname of the libcurl ABI the headers describe.
constexpr const char* kSoname = "libcurl.so.4";

// dlsym yields an untyped address; Fn, taken from the header's own declaration, gives it back its
// signature.
template <class Fn>
bool bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
  static CurlLibrary api;
  static std::string failure;
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    // RTLD_NOW resolves symbols here, so a broken dependency shows up as an error now and not at a
    // later call.
    void* lib = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      failure = std::string("cannot open ") + kSoname + ": " + (why ? why : "not found");
      return;
    }
    decltype(&curl_global_init) global_init = nullptr;
    ok = bind(lib, "curl_global_init", global_init) &&
         bind(lib, "curl_multi_init", api.multi_init) &&
         bind(lib, "curl_multi_cleanup", api.multi_cleanup) &&
         bind(lib, "curl_multi_add_handle", api.multi_add_handle) &&
         bind(lib, "curl_multi_remove_handle", api.multi_remove_handle) &&
         bind(lib, "curl_multi_perform", api.multi_perform) &&
         bind(lib, "curl_multi_poll", api.multi_poll) &&
         bind(lib, "curl_multi_info_read", api.multi_info_read) &&
         bind(lib, "curl_easy_init", api.easy_init) &&
         bind(lib, "curl_easy_cleanup", api.easy_cleanup) &&
         bind(lib, "curl_easy_setopt", api.easy_setopt) &&
         bind(lib, "curl_easy_getinfo", api.easy_getinfo) &&
         bind(lib, "curl_easy_strerror", api.easy_strerror);
    if (!ok) {
      failure = std::string(kSoname) + " lacks a function the client needs";
      return;
    }
    // Never closed: curl's global state lives as long as the process.
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      ok = false;
      failure = "cannot initialise libcurl";
    }
  });
  if (!ok) error = failure;
  return ok ? &api : nullptr;
}

}  // namespace glimmer
