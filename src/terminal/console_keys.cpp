#include "terminal/console_keys.h"

namespace {

// The virtual-key codes read (winuser.h's VK_ names) and their keys.
struct VirtualKey {
  uint16_t code;
  Key key;
};
constexpr VirtualKey kVirtualKeys[] = {
    {0x27, Key::kRight},  {0x25, Key::kLeft},    {0x26, Key::kUp},  {0x28, Key::kDown},
    {0x24, Key::kHome},   {0x23, Key::kEnd},     {0x21, Key::kPageUp},
    {0x22, Key::kPageDown},
    // No key (what the console made of a sequence it does not know), Shift, Ctrl and Alt: not
    // keys on their own.
    {0x00, Key::kNone},   {0x10, Key::kNone},    {0x11, Key::kNone}, {0x12, Key::kNone},
};

}  // namespace

void ConsoleKeys::Add(const ConsoleKey& key) {
  if (!key.down) return;
  const uint32_t times = key.repeat == 0 ? 1 : key.repeat;
  // A character, typed or one of a sequence: read as its bytes are. Beyond ASCII, a byte
  // that is no command.
  if (key.character != 0) {
    repeated_character_ = key.character < 0x80 ? static_cast<char>(key.character) : '\x80';
    repeats_ = times;
    repeated_ = Event();
    return;
  }
  if (keys_.pasting()) return;
  Event event;
  for (const VirtualKey& known : kVirtualKeys) {
    if (known.code == key.virtual_key) event.key = known.key;
  }
  if (event.key == Key::kNone) return;
  repeated_character_ = 0;
  repeated_ = event;
  repeats_ = times;
}

bool ConsoleKeys::Next(Event* event, bool whole) {
  for (;;) {
    if (keys_.Next(event, whole)) return true;
    if (repeats_ == 0) return false;
    if (repeated_character_ == 0) {
      --repeats_;
      *event = repeated_;
      return true;
    }
    // A character into the stream, one at a time, so that it never fills.
    *keys_.free_space() = repeated_character_;
    keys_.Added(1);
    --repeats_;
  }
}
