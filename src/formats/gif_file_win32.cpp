// GIF through the Windows Imaging Component, encoded in memory: frames of 8-bit indices in the
// global palette, their place, delay, disposal and transparency through each frame's metadata
// writer, and the loop through the encoder's.
#include <wincodec.h>
#include <windows.h>

#include <string>
#include <vector>

#include "formats/com_win32.h"
#include "formats/gif_file.h"
#include "formats/gif_metadata.h"
#include "formats/picture_size.h"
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
  throw_if_out_of_memory(e.result);
  return SUCCEEDED(e.result) ? std::string()
                             : windows_reason(static_cast<unsigned long>(e.result));
}

// The Windows Imaging Component tells the format by the bytes and gives the first frame, laid
// on white where it is see-through, as it decodes a PNG.
namespace {

// A number of the frame's metadata, `name` as the documentation of WICGif*Properties gives it;
// `fallback` where there is none.
UINT metadata_number(IWICMetadataQueryReader* reader, const wchar_t* name, UINT fallback) {
  PROPVARIANT value{};
  if (FAILED(reader->GetMetadataByName(name, &value))) return fallback;
  // Numbers alone, which own no memory to be cleared.
  switch (value.vt) {
    case VT_UI1:
      return value.bVal;
    case VT_UI2:
      return value.uiVal;
    case VT_BOOL:
      return value.boolVal != 0;
    default:
      return fallback;
  }
}

// The picture the animation ends on: every frame, converted to BGRA (its see-through colour
// clear), laid over those before at its place, a frame that says so cleared to the background
// (white) when the next comes.
HRESULT decode_last_frame(std::string_view gif, RgbImage& image, bool* too_large) {
  if (too_large_by_header(gif, image)) {
    *too_large = true;
    return E_FAIL;
  }
  WicDecoder source;
  Releaser<IWICMetadataQueryReader> screen;
  UINT frames = 0;
  HRESULT result;
  if (FAILED(result = open_wic_decoder(gif, &source)) ||
      FAILED(result = source.decoder.pointer->GetMetadataQueryReader(&screen.pointer)) ||
      FAILED(result = source.decoder.pointer->GetFrameCount(&frames))) {
    return result;
  }
  IWICImagingFactory* const factory = source.factory.pointer;
  IWICBitmapDecoder* const decoder = source.decoder.pointer;
  if (frames == 0) return WINCODEC_ERR_FRAMEMISSING;
  const UINT width = metadata_number(screen.pointer, L"/logscrdesc/Width", 0);
  const UINT height = metadata_number(screen.pointer, L"/logscrdesc/Height", 0);
  image.width = width;
  image.height = height;
  if (static_cast<uint64_t>(width) * height > kMaxPixels) {
    *too_large = true;
    return E_FAIL;
  }
  image.rgb.assign(static_cast<size_t>(width) * height * 3, 0xff);
  UINT cleared[4] = {0, 0, 0, 0};  // left, top, width, height
  for (UINT index = 0; index < frames; ++index) {
    for (UINT y = cleared[1]; y < cleared[1] + cleared[3] && y < height; ++y) {
      for (UINT x = cleared[0]; x < cleared[0] + cleared[2] && x < width; ++x) {
        uint8_t* rgb = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
        rgb[0] = rgb[1] = rgb[2] = 0xff;
      }
    }
    Releaser<IWICBitmapFrameDecode> frame;
    Releaser<IWICMetadataQueryReader> reader;
    Releaser<IWICFormatConverter> converter;
    UINT frame_width, frame_height;
    if (FAILED(result = decoder->GetFrame(index, &frame.pointer)) ||
        FAILED(result = frame.pointer->GetMetadataQueryReader(&reader.pointer)) ||
        FAILED(result = frame.pointer->GetSize(&frame_width, &frame_height)) ||
        FAILED(result = factory->CreateFormatConverter(&converter.pointer)) ||
        FAILED(result = converter.pointer->Initialize(frame.pointer, GUID_WICPixelFormat32bppBGRA,
                                                      WICBitmapDitherTypeNone, nullptr, 0.0,
                                                      WICBitmapPaletteTypeCustom))) {
      return result;
    }
    // A frame larger than any picture read, which the screen's size does not bound.
    if (static_cast<uint64_t>(frame_width) * frame_height > kMaxPixels) {
      *too_large = true;
      return E_FAIL;
    }
    std::vector<BYTE> bgra(static_cast<size_t>(frame_width) * frame_height * 4);
    if (FAILED(result = converter.pointer->CopyPixels(nullptr, frame_width * 4,
                                                      static_cast<UINT>(bgra.size()), bgra.data()))) {
      return result;
    }
    const UINT left = metadata_number(reader.pointer, L"/imgdesc/Left", 0);
    const UINT top = metadata_number(reader.pointer, L"/imgdesc/Top", 0);
    for (UINT y = 0; y < frame_height && top + y < height; ++y) {
      for (UINT x = 0; x < frame_width && left + x < width; ++x) {
        const BYTE* pixel = &bgra[(static_cast<size_t>(y) * frame_width + x) * 4];
        if (pixel[3] < 128) continue;
        uint8_t* rgb = &image.rgb[(static_cast<size_t>(top + y) * width + left + x) * 3];
        rgb[0] = pixel[2];
        rgb[1] = pixel[1];
        rgb[2] = pixel[0];
      }
    }
    const bool clear = metadata_number(reader.pointer, L"/grctlext/Disposal", 0) == 2;
    cleared[0] = left;
    cleared[1] = top;
    cleared[2] = clear ? frame_width : 0;
    cleared[3] = clear ? frame_height : 0;
  }
  return S_OK;
}

}  // namespace

std::string decode_gif(std::string_view gif, RgbImage& image, bool last_frame) {
  if (!last_frame) return decode_png(gif, image);
  struct Call {
    std::string_view gif;
    RgbImage& image;
  } call = {gif, image};
  return decode_through_com(
      [](bool* too_large, void* context) {
        Call& call = *static_cast<Call*>(context);
        return decode_last_frame(call.gif, call.image, too_large);
      },
      &call);
}
