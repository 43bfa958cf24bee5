// The lines under the animation and the editor, whole, in each state where they differ: the
// keys that apply (nothing going back at the start, nothing going forward on the final frame,
// resume while paused), the figures each search's status line names, the window, and the
// editor's start and target.
#include <gtest/gtest.h>

#include <string>

#include "view/status_lines.h"

namespace {

AnimationStatus animation(uint64_t made, uint64_t total, bool paused, bool ended) {
  return {made, total, 7, 9, 4, 25, paused, ended, true, 1, 1, 1, 1};
}

TEST(StatusLines, AnimationKeysWhereTheyApply) {
  struct Case {
    const char* name;
    AnimationStatus status;
    std::string keys;
  };
  const Case cases[] = {
      {"running at the start", animation(0, 40, false, false),
       "空格 暂停  → 单步  End 结尾  PgDn 快进  +/- 快慢  q 结束"},
      {"paused at the start", animation(0, 40, true, false),
       "空格 继续  → 单步  End 结尾  PgDn 快进  +/- 快慢  q 结束"},
      {"running in the middle", animation(12, 40, false, false),
       "空格 暂停  ←→ 单步  Home/End 首尾  PgUp/PgDn 快退/快进  +/- 快慢  q 结束"},
      {"paused in the middle", animation(12, 40, true, false),
       "空格 继续  ←→ 单步  Home/End 首尾  PgUp/PgDn 快退/快进  +/- 快慢  q 结束"},
      {"the final frame", animation(40, 40, true, true),
       "搜索结束  ← 后退  Home 开头  PgUp 快退  其他键 离开"},
      {"the final frame of no move", animation(0, 0, true, true), "搜索结束  其他键 离开"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(animation_keys_line(c.status, Text::kAnimationEnded, Charset::kUtf8), c.keys) << c.name;
  }
}

TEST(StatusLines, AnimationStatusNamesItsFigures) {
  AnimationStatus status = animation(12, 40, true, false);
  EXPECT_EQ(animation_status_line(status, SearchKind::kDepthFirst, Charset::kUtf8),
            "第 12/40 步  路径 7 格  走过 9 格  每秒 25 步  已暂停");
  EXPECT_EQ(animation_status_line(status, SearchKind::kBreadthFirst, Charset::kUtf8),
            "第 12/40 步  到达 9 格  展开 4 格  每秒 25 步  已暂停");
  status = {12, 40, 7, 9, 4, 1000000, false, false, false, 101, 128, 3, 80};
  EXPECT_EQ(animation_status_line(status, SearchKind::kDepthFirst, Charset::kUtf8),
            "行 101-128，列 3-80  第 12/40 步  路径 7 格  走过 9 格  每秒 1000000 步  运行中");
  status.ended = true;
  EXPECT_EQ(animation_status_line(status, SearchKind::kBreadthFirst, Charset::kUtf8),
            "行 101-128，列 3-80  第 12/40 步  到达 9 格  展开 4 格  每秒 1000000 步  已结束");
  // A walker as depth first; dead-end filling its fills first.
  EXPECT_EQ(animation_status_line(status, SearchKind::kTremaux, Charset::kUtf8),
            "行 101-128，列 3-80  第 12/40 步  路径 7 格  走过 9 格  每秒 1000000 步  已结束");
  EXPECT_EQ(animation_status_line(status, SearchKind::kDeadEndFilling, Charset::kUtf8),
            "行 101-128，列 3-80  第 12/40 步  填掉 4 格  路径 7 格  走过 9 格  每秒 1000000 步  "
            "已结束");
}

TEST(StatusLines, EditorNamesTheEndsWhereTheyAreNotTheCorners) {
  EditorStatus status = {};
  status.row = 2;
  status.column = 3;
  status.rows = 9;
  status.columns = 15;
  status.whole = true;
  status.ends = {{1, 1}, {9, 15}};
  EXPECT_EQ(editor_status_line(status, Charset::kUtf8), "第 2 行第 3 列  共 9 行 15 列  ");
  status.modified = true;
  status.ends = {{4, 5}, {9, 15}};
  status.ends_moved = true;
  EXPECT_EQ(editor_status_line(status, Charset::kUtf8),
            "第 2 行第 3 列  共 9 行 15 列  起点 4,5  终点 9,15  已修改");
  status.message = EditorStatus::Message::kWritten;
  EXPECT_EQ(editor_message_line(status, Charset::kUtf8), "已写入");
  status.ends_lost = true;
  EXPECT_EQ(editor_message_line(status, Charset::kUtf8),
            "已写入；文件里没有起点和终点，再次打开时用：--start 4,5 --target 9,15");
  // A search's answer: the path's cells, or a wall follower's steps before it walked a loop.
  status.path_cells = 16;
  status.message = EditorStatus::Message::kFound;
  EXPECT_EQ(editor_message_line(status, Charset::kUtf8), "路径 16 格（按任意键继续）");
  status.message = EditorStatus::Message::kLooped;
  EXPECT_EQ(editor_message_line(status, Charset::kUtf8),
            "沿墙走了 16 步，回到走过的地方，没有找到终点（按任意键继续）");
}

}  // namespace
