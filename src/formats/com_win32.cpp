#include "formats/com_win32.h"

#include <type_traits>

const Com& com() {
  static const Com functions = [] {
    Com com{};
    const HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    auto find = [ole32](auto& function, const char* name) {
      const FARPROC address = ole32 == nullptr ? nullptr : GetProcAddress(ole32, name);
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          reinterpret_cast<void*>(address));
      return address != nullptr;
    };
    const bool found = find(com.initialize, "CoInitializeEx") &&
                       find(com.uninitialize, "CoUninitialize") &&
                       find(com.create_instance, "CoCreateInstance") &&
                       find(com.create_stream, "CreateStreamOnHGlobal") &&
                       find(com.memory_of_stream, "GetHGlobalFromStream");
    com.loaded = found ? S_OK : HRESULT_FROM_WIN32(GetLastError());
    return com;
  }();
  return functions;
}

HRESULT bytes_of_stream(IStream* stream, std::string* bytes) {
  // The stream's memory may be larger than what was written: its position says how much was.
  ULARGE_INTEGER size;
  HGLOBAL memory = nullptr;
  HRESULT result;
  if (FAILED(result = stream->Seek({}, STREAM_SEEK_CUR, &size)) ||
      FAILED(result = com().memory_of_stream(stream, &memory))) {
    return result;
  }
  const void* start = GlobalLock(memory);
  if (start == nullptr) return HRESULT_FROM_WIN32(GetLastError());
  bytes->assign(static_cast<const char*>(start), static_cast<size_t>(size.QuadPart));
  GlobalUnlock(memory);
  return S_OK;
}
