// A redis-server of the test's own on a free loopback port, ended with the test however the test ends
// (it dies with its parent); where none can start, the reason, for the test to skip with.
#pragma once

#include <fcntl.h>
#include <hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace lobby_test {

class RedisServer {
 public:
  // Starts it on port (0: a free one), waiting at most 5 s for it to answer; false with the reason.
  // A password makes it ask for one.
  bool Start(std::uint16_t port, std::string& why, const std::string& password = {}) {
    const std::string program = Program();
    if (program.empty()) {
      why = "no redis-server on PATH (Debian's redis-server; tools/install-deps.sh installs it)";
      return false;
    }
    port_ = port ? port : FreePort();
    if (port_ == 0) {
      why = "no free loopback port";
      return false;
    }
    if (!Spawn(program, password, why)) return false;
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (Answers()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    why = "redis-server did not answer on port " + std::to_string(port_) + " within 5 s";
    Stop();
    return false;
  }
  ~RedisServer() { Stop(); }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  std::uint16_t Port() const { return port_; }
  // One command's reply as text (an integer's digits), sent on a connection of its own; empty when none.
  std::string Ask(const char* command) const {
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeval{0, 200000});
    std::string text;
    if (context && !context->err) {
      redisSetTimeout(context, timeval{0, 200000});
      if (auto* reply = static_cast<redisReply*>(redisCommand(context, command))) {
        text = reply->type == REDIS_REPLY_INTEGER ? std::to_string(reply->integer)
                                                  : std::string(reply->str ? reply->str : "", reply->len);
        freeReplyObject(reply);
      }
    }
    if (context) redisFree(context);
    return text;
  }

  // A loopback TCP port nobody listens on just now.
  static std::uint16_t FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    return bound ? ntohs(address.sin_port) : 0;
  }

 private:
  bool Spawn(const std::string& program, const std::string& password, std::string& why) {
    std::vector<std::string> words{program, "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "",
                                   "--appendonly", "no", "--loglevel", "warning"};
    if (!password.empty()) words.insert(words.end(), {"--requirepass", password});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      why = "fork failed";
      return false;
    }
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    return true;
  }
  static std::string Program() {
    if (const char* given = std::getenv("GB_REDIS_SERVER")) return access(given, X_OK) == 0 ? given : "";
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / "redis-server";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
  }
  // A PONG, or the refusal of a server that wants its password first.
  bool Answers() const {
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeval{0, 200000});
    bool pong = false;
    if (context && !context->err) {
      redisSetTimeout(context, timeval{0, 200000});
      if (auto* reply = static_cast<redisReply*>(redisCommand(context, "PING"))) {
        pong = reply->type == REDIS_REPLY_STATUS || reply->type == REDIS_REPLY_ERROR;
        freeReplyObject(reply);
      }
    }
    if (context) redisFree(context);
    return pong;
  }

  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace lobby_test
