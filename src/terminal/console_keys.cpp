#include "terminal/console_keys.h"

namespace {

// The virtual-key codes read (winuser.h's VK_ names).
constexpr uint16_t kShift = 0x10, kControl = 0x11, kAlt = 0x12;
constexpr uint16_t kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr uint16_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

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
  switch (key.virtual_key) {
    case kRight:
      event.key = Key::kRight;
      break;
    case kLeft:
      event.key = Key::kLeft;
      break;
    case kUp:
      event.key = Key::kUp;
      break;
    case kDown:
      event.key = Key::kDown;
      break;
    case kHome:
      event.key = Key::kHome;
      break;
    case kEnd:
      event.key = Key::kEnd;
      break;
    case kPageUp:
      event.key = Key::kPageUp;
      break;
    case kPageDown:
      event.key = Key::kPageDown;
      break;
    case 0:  // no key: what the console made of a sequence it does not know
    case kShift:
    case kControl:
    case kAlt:
      return;  // not a key on their own
    default:
      event.key = Key::kOther;
  }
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
