// PNG files through the Windows Imaging Component, written beside their destination and
// renamed over it.
#include <wincodec.h>
#include <windows.h>

#include <string>
#include <vector>

#include "console/windows_text.h"
#include "view/png_file.h"

namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class Releaser {
 public:
  ~Releaser() {
    // The pointer is still null when the call that should have filled it failed or was never
    // reached.
    if (pointer != nullptr) pointer->Release();
  }
  Interface* pointer = nullptr;
};

std::wstring folder_of(const std::wstring& path) {
  // The root keeps its slash, so "\a.png" gives "\", while "pics\a.png" gives "pics" and a bare
  // name gives the current folder.
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Encodes `image` as 24-bit BGR pixels into the file `path`; returns S_OK or the failure.
HRESULT encode(const IndexedImage& image, const std::wstring& path) {
  // Locals are destroyed in reverse order, so the frame goes before the encoder, the stream and
  // the factory. All are released on every return, which closes the file before save_png moves or
  // deletes it.
  Releaser<IWICImagingFactory> factory;
  HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory.pointer));
  if (FAILED(result)) return result;
  Releaser<IWICStream> stream;
  if (FAILED(result = factory.pointer->CreateStream(&stream.pointer))) return result;
  if (FAILED(result = stream.pointer->InitializeFromFilename(path.c_str(), GENERIC_WRITE))) {
    return result;
  }
  Releaser<IWICBitmapEncoder> encoder;
  if (FAILED(result = factory.pointer->CreateEncoder(GUID_ContainerFormatPng, nullptr,
                                                     &encoder.pointer)) ||
      FAILED(result = encoder.pointer->Initialize(stream.pointer, WICBitmapEncoderNoCache))) {
    return result;
  }
  Releaser<IWICBitmapFrameEncode> frame;
  Releaser<IPropertyBag2> properties;
  if (FAILED(result = encoder.pointer->CreateNewFrame(&frame.pointer, &properties.pointer)) ||
      FAILED(result = frame.pointer->Initialize(properties.pointer)) ||
      FAILED(result = frame.pointer->SetSize(image.width, image.height))) {
    return result;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(result = frame.pointer->SetPixelFormat(&format))) return result;
  // SetPixelFormat writes back the format the encoder will really take, and the loop below lays
  // out bytes for BGR only.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  // Each row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const UINT stride = (image.width * 3 + 3) / 4 * 4;
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * image.height);
  const uint8_t* index = image.pixels;
  for (UINT y = 0; y < image.height; ++y) {
    BYTE* out = pixels.data() + static_cast<size_t>(y) * stride;
    for (UINT x = 0; x < image.width; ++x, ++index, out += 3) {
      const Rgb& colour = image.palette[*index];
      out[0] = colour.blue;
      out[1] = colour.green;
      out[2] = colour.red;
    }
  }
  // The frame must be committed before the encoder, whose commit completes the file.
  if (FAILED(result = frame.pointer->WritePixels(
                 image.height, stride, static_cast<UINT>(pixels.size()), pixels.data())) ||
      FAILED(result = frame.pointer->Commit()) || FAILED(result = encoder.pointer->Commit())) {
    return result;
  }
  return S_OK;
}

}  // namespace

std::string save_png(const IndexedImage& image, const std::string& path) {
  const std::wstring destination = utf16_from_utf8(path);
  wchar_t temporary[MAX_PATH];
  // With 0 as the number, Windows picks an unused name and creates the file, so every later
  // failure has a file to delete.
  if (GetTempFileNameW(folder_of(destination).c_str(), L"maz", 0, temporary) == 0) {
    return windows_reason(GetLastError());
  }
  const HRESULT initialized = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  HRESULT result = encode(image, temporary);
  // Only a successful initialization, S_FALSE included, is balanced here. It fails if the thread
  // already runs COM in another mode, and encode can still work then.
  if (SUCCEEDED(initialized)) CoUninitialize();
  if (SUCCEEDED(result) && !MoveFileExW(temporary, destination.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // The error is read before DeleteFileW can overwrite it.
    result = HRESULT_FROM_WIN32(GetLastError());
  }
  if (SUCCEEDED(result)) return "";
  DeleteFileW(temporary);
  return windows_reason(static_cast<unsigned long>(result));
}
