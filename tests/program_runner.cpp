#include "program_runner.h"

#include <fcntl.h>
#include <iconv.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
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

// The file that execvp would run for `name`: a name with a slash as it is, else the first
// executable file of that name in PATH's folders; found before the fork, since the child of a
// process with threads may call only what is safe in a signal handler.
std::string executable_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

// Starts `argv` with `envp` in a session of its own, its standard streams the descriptors in
// `streams` (kClosed: closed), and ended by SIGKILL should this thread end first: a test that
// is killed (ctest's time limit) takes the program it runs with it. Returns the process id, or
// throws with the reason it could not start.
pid_t start_program(const std::string& file, char* const* argv, char* const* envp,
                    const int (&streams)[3]) {
  int report[2];  // the child's errno should exec fail; closed by a successful exec
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (pid == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    setsid();
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd] == Streams::kClosed) {
        close(fd);
      } else if (streams[fd] == fd) {
        fcntl(fd, F_SETFD, 0);
      } else if (dup2(streams[fd], fd) < 0) {
        _exit(127);
      }
    }
    execve(file.c_str(), argv, envp);
    const int error = errno;
    if (write(report[1], &error, sizeof error) < 0) _exit(127);
    _exit(127);
  }
  close(report[1]);
  int error = 0;
  const ssize_t count = read(report[0], &error, sizeof error);
  close(report[0]);
  if (count == static_cast<ssize_t>(sizeof error)) {
    waitpid(pid, nullptr, 0);
    throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
  }
  return pid;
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

namespace {

ProgramRun run_once(const std::vector<std::string>& command, const std::string& input,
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
  const int descriptors[3] = {
      stdin_fd, streams.output == Streams::kClosed ? Streams::kClosed
                : streams.output >= 0              ? streams.output
                                                   : out[1],
      streams.errors == Streams::kClosed ? Streams::kClosed
      : streams.errors >= 0              ? streams.errors
                                         : stderr_fd};
  pid_t pid = -1;
  std::string failure;
  try {
    pid = start_program(executable_path(command[0]), argv.data(), envp.data(), descriptors);
  } catch (const std::runtime_error& error) {
    failure = error.what();
  }
  if (streams.input < 0) close(stdin_fd);
  close(out[1]);
  if (!failure.empty()) {
    close(out[0]);
    close(stderr_fd);
    throw std::runtime_error(failure);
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

// What Wine writes to standard output, with status 1, when it cannot start a program at all:
// its loader refused the file (one being rewritten, say) or the process could not be made.
constexpr char kWineDidNotStart[] = "Application could not be started";
// What glibc's dynamic loader writes when its own check fails, as seen from Wine's process once
// under load.
constexpr char kWineLoaderFailed[] = "Inconsistency detected by ld.so";

}  // namespace

ProgramRun run_program(const std::vector<std::string>& command, const std::string& input,
                       const std::vector<std::string>& environment, const Streams& streams,
                       const std::function<void(pid_t)>& started) {
  ProgramRun run = run_once(command, input, environment, streams, started);
  if (command[0] != "wine") return run;
  // The program never ran, or Wine lost it: the run says nothing about the program. Wine says
  // the first in words; the second, seen only with other tests beside it, ends with status 1
  // and no byte on either stream, which this program never does (every failure of its own has
  // its line on standard error). Once more, with a note in the log; a second such failure
  // stands.
  const bool not_started = run.exit_status == 1 && streams.input < 0 &&
                           run.output.rfind(kWineDidNotStart, 0) == 0;
  const bool silent = run.exit_status == 1 && streams.input < 0 && run.output.empty() &&
                      run.errors.empty() && streams.output < 0 && streams.errors < 0;
  // Wine's own loader, a Linux program, failing its check as Wine's process ends (status 127,
  // glibc's words on standard error after the program's own): no Windows program writes them.
  const bool loader_failed = run.exit_status == 127 && streams.input < 0 &&
                             run.errors.find(kWineLoaderFailed) != std::string::npos;
  if (not_started || silent || loader_failed) {
    std::fprintf(stderr, "note: Wine %s %s; run again\n",
                 not_started     ? "did not start"
                 : loader_failed ? "failed in its loader as it ended:"
                                 : "ended with status 1 and no output:",
                 command[1].c_str());
    run = run_once(command, input, environment, streams, started);
  }
  // The Windows imaging classes not registered: the prefix's setup was cut short, which says
  // nothing about the program either; the line says so, and the test fails on its own check.
  if (run.errors.find("80040154") != std::string::npos) {
    std::fprintf(stderr, "the Wine prefix %s is incomplete: the imaging classes are not registered\n",
                 std::getenv("WINEPREFIX") ? std::getenv("WINEPREFIX") : "~/.wine");
  }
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

ProgramRun run_in_utf8(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  return run_program(arguments, "", {"LC_ALL=C.UTF-8"});
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool read_program_arguments(int argc, char** argv, std::string* program,
                            std::string* windows_program) {
  testing::InitGoogleTest(&argc, argv);
  *program = argument_value(argc, argv, "--program");
  if (windows_program != nullptr) {
    *windows_program = argument_value(argc, argv, "--windows-program");
  }
  if (!program->empty()) return true;
  std::fprintf(stderr, "usage: %s --program=PATH%s\n", argv[0],
               windows_program != nullptr ? " [--windows-program=PATH]" : "");
  return false;
}

std::string from_gbk(const std::string& gbk) {
  std::string utf8(gbk.size() * 2 + 4, '\0');
  iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "?";
  char* in = const_cast<char*>(gbk.data());
  char* out = utf8.data();
  size_t in_left = gbk.size(), out_left = utf8.size();
  const size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (converted == static_cast<size_t>(-1)) return "?";
  utf8.resize(utf8.size() - out_left);
  utf8.erase(std::remove(utf8.begin(), utf8.end(), '\r'), utf8.end());
  return utf8;
}
