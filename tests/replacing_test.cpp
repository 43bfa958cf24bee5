// The Windows writer's decisions while it replaces a file, on a stand-in file system that gives
// the answers Windows can give (Wine gives few): every outcome ends with the file whole under
// its name, or both copies kept, and no stray name left.
#include "files/replacing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Three names and what each holds ("" for nothing), and ReplaceFileW's answers in turn, each
// with the state it leaves as the documentation describes it.
class StandIn final : public ReplaceCalls {
 public:
  enum class Answer {
    kDone,             // the new file under the name, the old one under the backup name
    kSharing,          // ERROR_SHARING_VIOLATION: nothing moved
    kAccessDenied,     // ERROR_ACCESS_DENIED: nothing moved
    kLocked,           // ERROR_LOCK_VIOLATION: nothing moved
    kMoveReplacement,  // 1176, with a backup name: both keep their names
    kMoveReplacement2, // 1177: the old file under the backup name, the new one where it was
  };
  explicit StandIn(std::vector<Answer> answers) : answers_(std::move(answers)) {
    files_[ReplaceName::kFile] = "old";
    files_[ReplaceName::kTemporary] = "new";
  }

  uint32_t Replace() override {
    calls_.push_back("replace");
    const Answer answer = replies_ < answers_.size() ? answers_[replies_++] : answers_.back();
    switch (answer) {
      case Answer::kDone:
        files_[ReplaceName::kBackup] = files_[ReplaceName::kFile];
        files_[ReplaceName::kFile] = files_[ReplaceName::kTemporary];
        files_.erase(ReplaceName::kTemporary);
        return 0;
      case Answer::kSharing:
        return 32;
      case Answer::kAccessDenied:
        return 5;
      case Answer::kLocked:
        return 33;
      case Answer::kMoveReplacement:
        return 1176;
      case Answer::kMoveReplacement2:
        files_[ReplaceName::kBackup] = files_[ReplaceName::kFile];
        files_.erase(ReplaceName::kFile);
        return 1177;
    }
    return 1;
  }
  uint32_t Move(ReplaceName from, ReplaceName to, bool over) override {
    calls_.push_back("move");
    if (refuse_moves_ || !files_.count(from) || (files_.count(to) && !over)) return 5;
    files_[to] = files_[from];
    files_.erase(from);
    return 0;
  }
  void Remove(ReplaceName name) override { files_.erase(name); }
  bool Exists(ReplaceName name) override { return files_.count(name) != 0; }
  void Wait(int milliseconds) override { waited_ += milliseconds; }

  std::map<ReplaceName, std::string> files_;
  std::vector<std::string> calls_;
  int waited_ = 0;
  bool refuse_moves_ = false;

 private:
  std::vector<Answer> answers_;
  size_t replies_ = 0;
};

TEST(Replacing, EveryOutcomeLeavesTheFileWhole) {
  using Answer = StandIn::Answer;
  using Files = std::map<ReplaceName, std::string>;
  const Files only_new = {{ReplaceName::kFile, "new"}};
  const Files only_old = {{ReplaceName::kFile, "old"}};
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    bool refuse_moves;
    Replacement expected;
    Files files;  // afterwards
    int waited;   // milliseconds
  };
  const Case cases[] = {
      {"done", {Answer::kDone}, false, {false, 0}, only_new, 0},
      // Another program's brief hold: tried again, a moment apart, and then done.
      {"sharing, then done", {Answer::kSharing, Answer::kSharing, Answer::kDone}, false,
       {false, 0}, only_new, 2 * kReplaceWaitMs},
      {"access denied, then done", {Answer::kAccessDenied, Answer::kDone}, false, {false, 0},
       only_new, kReplaceWaitMs},
      {"locked, then done", {Answer::kLocked, Answer::kLocked, Answer::kDone}, false,
       {false, 0}, only_new, 2 * kReplaceWaitMs},
      // A hold that lasts: within about a second, then written in place.
      {"sharing throughout", {Answer::kSharing}, false, {true, 0}, only_old,
       (kReplaceAttempts - 1) * kReplaceWaitMs},
      {"1176: names kept", {Answer::kMoveReplacement}, false, {true, 0}, only_old, 0},
      // The old file under the backup name: put back, then written in place.
      {"1177", {Answer::kMoveReplacement2}, false, {true, 0}, only_old, 0},
      // Nothing moves any more: both copies stay, and the failure is told.
      {"1177, no move", {Answer::kMoveReplacement2}, true, {false, 5},
       {{ReplaceName::kTemporary, "new"}, {ReplaceName::kBackup, "old"}}, 0},
  };
  for (const Case& c : cases) {
    StandIn calls(c.answers);
    calls.refuse_moves_ = c.refuse_moves;
    const Replacement replaced = replace_old_file(calls);
    EXPECT_EQ(replaced.instead_in_place, c.expected.instead_in_place) << c.name;
    EXPECT_EQ(replaced.error, c.expected.error) << c.name;
    EXPECT_EQ(calls.files_, c.files) << c.name;
    EXPECT_EQ(calls.waited_, c.waited) << c.name;
    EXPECT_LE(calls.waited_, 1000) << c.name;
  }
  // The old file put back, but the new one cannot take the name either way round: a move of the
  // backup refused once, the new file then moved in.
  class RefusesFirstMove final : public ReplaceCalls {
   public:
    StandIn inner{{StandIn::Answer::kMoveReplacement2}};
    uint32_t Replace() override { return inner.Replace(); }
    uint32_t Move(ReplaceName from, ReplaceName to, bool over) override {
      if (moves_++ == 0) return 5;
      return inner.Move(from, to, over);
    }
    void Remove(ReplaceName name) override { inner.Remove(name); }
    bool Exists(ReplaceName name) override { return inner.Exists(name); }
    void Wait(int milliseconds) override { inner.Wait(milliseconds); }

   private:
    int moves_ = 0;
  } refuses;
  const Replacement replaced = replace_old_file(refuses);
  EXPECT_FALSE(replaced.instead_in_place);
  EXPECT_EQ(replaced.error, 0u);
  EXPECT_EQ(refuses.inner.files_, only_new);
}

TEST(Replacing, FullDiskAndReservedSize) {
  for (const uint32_t error : {112u, 39u, 1295u, 1816u}) EXPECT_TRUE(is_full_disk(error)) << error;
  for (const uint32_t error : {0u, 5u, 32u, 1177u}) EXPECT_FALSE(is_full_disk(error)) << error;
  EXPECT_EQ(reserved_size(100, 5000), 5000u);  // never cut before the write
  EXPECT_EQ(reserved_size(5000, 100), 5000u);
}

}  // namespace
