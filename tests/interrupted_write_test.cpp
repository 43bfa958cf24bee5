// An interrupt, a kill or a hang-up while a picture is written over a file in place: whatever
// the moment, the file is entirely the old one or entirely the new, or the run says in one line
// that it is damaged; the program ends with the signal's status, or 0 when it finished first;
// nothing is left beside the file.
//
//   interrupted_write_test --program=PATH
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "program_runner.h"

namespace {

std::string program_path;

// A picture of a few megabytes, made in a few hundredths of a second: most of the run comes
// before the write, the write itself in one call.
const std::vector<std::string> kPictureArguments = {"--generate", "1000x1000", "--seed", "7",
                                                    "--picture"};

// Longer than the picture and unlike it at every byte it covers, so that new bytes over part of
// it, or its tail left after them, are seen.
std::string old_bytes(size_t longer_than) {
  std::string bytes;
  while (bytes.size() <= longer_than + 100000) bytes += "the old file, not a picture\n";
  return bytes;
}

// What a file's content and metadata look like now, to see the program start writing it.
struct Stamp {
  off_t size = -1;
  timespec modified = {}, changed = {};
  bool operator==(const Stamp& other) const {
    return size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
  }
};

Stamp stamp_of(const std::string& path) {
  struct stat status;
  Stamp stamp;
  if (stat(path.c_str(), &status) != 0) return stamp;
  stamp.size = status.st_size;
  stamp.modified = status.st_mtim;
  stamp.changed = status.st_ctim;
  return stamp;
}

bool command_runs(const std::vector<std::string>& command) {
  return run_program(command, "", {}).exit_status == 0;
}

// Whether this process may run the program as nobody, which lets a test give it a folder that
// refuses it a new file.
bool can_be_nobody() {
  return geteuid() == 0 &&
         command_runs({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "true"});
}

// The only child of the process `parent` (strace's child, the program it traces), or -1.
pid_t only_child(pid_t parent) {
  const std::string list = read_file("/proc/" + std::to_string(parent) + "/task/" +
                                     std::to_string(parent) + "/children");
  return list.empty() ? -1 : static_cast<pid_t>(std::atoi(list.c_str()));
}

// Sends `signal` to the process `pid` through a process descriptor, which never reaches another
// process that was given the number of one that has ended.
void send_signal(pid_t pid, int signal) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return;  // ended already
  syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0);
  close(fd);
}

// Where the picture goes, and who runs the program.
struct Target {
  const char* name;
  bool as_nobody;  // run as nobody (needs root), in a folder that takes no new file from nobody
  bool in_place;   // written in place, not replaced by a new file (which strace does not slow)
  // Makes the old file (and any other name of it) in the folder; returns the other names.
  std::function<std::vector<std::string>(const Folder&, const std::string& old)> setup;
};

// When the signal is sent: a while after the start; as soon as the file's size or times
// change (the space for the new bytes is reserved, just before they are written); as soon as
// its first bytes are no longer the old ones (they are being written); or, where the file is
// replaced, as soon as the new file appears beside it.
enum class Trigger { kDelay, kTimes, kBytes, kNewFile };

struct Moment {
  const char* name;
  int signal;
  Trigger trigger;
  int delay_ms;  // after the start, for kDelay
  bool slowed;   // under strace, which holds the program for a while after each write to the
                 // file: the new bytes lie over the old ones, not yet cut to their length
};

// The first bytes of the file at `path`, as many as `size` at most.
std::string head_of(const std::string& path, size_t size) {
  std::ifstream stream(path, std::ios::binary);
  std::string bytes(size, '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(stream.gcount()));
  return bytes;
}

// The slowed write: strace holds the program 0.3 s after each write to `file`, long enough for
// a signal to come while the new bytes lie over the old ones; then `command`.
std::vector<std::string> slowed(const std::string& file, const std::vector<std::string>& command) {
  std::vector<std::string> traced = {"strace",      "-o", "/dev/null",
                                     "-P",          file, "-e",
                                     "trace=write", "-e", "inject=write:delay_exit=300000"};
  traced.insert(traced.end(), command.begin(), command.end());
  return traced;
}

// Whether the folder of `file` holds the program's new file, which is renamed over `file`.
bool has_new_file(const std::string& file) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(file).parent_path(), error)) {
    if (entry.path().filename().string().rfind(".maze-picture-", 0) == 0) return true;
  }
  return false;
}

// Runs `command`, which writes `file`, and sends it the signal of `moment` at that moment, from
// a thread of its own that stops waiting when the run ends. Under strace (moment.slowed) the
// signal goes to the program, strace's child.
ProgramRun run_with_signal(const std::vector<std::string>& command, const Moment& moment,
                           const std::string& file) {
  const Stamp before = stamp_of(file);
  const std::string old_head = head_of(file, 64);
  std::mutex mutex;
  std::condition_variable ended_cv;
  bool ended = false;
  std::thread sender;
  const auto started = [&](pid_t pid) {
    sender = std::thread([&, pid] {
      std::unique_lock<std::mutex> lock(mutex);
      const auto changed = [&] {
        switch (moment.trigger) {
          case Trigger::kTimes:
            return !(stamp_of(file) == before);
          case Trigger::kNewFile:
            return has_new_file(file);
          default:
            return head_of(file, old_head.size()) != old_head;
        }
      };
      if (moment.trigger == Trigger::kDelay) {
        ended_cv.wait_for(lock, std::chrono::milliseconds(moment.delay_ms), [&] { return ended; });
      } else {
        // Looked at every tenth of a millisecond until the file changes or the run ends.
        while (!ended && !changed()) ended_cv.wait_for(lock, std::chrono::microseconds(100));
      }
      if (ended) return;
      send_signal(moment.slowed ? only_child(pid) : pid, moment.signal);
    });
  };
  const ProgramRun run = run_program(command, "", {"LC_ALL=C.UTF-8"}, {}, started);
  {
    std::lock_guard<std::mutex> lock(mutex);
    ended = true;
  }
  ended_cv.notify_all();
  if (sender.joinable()) sender.join();
  return run;
}

bool strace_traces() { return command_runs({"strace", "-o", "/dev/null", "true"}); }

// The line that says the picture at `file` was left incomplete by a write that failed half way.
const std::string kDamaged = "（写到一半失败，文件现在不完整）\n";
std::string damage_line(const std::string& file, const std::string& reason) {
  return "maze: 无法写入图片：" + file + ": " + reason + kDamaged;
}

TEST(InterruptedWrite, WholeOldOrWholeNewAtEveryMoment) {
  const bool privileged = can_be_nobody();
  const bool traced = strace_traces();
  if (!traced) std::printf("skipped the slowed writes: strace is missing or may not trace\n");

  Folder fresh;
  std::vector<std::string> make = {program_path};
  make.insert(make.end(), kPictureArguments.begin(), kPictureArguments.end());
  make.push_back(fresh / "new.svg");
  ASSERT_EQ(run_program(make, "", {"LC_ALL=C.UTF-8"}).exit_status, 0);
  const std::string picture = read_file(fresh / "new.svg");
  ASSERT_GT(picture.size(), 1000000u);
  const std::string old = old_bytes(picture.size());

  const Target targets[] = {
      {"a file with one name, replaced", false, false,
       [](const Folder& f, const std::string& bytes) {
         write_file(f / "sheet.svg", bytes);
         return std::vector<std::string>{};
       }},
      {"a file with a second name", false, true,
       [](const Folder& f, const std::string& bytes) {
         write_file(f / "sheet.svg", bytes);
         std::filesystem::create_hard_link(f / "sheet.svg", f / "second.svg");
         return std::vector<std::string>{"second.svg"};
       }},
      {"nobody's file in a folder that is not nobody's", true, true,
       [](const Folder& f, const std::string& bytes) {
         write_file(f / "sheet.svg", bytes);
         EXPECT_EQ(chown((f / "sheet.svg").c_str(), 65534, 65534), 0);
         return std::vector<std::string>{};
       }},
  };
  const Moment moments[] = {
      {"at the start", SIGINT, Trigger::kDelay, 0, false},
      {"3 ms in", SIGTERM, Trigger::kDelay, 3, false},
      {"10 ms in", SIGHUP, Trigger::kDelay, 10, false},
      {"20 ms in", SIGINT, Trigger::kDelay, 20, false},
      {"35 ms in", SIGTERM, Trigger::kDelay, 35, false},
      {"as the space is reserved", SIGHUP, Trigger::kTimes, 0, false},
      {"as the bytes change", SIGINT, Trigger::kBytes, 0, false},
      {"as the bytes change", SIGTERM, Trigger::kBytes, 0, false},
      {"as the new file appears", SIGTERM, Trigger::kNewFile, 0, false},
      {"as the new file appears", SIGHUP, Trigger::kNewFile, 0, false},
      {"as the bytes change, the write slowed", SIGINT, Trigger::kBytes, 0, true},
      {"as the bytes change, the write slowed", SIGTERM, Trigger::kBytes, 0, true},
      {"as the bytes change, the write slowed", SIGHUP, Trigger::kBytes, 0, true},
  };
  int ended_old = 0, ended_new = 0, finished = 0, damaged = 0;
  for (const Target& target : targets) {
    if (target.as_nobody && !privileged) {
      std::printf("skipped '%s': needs root and setpriv\n", target.name);
      continue;
    }
    for (const Moment& moment : moments) {
      if (moment.slowed && (!traced || !target.in_place)) continue;
      if (moment.trigger == Trigger::kNewFile && target.in_place) continue;
      const std::string name =
          std::string(target.name) + ", " + strsignal(moment.signal) + " " + moment.name;
      Folder folder;
      chmod(folder.path().c_str(), 0755);
      const std::string file = folder / "sheet.svg";
      const std::vector<std::string> others = target.setup(folder, old);
      const std::vector<std::string> entries = folder.entries();
      std::vector<std::string> command;
      if (target.as_nobody) {
        command.insert(command.end(),
                       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
      }
      command.push_back(program_path);
      command.insert(command.end(), kPictureArguments.begin(), kPictureArguments.end());
      command.push_back(file);
      if (moment.slowed) command = slowed(file, command);

      const ProgramRun run = run_with_signal(command, moment, file);

      const std::string now = read_file(file);
      const bool whole_old = now == old, whole_new = now == picture;
      // The damage said in one line, naming the file.
      const std::string named = "maze: 无法写入图片：" + file + ": ";
      const bool said =
          run.errors.rfind(named, 0) == 0 && run.errors.size() >= kDamaged.size() &&
          run.errors.compare(run.errors.size() - kDamaged.size(), kDamaged.size(), kDamaged) == 0 &&
          std::count(run.errors.begin(), run.errors.end(), '\n') == 1;
      EXPECT_TRUE(whole_old || whole_new || said)
          << name << ": " << now.size() << " bytes, neither the old " << old.size()
          << " nor the new " << picture.size() << ", and nothing said: " << run.errors;
      if (run.signal != 0) {
        EXPECT_EQ(run.signal, moment.signal) << name;
      } else {
        EXPECT_TRUE(run.exit_status == 0 || (said && run.exit_status == 1))
            << name << ": status " << run.exit_status << ": " << run.errors;
        EXPECT_TRUE(whole_new || said) << name << ": finished, but the file is not the picture";
      }
      for (const std::string& other : others) {
        EXPECT_TRUE(read_file(folder / other) == now) << name << ": " << other << " differs";
      }
      EXPECT_EQ(folder.entries(), entries) << name << ": a file left behind or gone";
      ended_old += run.signal != 0 && whole_old;
      ended_new += run.signal != 0 && whole_new;
      finished += run.signal == 0 && whole_new;
      damaged += said;
    }
  }
  std::printf(
      "ended by the signal with the old file %d, with the new %d; finished first %d; "
      "damage said %d\n",
      ended_old, ended_new, finished, damaged);
}

// A write in place that fails half way (at a file size limit) while a signal waits: the line
// that says the file is damaged comes first, then the signal ends the program.
TEST(InterruptedWrite, DamageSaidBeforeTheSignalActs) {
  if (!strace_traces()) GTEST_SKIP() << "strace is missing or may not trace";
  Folder folder;
  const std::string file = folder / "sheet.svg";
  write_file(file, old_bytes(2000000));
  std::filesystem::create_hard_link(file, folder / "second.svg");
  // Beyond the limit a write fails with EFBIG once SIGXFSZ, which would end the program, is
  // ignored; an ignored signal stays ignored in the program.
  std::vector<std::string> command = {"sh", "-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" \"$@\"",
                                      program_path};
  command.insert(command.end(), kPictureArguments.begin(), kPictureArguments.end());
  command.push_back(file);
  const Moment moment = {"as the bytes change", SIGTERM, Trigger::kBytes, 0, true};
  const ProgramRun run = run_with_signal(slowed(file, command), moment, file);
  EXPECT_EQ(run.signal, SIGTERM) << "status " << run.exit_status;
  EXPECT_EQ(run.errors, damage_line(file, "File too large"));
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"second.svg", "sheet.svg"}));
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path)) return 2;
  // The program gets the signals at their default actions, as from a shell in the foreground,
  // even where this test was started with them ignored (a background job ignores SIGINT).
  for (int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, SIG_DFL);
  return RUN_ALL_TESTS();
}
