// What the Windows Imaging Component's encoders and decoders share: COM, loaded when the first
// picture is made, and the release of its interfaces.
#ifndef MAZE_FORMATS_COM_WIN32_H_
#define MAZE_FORMATS_COM_WIN32_H_

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <new>
#include <string>
#include <string_view>

// The COM functions that the encoder calls, from ole32.dll loaded when the first picture is
// made: a run that makes none does not load COM at start-up (a hundredth of a second or two
// under Wine, for every run).
// From the system folder only, never from beside the program or the current folder.
struct Com {
  decltype(&CoInitializeEx) initialize;
  decltype(&CoUninitialize) uninitialize;
  decltype(&CoCreateInstance) create_instance;
  decltype(&CreateStreamOnHGlobal) create_stream;
  decltype(&GetHGlobalFromStream) memory_of_stream;
  HRESULT loaded;  // S_OK, or why they are not there
};

// The functions, loaded on the first call.
const Com& com();

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class Releaser {
 public:
  ~Releaser() { Reset(); }
  void Reset() {
    if (pointer != nullptr) pointer->Release();
    pointer = nullptr;
  }
  Interface* pointer = nullptr;
};

// The bytes written to `stream` (made by com().create_stream) into `*bytes`; S_OK or the
// failure.
HRESULT bytes_of_stream(IStream* stream, std::string* bytes);

// A decoder of the picture file `bytes` (which must outlive it), with the factory and the
// stream it reads from, the interfaces released in the reverse order.
struct WicDecoder {
  Releaser<IWICImagingFactory> factory;
  Releaser<IWICStream> stream;
  Releaser<IWICBitmapDecoder> decoder;
  ~WicDecoder() {
    decoder.Reset();
    stream.Reset();
    factory.Reset();
  }
};

// Makes `*out` decode `bytes`; S_OK or the failure. COM must be initialized.
HRESULT open_wic_decoder(std::string_view bytes, WicDecoder* out);

// Runs `decode` (which returns S_OK or the failure and says in its argument whether the
// picture has more than kMaxPixels) with COM set up for the call alone. Returns "" on success,
// else the failure's code in words (or kTooManyPixels); throws std::bad_alloc for E_OUTOFMEMORY.
std::string decode_through_com(HRESULT (*decode)(bool* too_large, void* context), void* context);

// Throws std::bad_alloc where `result` is E_OUTOFMEMORY: the program's lack of memory, no fault
// of the picture, which ends the run as any failed allocation does.
inline void throw_if_out_of_memory(HRESULT result) {
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
}

#endif  // MAZE_FORMATS_COM_WIN32_H_
