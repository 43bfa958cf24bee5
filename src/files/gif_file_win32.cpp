// GIF through the Windows Imaging Component, encoded in memory: frames of 8-bit indices in the
// global palette, their place, delay, disposal and transparency through each frame's metadata
// writer, and the loop through the encoder's.
#include <wincodec.h>
#include <windows.h>

#include <string>
#include <vector>

#include "files/com_win32.h"
#include "files/gif_file.h"
#include "files/gif_metadata.h"
#include "text/windows_text.h"

struct GifWriter::Encoder {
  HRESULT initialized = E_FAIL;
  Releaser<IWICImagingFactory> factory;
  Releaser<IStream> stream;
  Releaser<IWICBitmapEncoder> encoder;
  Releaser<IWICPalette> palette;
  HRESULT result = S_OK;  // the first failure

  ~Encoder() {
    // The interfaces go before COM does.
    palette.Reset();
    encoder.Reset();
    stream.Reset();
    factory.Reset();
    if (SUCCEEDED(initialized)) com().uninitialize();
  }
};

namespace {

// Sets every value of `metadata` through `writer`, as its type says; the first failure.
HRESULT set_all(IWICMetadataQueryWriter* writer, const std::vector<GifMetadata>& metadata) {
  for (const GifMetadata& item : metadata) {
    PROPVARIANT value{};
    std::vector<UCHAR> bytes(item.bytes.begin(), item.bytes.end());
    switch (item.type) {
      case GifMetadata::Type::kByte:
        value.vt = VT_UI1;
        value.bVal = static_cast<UCHAR>(item.number);
        break;
      case GifMetadata::Type::kUnsignedShort:
        value.vt = VT_UI2;
        value.uiVal = static_cast<USHORT>(item.number);
        break;
      case GifMetadata::Type::kBool:
        value.vt = VT_BOOL;
        value.boolVal = item.number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case GifMetadata::Type::kBytes:
        value.vt = VT_UI1 | VT_VECTOR;
        value.caub.cElems = static_cast<ULONG>(bytes.size());
        value.caub.pElems = bytes.data();
        break;
    }
    const std::wstring name(item.name.begin(), item.name.end());
    const HRESULT result = writer->SetMetadataByName(name.c_str(), &value);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

GifWriter::GifWriter(uint32_t width, uint32_t height, const Rgb* palette, int colours)
    : width_(width), height_(height), colours_(colours), encoder_(new Encoder) {
  Encoder& e = *encoder_;
  if (FAILED(e.result = com().loaded)) return;
  e.initialized = com().initialize(nullptr, COINIT_MULTITHREADED);
  if (FAILED(e.result = com().create_instance(CLSID_WICImagingFactory, nullptr,
                                              CLSCTX_INPROC_SERVER,
                                              IID_PPV_ARGS(&e.factory.pointer))) ||
      FAILED(e.result = com().create_stream(nullptr, TRUE, &e.stream.pointer)) ||
      FAILED(e.result = e.factory.pointer->CreateEncoder(GUID_ContainerFormatGif, nullptr,
                                                          &e.encoder.pointer)) ||
      FAILED(e.result = e.encoder.pointer->Initialize(e.stream.pointer, WICBitmapEncoderNoCache)) ||
      FAILED(e.result = e.factory.pointer->CreatePalette(&e.palette.pointer))) {
    return;
  }
  std::vector<WICColor> table(static_cast<size_t>(colours) + 1, 0xffffffff);
  for (int i = 0; i < colours; ++i) {
    table[static_cast<size_t>(i)] = 0xff000000u | static_cast<WICColor>(palette[i].red) << 16 |
                                    static_cast<WICColor>(palette[i].green) << 8 | palette[i].blue;
  }
  if (FAILED(e.result = e.palette.pointer->InitializeCustom(table.data(),
                                                            static_cast<UINT>(table.size()))) ||
      FAILED(e.result = e.encoder.pointer->SetPalette(e.palette.pointer))) {
    return;
  }
  // Loop forever: the NETSCAPE2.0 application extension with a count of 0. (Wine's encoder
  // has no metadata writers, E_NOTIMPL: the GIF is then refused with that reason.)
  Releaser<IWICMetadataQueryWriter> writer;
  if (FAILED(e.result = e.encoder.pointer->GetMetadataQueryWriter(&writer.pointer))) return;
  e.result = set_all(writer.pointer, gif_file_metadata());
}

GifWriter::~GifWriter() = default;

void GifWriter::Add(const GifFrame& frame) {
  Encoder& e = *encoder_;
  if (FAILED(e.result)) return;
  Releaser<IWICBitmapFrameEncode> encoded;
  Releaser<IPropertyBag2> properties;
  if (FAILED(e.result = e.encoder.pointer->CreateNewFrame(&encoded.pointer, &properties.pointer)) ||
      FAILED(e.result = encoded.pointer->Initialize(properties.pointer)) ||
      FAILED(e.result = encoded.pointer->SetSize(frame.width, frame.height))) {
    return;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
  if (FAILED(e.result = encoded.pointer->SetPixelFormat(&format))) return;
  if (!IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed)) {
    e.result = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    return;
  }
  Releaser<IWICMetadataQueryWriter> writer;
  if (FAILED(e.result = encoded.pointer->SetPalette(e.palette.pointer)) ||
      FAILED(e.result = encoded.pointer->GetMetadataQueryWriter(&writer.pointer)) ||
      FAILED(e.result = set_all(writer.pointer,
                                gif_frame_metadata(frame, static_cast<uint8_t>(colours_))))) {
    return;
  }
  const UINT size = frame.width * frame.height;
  if (FAILED(e.result = encoded.pointer->WritePixels(frame.height, frame.width, size,
                                                     const_cast<BYTE*>(frame.pixels)))) {
    return;
  }
  e.result = encoded.pointer->Commit();
}

std::string GifWriter::Finish(std::string* bytes) {
  Encoder& e = *encoder_;
  if (SUCCEEDED(e.result)) e.result = e.encoder.pointer->Commit();
  if (SUCCEEDED(e.result)) e.result = bytes_of_stream(e.stream.pointer, bytes);
  return SUCCEEDED(e.result) ? std::string()
                             : windows_reason(static_cast<unsigned long>(e.result));
}

// The Windows Imaging Component tells the format by the bytes and gives the first frame, laid
// on white where it is see-through, as it decodes a PNG.
std::string decode_gif(std::string_view gif, RgbImage& image) { return decode_png(gif, image); }
