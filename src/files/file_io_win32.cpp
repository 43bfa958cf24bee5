// Reading and writing file descriptors on Windows. Input from a file or a pipe is read as bytes,
// as on POSIX (a 0x1A byte is a byte, not the end); a console keeps the C runtime's text mode,
// where Ctrl-Z then Enter ends the input. Output to files and pipes keeps text mode, which
// writes each line break as CR LF and changes nothing else; a console gets UTF-16 text.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/input.h"
#include "files/long_path_win32.h"
#include "files/output.h"
#include "files/system_reason.h"
#include "text/windows_text.h"

namespace {

// Writes UTF-8 text to a console as UTF-16, which the console shows right whatever its code
// page; LF goes out as CR LF, as text mode writes it to a file. False, with GetLastError()
// set, when the console refuses it. Every call gets whole characters: the output buffer hands
// on whole appends.
bool write_console(HANDLE console, std::string_view utf8) {
  std::wstring text;
  text.reserve(utf8.size() + utf8.size() / 8);
  for (wchar_t unit : utf16_from_utf8(utf8)) {
    if (unit == L'\n') text += L'\r';
    text += unit;
  }
  // Before Windows 8 a console write travels through a 64 KiB shared heap that other console
  // calls use too, and a call that does not fit fails with ERROR_NOT_ENOUGH_MEMORY; 8192 UTF-16
  // units (16 KiB) fit on every version and cost nothing measurable on later ones.
  constexpr size_t kChunk = 8192;
  for (size_t at = 0; at < text.size();) {
    size_t count = std::min(kChunk, text.size() - at);
    if (at + count < text.size() && IS_HIGH_SURROGATE(text[at + count - 1])) --count;
    DWORD written = 0;
    if (!WriteConsoleW(console, text.data() + at, static_cast<DWORD>(count), &written, nullptr)) {
      return false;
    }
    at += count;
  }
  return true;
}

// The reason for the last failure of a C runtime call on a descriptor, from the Windows error
// behind it where there is one, as POSIX would give it ("Broken pipe", not the runtime's
// "Invalid argument").
std::string runtime_reason() {
  const unsigned long error = _doserrno;
  return error != 0 ? posix_reason(error) : system_reason(errno);
}

}  // namespace

FileInput::FileInput(int fd) : fd_(fd) {
  // Bytes from a file or a pipe; a console keeps text mode.
  if (console_handle(fd) == nullptr && !_isatty(fd)) _setmode(fd, _O_BINARY);
}

size_t FileInput::Read(char* buffer, size_t size) {
  _doserrno = 0;
  const int count = _read(fd_, buffer, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
  if (count < 0) {
    // Reading a folder is an "invalid function": said as POSIX says it.
    failure_ =
        _doserrno == ERROR_INVALID_FUNCTION ? posix_reason(kErrorIsDirectory) : runtime_reason();
  }
  return count > 0 ? static_cast<size_t>(count) : 0;
}

// A write into a pipe whose reader has gone fails here already: there is no signal to hold off.
void refuse_closed_pipes() {}

FileOutput::FileOutput(int fd) : fd_(fd), console_(console_handle(fd)) {}

void FileOutput::Deliver(const char* bytes, size_t size) {
  if (console_ != nullptr) {
    if (!write_console(static_cast<HANDLE>(console_), {bytes, size})) {
      throw WriteFailure{windows_reason(GetLastError())};
    }
    return;
  }
  while (size > 0) {
    _doserrno = 0;
    const int count = _write(fd_, bytes, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
    if (count <= 0) throw WriteFailure{count < 0 ? runtime_reason() : system_reason(EIO)};
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

namespace {

// Opens the file at `path` (UTF-8) for reading into `*fd`; returns the reason it cannot, as
// POSIX gives it, or "". A folder is refused.
std::string open_for_reading(const std::string& path, int* fd) {
  const std::wstring name = long_form(utf16_from_utf8(path));
  // Opening a folder fails with "access denied": said as POSIX says it.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return posix_reason(kErrorIsDirectory);
  }
  _doserrno = 0;
  *fd = _wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (*fd < 0) return runtime_reason();
  struct _stat64 status;
  const int error = _fstat64(*fd, &status) != 0 ? errno : (status.st_mode & _S_IFDIR) ? EISDIR : 0;
  if (error == 0) return std::string();
  _close(*fd);
  return system_reason(error);
}

}  // namespace

std::string open_as_standard_input(const std::string& path) {
  int fd = -1;
  const std::string failure = open_for_reading(path, &fd);
  if (!failure.empty()) return failure;
  const int error = _dup2(fd, 0) != 0 ? errno : 0;
  _close(fd);
  return error == 0 ? std::string() : system_reason(error);
}

bool is_folder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(long_form(utf16_from_utf8(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string regular_input_head(size_t size) {
  struct _stat64 status;
  if (_fstat64(0, &status) != 0 || !(status.st_mode & _S_IFREG)) return std::string();
  // Read from where the file stands, then put it back there.
  const __int64 offset = _lseeki64(0, 0, SEEK_CUR);
  if (offset < 0) return std::string();
  std::string head(size, '\0');
  const int count = _read(0, head.data(), static_cast<unsigned>(size));
  _lseeki64(0, offset, SEEK_SET);
  head.resize(count > 0 ? static_cast<size_t>(count) : 0);
  return head;
}

bool skip_input_start(size_t size) {
  return _lseeki64(0, static_cast<__int64>(size), SEEK_SET) == static_cast<__int64>(size);
}

WholeFile::WholeFile() : fd_(0) {
  // Bytes, as a file opened here is read: a 0x1A byte is no end.
  if (console_handle(0) == nullptr && !_isatty(0)) _setmode(0, _O_BINARY);
}

WholeFile::WholeFile(const std::string& path) {
  failure_ = open_for_reading(path, &fd_);
  owned_ = failure_.empty();
  if (!owned_) fd_ = -1;
}

WholeFile::~WholeFile() {
  if (owned_) _close(fd_);
}

std::optional<uint64_t> WholeFile::regular_size() const {
  struct _stat64 status;
  if (fd_ < 0 || _fstat64(fd_, &status) != 0 || !(status.st_mode & _S_IFREG)) return std::nullopt;
  const __int64 at = _lseeki64(fd_, 0, SEEK_CUR);
  if (at < 0 || at > status.st_size) return std::nullopt;
  return static_cast<uint64_t>(status.st_size - at);
}

long WholeFile::ReadOnce(char* into, size_t room, int* error) {
  // _read takes an unsigned count and returns an int: a piece of at most 1 GiB fits both.
  const int count = _read(fd_, into, static_cast<unsigned>(std::min<size_t>(room, 1u << 30)));
  if (count < 0) *error = errno;
  return count;
}

void hold_closed_standard_descriptors() {}
