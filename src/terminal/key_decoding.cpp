#include "terminal/key_decoding.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Key key_of_byte(char byte) {
  switch (byte) {
    case ' ':
      return Key::kSpace;
    case '\r':
    case '\n':
      return Key::kEnter;
    case 'n':
      return Key::kNext;
    case 'b':
      return Key::kBack;
    case 'q':
      return Key::kQuit;
    case '+':
    case '=':
      return Key::kFaster;
    case '-':
      return Key::kSlower;
    case '\x0c':  // Ctrl-L: draw the screen again, as full-screen programs do
      return Key::kRedraw;
    default:
      return Key::kOther;
  }
}

// ESC [ or ESC O, `parameters`, then `final`. Terminals differ on Home and End: xterm sends
// ESC [ H and ESC [ F (ESC O H, ESC O F in application mode), the Linux console and screen
// ESC [ 1 ~ and ESC [ 4 ~, rxvt ESC [ 7 ~ and ESC [ 8 ~. A modifier (ESC [ 1 ; 5 C, Ctrl and
// the right arrow) keeps the key.
Key key_of_sequence(const std::string& parameters, char final) {
  const std::string first = parameters.substr(0, parameters.find(';'));
  switch (final) {
    case 'A':
      return Key::kUp;
    case 'B':
      return Key::kDown;
    case 'C':
      return Key::kRight;
    case 'D':
      return Key::kLeft;
    case 'H':
      return Key::kHome;
    case 'F':
      return Key::kEnd;
    case '~':
      if (first == "1" || first == "7") return Key::kHome;
      if (first == "4" || first == "8") return Key::kEnd;
      if (first == "5") return Key::kPageUp;
      if (first == "6") return Key::kPageDown;
      if (first == "200") return Key::kPasteStart;
      if (first == "201") return Key::kPasteEnd;
      return Key::kOther;
    default:
      return Key::kOther;
  }
}

// The event of a mouse report's button code, with the 32 that both forms add to a motion.
Event mouse_button(long button, long row, long column, bool down) {
  Event event;
  if (column < 1 || row < 1 || column > 100000 || row > 100000) return event;
  // The low two bits name the button (0 the left), 4, 8 and 16 the modifiers, 32 a motion, 64
  // and up the wheel and extra buttons.
  if ((button & ~(4 | 8 | 16 | 32)) != 0) return event;
  event.key = !down ? Key::kRelease : (button & 32) != 0 ? Key::kDrag : Key::kPress;
  event.row = static_cast<int>(row);
  event.column = static_cast<int>(column);
  return event;
}

// An SGR mouse report's parameters "button;column;row", and whether the button went down (M) or
// up (m). Only the left button counts; a wheel, another button or a malformed report is kOther.
Event mouse_event(const std::string& parameters, bool down) {
  Event event;
  char* end = nullptr;
  const char* text = parameters.c_str();
  const long button = std::strtol(text, &end, 10);
  if (*end != ';') return event;
  const long column = std::strtol(end + 1, &end, 10);
  if (*end != ';') return event;
  const long row = std::strtol(end + 1, &end, 10);
  if (*end != '\0') return event;
  return mouse_button(button, row, column, down);
}

// An X10 mouse report's three bytes after ESC [ M, each with 32 added: the button (3 in its low
// bits for a release, which names no button), the column, the row.
Event x10_mouse_event(const char* report) {
  const long button = static_cast<unsigned char>(report[0]) - 32;
  const long column = static_cast<unsigned char>(report[1]) - 32;
  const long row = static_cast<unsigned char>(report[2]) - 32;
  if (button >= 0 && (button & 3) == 3) return mouse_button(button & ~3, row, column, false);
  return mouse_button(button, row, column, true);
}

}  // namespace

Event decode_event(const char* bytes, size_t size, size_t* length) {
  *length = 1;
  // An escape alone may be the Esc key or the start of a sequence whose rest is still to come.
  if (bytes[0] == '\x1b' && size == 1) {
    *length = 0;
    return {};
  }
  if (bytes[0] != '\x1b' || (bytes[1] != '[' && bytes[1] != 'O')) {
    const bool printable = bytes[0] >= ' ' && bytes[0] <= '~';
    return {key_of_byte(bytes[0]), 0, 0, printable ? bytes[0] : '\0'};
  }
  // An X10 mouse report, as terminals without the SGR form send it: three bytes follow the M,
  // whatever they are.
  if (bytes[1] == '[' && size > 2 && bytes[2] == 'M') {
    if (size < 6) {
      *length = 0;
      return {};
    }
    *length = 6;
    return x10_mouse_event(bytes + 3);
  }
  // A final byte is one of @ to ~; parameters and intermediates come before it.
  size_t end = 2;
  while (end < size && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
  if (end == size) {
    *length = 0;
    return {};
  }
  *length = end + 1;
  const char final = bytes[end];
  if (bytes[1] == '[' && end > 2 && bytes[2] == '<' && (final == 'M' || final == 'm')) {
    return mouse_event(std::string(bytes + 3, end - 3), final == 'M');
  }
  return {key_of_sequence(std::string(bytes + 2, end - 2), final), 0, 0};
}

bool KeyStream::Next(Event* event, bool whole) {
  while (size_ > 0) {
    size_t length = 0;
    Event next = decode_event(bytes_, size_, &length);
    cut_ = length == 0;
    if (cut_) {
      // A full buffer holds no longer sequence: taken as it stands, as a cut one is when
      // asked.
      if (!whole && size_ < sizeof bytes_) return false;
      length = size_;
      cut_ = false;
    }
    whole = false;  // only the first: a later one may still be arriving
    std::memmove(bytes_, bytes_ + length, size_ - length);
    size_ -= length;
    if (next.key == Key::kPasteStart) {
      pasting_ = true;
    } else if (next.key == Key::kPasteEnd) {
      if (pasting_) {
        pasting_ = false;
        *event = {Key::kPaste};
        return true;
      }
    } else if (!pasting_) {
      *event = next;
      return true;
    }
  }
  return false;
}
