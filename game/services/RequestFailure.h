#pragma once

#include <string>

namespace glimmer {

// Why a web request failed, for a diagnostic line: the HTTP status, or the
// transfer's reason as the network library words it ("Couldn't resolve host
// name"), which names no host: hosts are deployment settings and stay out of logs.
inline std::string requestFailure(int status, const std::string& error) {
  if (error.empty() || error.rfind("HTTP status", 0) == 0)
    return "HTTP status " + std::to_string(status);
  return status ? "HTTP status " + std::to_string(status) + ", " + error : error;
}

// A run that sends no requests at all (the scripted network) has nothing to report.
inline bool worthReporting(const std::string& error) {
  return error.rfind("offline", 0) != 0;
}

}  // namespace glimmer
