/*
 * Gives picture decoders the COM functions, found at run time, and a session of COM around one
 * decoding. The table of functions is filled once and shared; decode_through_com checks that it
 * loaded, initializes COM, runs the callback and turns its result into words. The other helpers
 * call through the table unchecked, so they need it loaded.
 */
#include "formats/com_win32.h"

#include <cstdint>
#include <type_traits>

#include "formats/png_file.h"
#include "text/error_code_text.h"
#include "text/windows_text.h"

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
    // The chain stops at the first function not found, so GetLastError still tells of that lookup,
    // or of the library's loading when that failed.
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
  // A move of zero from the current position changes nothing and reports that position.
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

HRESULT open_wic_decoder(std::string_view bytes, WicDecoder* out) {
  HRESULT result = com().create_instance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_PPV_ARGS(&out->factory.pointer));
  // On a failure the interfaces made so far stay in `*out`, whose destructor releases them.
  if (FAILED(result) || FAILED(result = out->factory.pointer->CreateStream(&out->stream.pointer)) ||
      FAILED(result = out->stream.pointer->InitializeFromMemory(
                 reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                 static_cast<DWORD>(bytes.size())))) {
    return result;
  }
  return out->factory.pointer->CreateDecoderFromStream(
      out->stream.pointer, nullptr, WICDecodeMetadataCacheOnLoad, &out->decoder.pointer);
}

std::string decode_through_com(HRESULT (*decode)(bool* too_large, void* context), void* context) {
  if (FAILED(com().loaded)) return windows_reason(static_cast<unsigned long>(com().loaded));
  const HRESULT initialized = com().initialize(nullptr, COINIT_MULTITHREADED);
  bool too_large = false;
  // The callback must release its interfaces before it returns, since COM may be shut down next.
  const HRESULT result = decode(&too_large, context);
  // Only a successful initialization is paired with this call, S_FALSE (already initialized on
  // this thread) included. It comes before the throw below, which would otherwise skip it.
  if (SUCCEEDED(initialized)) com().uninitialize();
  if (too_large) return std::string(kTooManyPixels);
  throw_if_out_of_memory(result);
  return SUCCEEDED(result) ? std::string() : error_code_text(static_cast<uint32_t>(result));
}
