/*
 * Starts a Python server as a child process, learns its port from the first line it prints, and
 * stops it when the object goes. A failed start leaves the port at 0, which callers must check
 * through running() before they build addresses. The polling helper below then drives an
 * HttpClient until a test's condition holds.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/net/HttpClient.h"

extern char** environ;

namespace glimmer {

// The loopback HTTP server of these tests (http_test_server.py), run as a
// child process for the life of this object.
class TestHttpServer {
 public:
  TestHttpServer() {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    // The child must not keep the parent's end of its own input, or it could never see that input
    // end.
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::string script = GLIMMER_TEST_SERVER_SCRIPT;
    char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
    // A failed spawn leaves the id unspecified, so it is set back to -1 and the destructor signals
    // nobody.
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    // Without closing this copy, the read below would wait forever if the child died before
    // printing. With it, the read ends and the port becomes 0.
    close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~TestHttpServer() {
    // Input closes first, then the child is signalled and waited for, so no zombie remains.
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

// Polls the client until `done` holds or the real time runs out.
inline bool pumpUntil(HttpClient& http, const std::function<bool()>& done, int timeoutMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tested before the deadline, so an answer delivered by the last poll still
  // counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    http.poll(20);
  }
  return true;
}

}  // namespace glimmer
