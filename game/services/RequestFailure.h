#pragma once

#include <string>

namespace glimmer {

// Why a web request failed, for a diagnostic line. The transfer's own
// message is left out, since it names the host and hosts are deployment
// settings, which stay out of logs; our own reasons name none.
inline std::string requestFailure(int status, const std::string& error) {
  if (error.empty() || error.rfind("HTTP status", 0) == 0)
    return "HTTP status " + std::to_string(status);
  for (const char* own : {"picture of", "not a picture", "answer larger", "offline"})
    if (error.rfind(own, 0) == 0) return error;
  return status ? "HTTP status " + std::to_string(status) + ", transfer failed" : "transfer failed";
}

// A run that sends no requests at all (the scripted network) has nothing to report.
inline bool worthReporting(const std::string& error) {
  return error.rfind("offline", 0) != 0;
}

}  // namespace glimmer
