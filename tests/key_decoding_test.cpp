#include "terminal/key_decoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "terminal/console_keys.h"

namespace {

struct Case {
  const char* name;
  std::string bytes;
  Key key;
  size_t length;  // 0: cut off, the rest still to come
  // Compared in every case, so a report that is refused must leave both at 0. A report gives the
  // column first, these fields the row: "\x1b[<0;12;5M" is 10 bytes long with row 5 and column 12.
  int row = 0, column = 0;
};

// The character of a one-byte key, or none.
char character_of(const std::string& bytes) {
  // A byte above 0x7f fails one bound or the other, whether char is signed or not.
  return bytes.size() == 1 && bytes[0] >= ' ' && bytes[0] <= '~' ? bytes[0] : '\0';
}

TEST(KeyDecoding, BytesToEvents) {
  // In the X10 press with Alt the bytes after M are 40, 37 and 38; less 32 they give button 8,
  // column 5 and row 6. The highest byte, 0xff, reaches column 255 - 32 = 223. Alt and a letter
  // has length 1, so the letter stays in the buffer as a key of its own.
  const Case cases[] = {
      {"space", " ", Key::kSpace, 1},
      {"carriage return", "\r", Key::kEnter, 1},
      {"line feed", "\n", Key::kEnter, 1},
      {"n", "n", Key::kNext, 1},
      {"b", "b", Key::kBack, 1},
      {"q", "q", Key::kQuit, 1},
      {"plus", "+", Key::kFaster, 1},
      {"equals, plus unshifted", "=", Key::kFaster, 1},
      {"minus", "-", Key::kSlower, 1},
      {"a letter", "x", Key::kOther, 1},
      {"only the first of two keys", "nq", Key::kNext, 1},
      {"right", "\x1b[C", Key::kRight, 3},
      {"right, application mode", "\x1bOC", Key::kRight, 3},
      {"right with Ctrl", "\x1b[1;5C", Key::kRight, 6},
      {"left, then n", "\x1b[Dn", Key::kLeft, 3},
      {"left, application mode", "\x1bOD", Key::kLeft, 3},
      {"up", "\x1b[A", Key::kUp, 3},
      {"down, application mode", "\x1bOB", Key::kDown, 3},
      {"h, a letter with no key of its own", "h", Key::kOther, 1},
      {"a control character", "\x01", Key::kOther, 1},
      {"home, xterm", "\x1b[H", Key::kHome, 3},
      {"home, xterm application mode", "\x1bOH", Key::kHome, 3},
      {"home, linux console", "\x1b[1~", Key::kHome, 4},
      {"home, rxvt", "\x1b[7~", Key::kHome, 4},
      {"end, xterm", "\x1b[F", Key::kEnd, 3},
      {"end, linux console", "\x1b[4~", Key::kEnd, 4},
      {"end, rxvt", "\x1b[8~", Key::kEnd, 4},
      {"page up", "\x1b[5~", Key::kPageUp, 4},
      {"page down", "\x1b[6~", Key::kPageDown, 4},
      {"page down with Shift", "\x1b[6;2~", Key::kPageDown, 6},
      {"insert", "\x1b[2~", Key::kOther, 4},
      {"F10", "\x1b[21~", Key::kOther, 5},
      {"Alt and a letter: escape, then the letter", "\x1bx", Key::kOther, 1},
      {"left press", "\x1b[<0;12;5M", Key::kPress, 10, 5, 12},
      {"left press with Shift", "\x1b[<4;3;4M", Key::kPress, 9, 4, 3},
      {"left press with Alt", "\x1b[<8;3;4M", Key::kPress, 9, 4, 3},
      {"left release", "\x1b[<0;12;5m", Key::kRelease, 10, 5, 12},
      {"drag", "\x1b[<32;300;200M", Key::kDrag, 14, 200, 300},
      {"right button", "\x1b[<2;3;4M", Key::kOther, 9},
      {"wheel", "\x1b[<64;3;4M", Key::kOther, 10},
      {"mouse report without a row", "\x1b[<0;3M", Key::kOther, 7},
      {"mouse report cut by a letter, which ends a sequence", "\x1b[<0;x;4M", Key::kOther, 6},
      {"mouse report at column 0", "\x1b[<0;0;4M", Key::kOther, 9},
      {"escape alone", "\x1b", Key::kOther, 0},
      {"sequence cut off", "\x1b[", Key::kOther, 0},
      {"mouse report cut off", "\x1b[<0;12", Key::kOther, 0},
      {"Ctrl-L", "\x0c", Key::kRedraw, 1},
      {"bracketed paste's start", "\x1b[200~hello", Key::kPasteStart, 6},
      {"bracketed paste's end", "\x1b[201~", Key::kPasteEnd, 6},
      // The X10 form: button, column and row as bytes, each plus 32.
      {"X10 left press", "\x1b[M !(", Key::kPress, 6, 8, 1},
      {"X10 press with Alt", "\x1b[M(%&", Key::kPress, 6, 6, 5},
      {"X10 release", "\x1b[M#!(", Key::kRelease, 6, 8, 1},
      {"X10 drag", "\x1b[M@%&", Key::kDrag, 6, 6, 5},
      {"X10 right button", "\x1b[M\"!!", Key::kOther, 6},
      {"X10 wheel", "\x1b[M`!!", Key::kOther, 6},
      {"X10 report at column 223", "\x1b[M \xff\x21", Key::kPress, 6, 1, 223},
      {"X10 report cut off", "\x1b[M !", Key::kOther, 0},
  };
  for (const Case& c : cases) {
    // No case has length 99, so a decoder that leaves the length unwritten fails even where 0 is
    // expected.
    size_t length = 99;
    const Event event = decode_event(c.bytes.data(), c.bytes.size(), &length);
    EXPECT_EQ(event.key, c.key) << c.name;
    EXPECT_EQ(length, c.length) << c.name;
    EXPECT_EQ(event.row, c.row) << c.name;
    EXPECT_EQ(event.column, c.column) << c.name;
    // The first byte alone is judged: "nq" expects 'n', while the escape of "\x1bx", also of
    // length 1, is not printable and expects none.
    EXPECT_EQ(event.character, c.length == 1 ? character_of(c.bytes.substr(0, 1)) : '\0') << c.name;
  }
}

// Bytes as reads bring them, in a stream: a key at a time, a sequence whose rest comes in a
// later read, a paste as one event however many reads bring it. An empty read is a wait for the
// rest of a sequence cut off: what the next read brings is taken with the first sequence whole,
// and when nothing comes, that sequence is taken as it stands.
TEST(KeyDecoding, StreamOfReads) {
  // With the two bytes put before it this is a 64-byte sequence without a final byte. It must come
  // out as one kOther and leave room for the "n" after it, which must not be taken as the
  // sequence's end.
  const std::string full(62, '1');
  const struct {
    const char* name;
    std::vector<std::string> reads;
    std::vector<Key> keys;
  } cases[] = {
      {"keys in one read", {"nq"}, {Key::kNext, Key::kQuit}},
      {"a sequence across reads", {"n\x1b", "[", "Cb"}, {Key::kNext, Key::kRight, Key::kBack}},
      {"an escape alone, once time passes", {"\x1b", ""}, {Key::kOther}},
      {"a paste between keys", {"x\x1b[200~q w\x1b[201~n"}, {Key::kOther, Key::kPaste, Key::kNext}},
      {"a paste over reads, its end cut in two",
       {"\x1b[200~hel", "lo", "", " wor\x1b[20", "1~b"},
       {Key::kPaste, Key::kBack}},
      {"a mouse report and a newline inside a paste", {"\x1b[200~\x1b[<0;1;1M\r\x1b[201~"}, {Key::kPaste}},
      {"an end without a start", {"\x1b[201~n"}, {Key::kNext}},
      {"a full buffer of one sequence", {"\x1b[" + full, "n"}, {Key::kOther, Key::kNext}},
  };
  for (const auto& c : cases) {
    KeyStream stream;
    std::vector<Key> keys;
    Event event;
    bool waited = false;
    for (const std::string& read : c.reads) {
      if (read.empty()) {
        // A wait feeds nothing; it takes effect with the next read, or after the loop if none
        // follows, as for the lone escape.
        waited = true;
        continue;
      }
      // Fatal, because the copy below writes straight into the stream's buffer and would overrun
      // it.
      ASSERT_LE(read.size(), stream.room()) << c.name;
      std::memcpy(stream.free_space(), read.data(), read.size());
      stream.Added(read.size());
      // A single call with true, since the wait concerns the first sequence alone. In the paste
      // over reads it comes just after "\x1b[20" was added: it must give no event and keep those
      // bytes, so that "1~" can still close the paste.
      if (waited && stream.Next(&event, true)) keys.push_back(event.key);
      waited = false;
      while (stream.Next(&event)) keys.push_back(event.key);
    }
    if (waited && stream.Next(&event, true)) keys.push_back(event.key);
    EXPECT_EQ(keys, c.keys) << c.name;
    // A paste left open or a sequence still pending gives no event, so the keys alone would not
    // show it.
    EXPECT_FALSE(stream.cut()) << c.name;
    EXPECT_FALSE(stream.pasting()) << c.name;
  }
}

}  // namespace

namespace {

// The Windows console's key records, read as the program's events: a held key as often as its
// repeat count says, characters through the key stream (sequences, mouse reports and a
// bracketed paste included), keys without a character by their virtual-key codes.
TEST(ConsoleKeysTest, RecordsToEvents) {
  struct Case {
    const char* name;
    std::vector<ConsoleKey> records;
    std::vector<std::pair<Key, char>> events;  // each event's key and character
  };
  const auto text = [](const std::string& characters) {
    std::vector<ConsoleKey> records;
    for (const char c : characters) records.push_back({true, 1, 0, static_cast<char16_t>(c)});
    return records;
  };
  std::vector<ConsoleKey> mouse = text("\x1b[<0;5;3M");
  std::vector<ConsoleKey> paste = text("\x1b[200~ab");
  paste.push_back({true, 1, 0x25, 0});  // an arrow inside a paste is pasted, not a key
  for (const ConsoleKey& key : text("\x1b[201~")) paste.push_back(key);
  const Case cases[] = {
      {"an arrow held for three", {{true, 3, 0x27, 0}}, {{Key::kRight, 0}, {Key::kRight, 0},
                                                         {Key::kRight, 0}}},
      {"page down, repeat 0 as once", {{true, 0, 0x22, 0}}, {{Key::kPageDown, 0}}},
      {"j held for 100, past the stream's room", {{true, 100, 0x4a, u'j'}},
       std::vector<std::pair<Key, char>>(100, {Key::kOther, 'j'})},
      {"a release, shift alone", {{false, 1, 0x27, 0}, {true, 1, 0x10, 0}}, {}},
      // Ctrl alone, and Alt alone as Alt+Tab away leaves it (Windows takes the Tab).
      {"ctrl alone, alt alone", {{true, 1, 0x11, 0}, {true, 1, 0x12, 0}}, {}},
      {"an unknown key", {{true, 2, 0x70, 0}}, {{Key::kOther, 0}, {Key::kOther, 0}}},
      {"beyond ASCII then q", {{true, 1, 0, u'迷'}, {true, 1, 0x51, u'q'}},
       {{Key::kOther, 0}, {Key::kQuit, 'q'}}},
      {"a mouse report as characters", mouse, {{Key::kPress, 0}}},
      {"a bracketed paste", paste, {{Key::kPaste, 0}}},
  };
  for (const Case& c : cases) {
    ConsoleKeys keys;
    std::vector<std::pair<Key, char>> events;
    Event event;
    for (const ConsoleKey& record : c.records) {
      keys.Add(record);
      while (keys.Next(&event)) events.emplace_back(event.key, event.character);
    }
    while (keys.Next(&event, true)) events.emplace_back(event.key, event.character);
    ASSERT_EQ(events.size(), c.events.size()) << c.name;
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].first, c.events[i].first) << c.name << ", event " << i;
      EXPECT_EQ(events[i].second, c.events[i].second) << c.name << ", event " << i;
    }
  }
}

}  // namespace
