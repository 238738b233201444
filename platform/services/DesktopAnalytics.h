#pragma once

#include <filesystem>

#include "platform/services/Analytics.h"

namespace glimmer {

// Analytics as JSON lines appended to analytics.jsonl in the data directory,
// one object per call with its UTC time. The key is not written: it is a
// credential of the deployment, and the file only needs to show that one was given.
class DesktopAnalytics : public Analytics {
 public:
  explicit DesktopAnalytics(const std::filesystem::path& dataDir)
      : file_(dataDir / "analytics.jsonl") {}

  void startSession(const std::string& key) override;
  void endSession() override;
  void setEventLogging(bool on) override;
  void logEvent(const std::string& name, const EventParams& params = {}) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  template <class J>
  void append(J&& line);
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace glimmer
