#include "program_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

bool is_locale_variable(const char* entry) {
  return std::strncmp(entry, "LC_", 3) == 0 || std::strncmp(entry, "LANG=", 5) == 0 ||
         std::strncmp(entry, "LANGUAGE=", 9) == 0;
}

// An unnamed file that holds `bytes`, read from its start. The input goes through one, as with
// `maze < file`, so a large maze is not limited by a pipe's buffer.
int file_holding(const std::string& bytes) {
  char name[] = "/tmp/maze-input-XXXXXX";
  const int fd = mkostemp(name, O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("mkostemp failed");
  unlink(name);
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    throw std::runtime_error("cannot write the input file");
  }
  return fd;
}

std::string read_whole(int fd) {
  std::string bytes;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  ssize_t count;
  while (bytes.size() <= kMaxOutputBytes && (count = read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, count);
  }
  return bytes;
}

}  // namespace

std::string read_file(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

ProgramRun run_program(const std::vector<std::string>& command, const std::string& input,
                       const std::vector<std::string>& environment, const Streams& streams,
                       const std::function<void(pid_t)>& started) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!is_locale_variable(*entry)) entries.emplace_back(*entry);
  }
  entries.insert(entries.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const int stdin_fd = streams.input >= 0 ? streams.input : file_holding(input);
  const int stderr_fd = file_holding("");
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
  if (streams.output == Streams::kClosed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_adddup2(&actions, streams.output >= 0 ? streams.output : out[1], 1);
  }
  if (streams.errors == Streams::kClosed) {
    posix_spawn_file_actions_addclose(&actions, 2);
  } else {
    posix_spawn_file_actions_adddup2(&actions, streams.errors >= 0 ? streams.errors : stderr_fd, 2);
  }
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (streams.input < 0) close(stdin_fd);
  close(out[1]);
  if (error != 0) {
    close(out[0]);
    close(stderr_fd);
    throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(error));
  }
  if (started) started(pid);

  // Read until the program has exited and its output is drained, not until the pipe is
  // closed: a launcher such as Wine may start helper processes that inherit the pipe and
  // outlive the program. The exit is seen at once through a process descriptor where the
  // kernel has them (Linux 5.3 on), else within a hundredth of a second.
  ProgramRun run{{}, {}, -1, 0};
  char buffer[65536];
  bool exited = false;
  int status = 0;
  const int exit_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxRunSeconds);
  auto kill_runaway = [&](const char* what) {
    std::string line;
    for (const std::string& word : command) line += word + " ";
    ADD_FAILURE() << line << ": " << what << "; killed";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    exited = true;
  };
  for (;;) {
    pollfd events[2] = {{out[0], POLLIN, 0}, {exit_fd, POLLIN, 0}};
    const int wait_ms = exited ? 0 : exit_fd >= 0 ? 100 : 10;
    if (poll(events, exit_fd >= 0 && !exited ? 2 : 1, wait_ms) > 0 && events[0].revents != 0) {
      const ssize_t count = read(out[0], buffer, sizeof buffer);
      if (count > 0) {
        run.output.append(buffer, static_cast<size_t>(count));
        if (!exited && run.output.size() > kMaxOutputBytes) {
          kill_runaway("the output ran away (more than kMaxOutputBytes)");
          break;
        }
        continue;
      }
      if (count == 0) break;
    }
    if (exited) break;
    exited = waitpid(pid, &status, WNOHANG) == pid;
    if (!exited && std::chrono::steady_clock::now() > deadline) {
      kill_runaway("the run took longer than kMaxRunSeconds");
      break;
    }
  }
  if (exit_fd >= 0) close(exit_fd);
  close(out[0]);
  if (!exited) waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.errors = read_whole(stderr_fd);
  close(stderr_fd);
  return run;
}

std::string argument_value(int argc, char** argv, const std::string& name) {
  const std::string prefix = name + "=";
  std::string value;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind(prefix, 0) == 0) value = argument.substr(prefix.size());
  }
  return value;
}
