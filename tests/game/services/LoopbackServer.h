#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"

extern char** environ;

namespace glimmer::test {

// The maker's servers (services_server.py) as a child process on a free
// loopback port, for the life of this object.
class LoopbackServer {
 public:
  LoopbackServer() {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::string script = GLIMMER_SERVICES_SERVER;
    char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~LoopbackServer() {
    // Closing its stdin ends it; the signal makes sure.
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const { return port_ > 0; }
  // "127.0.0.1:PORT", as a host setting takes it.
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

  // Every request the game made, as the raw path and query that arrived.
  std::vector<std::string> log() {
    auto body = get("/log");
    auto doc = body ? parseJson(*body) : std::nullopt;
    if (!doc || !doc->is_array()) return {"<no log>"};
    return doc->get<std::vector<std::string>>();
  }
  // The requests whose path starts with `prefix`.
  std::vector<std::string> log(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& line : log())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
  // Forgets the log; set("probe", 503) and the like change how it answers.
  void clear() { get("/control?clear=1"); }
  void set(const std::string& key, int value) {
    get("/control?" + key + "=" + std::to_string(value));
  }

 private:
  std::optional<std::string> get(const std::string& path) {
    HttpClient http;
    std::optional<HttpResponse> got;
    http.getText(url(path), [&](const HttpResponse& r) { got = r; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!got && std::chrono::steady_clock::now() < end) http.poll(20);
    if (!got || !got->ok()) return std::nullopt;
    return got->body;
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace glimmer::test
