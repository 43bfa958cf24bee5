/*
 * Turns a numeric error code into an English phrase by looking it up in a constant table of
 * imaging errors. A code found there gives its words, its symbolic name and its hexadecimal form.
 * Other codes fall through to a plain "error" text with the number. Nothing here calls the system,
 * so the lookup also builds where wincodec.h does not exist; on Windows, compile-time checks tie
 * rows of the table to that header.
 */
#include "text/error_code_text.h"

#include <cstdio>

#ifdef _WIN32
#include <wincodec.h>
#endif  // _WIN32

namespace {

// One row of the table. The pointers refer to string literals, so a row owns nothing and the whole
// table can be constexpr.
struct CodeWords {
  uint32_t code;
  // The header's name without its WINCODEC_ERR_ prefix, which error_code_text puts back.
  const char* name;
  const char* words;
};

// wincodec.h's WINCODEC_ERR_ codes, with what each says in the documentation's words.
constexpr CodeWords kImagingErrors[] = {
    {0x88982F04, "WRONGSTATE", "the codec is in the wrong state"},
    {0x88982F05, "VALUEOUTOFRANGE", "a value is out of range"},
    {0x88982F07, "UNKNOWNIMAGEFORMAT", "the image format is unknown"},
    {0x88982F0B, "UNSUPPORTEDVERSION", "the version is not supported"},
    {0x88982F0C, "NOTINITIALIZED", "the component is not initialized"},
    {0x88982F0D, "ALREADYLOCKED", "the bitmap is already locked"},
    {0x88982F40, "PROPERTYNOTFOUND", "the property was not found"},
    {0x88982F41, "PROPERTYNOTSUPPORTED", "the property is not supported"},
    {0x88982F42, "PROPERTYSIZE", "the property's size is invalid"},
    {0x88982F43, "CODECPRESENT", "the codec is already present"},
    {0x88982F44, "CODECNOTHUMBNAIL", "the codec has no thumbnail"},
    {0x88982F45, "PALETTEUNAVAILABLE", "the palette is not available"},
    {0x88982F46, "CODECTOOMANYSCANLINES", "too many scan lines were written"},
    {0x88982F48, "INTERNALERROR", "an internal error"},
    {0x88982F49, "SOURCERECTDOESNOTMATCHDIMENSIONS",
     "the source rectangle does not match the dimensions"},
    {0x88982F50, "COMPONENTNOTFOUND", "no component for this format was found"},
    {0x88982F51, "IMAGESIZEOUTOFRANGE", "the image's size is out of range"},
    {0x88982F52, "TOOMUCHMETADATA", "there is too much metadata"},
    {0x88982F60, "BADIMAGE", "the image is damaged"},
    {0x88982F61, "BADHEADER", "the image's header is damaged"},
    {0x88982F62, "FRAMEMISSING", "a frame is missing"},
    {0x88982F63, "BADMETADATAHEADER", "the metadata's header is damaged"},
    {0x88982F70, "BADSTREAMDATA", "the stream's data is damaged"},
    {0x88982F71, "STREAMWRITE", "the stream could not be written"},
    {0x88982F72, "STREAMREAD", "the stream could not be read"},
    {0x88982F73, "STREAMNOTAVAILABLE", "the stream is not available"},
    {0x88982F80, "UNSUPPORTEDPIXELFORMAT", "the pixel format is not supported"},
    {0x88982F81, "UNSUPPORTEDOPERATION", "the operation is not supported"},
    {0x88982F8A, "INVALIDREGISTRATION", "the component's registration is invalid"},
    {0x88982F8B, "COMPONENTINITIALIZEFAILURE", "the component could not be initialized"},
    {0x88982F8C, "INSUFFICIENTBUFFER", "the buffer is too small"},
    {0x88982F8D, "DUPLICATEMETADATAPRESENT", "the metadata is present twice"},
    {0x88982F8E, "PROPERTYUNEXPECTEDTYPE", "the property has an unexpected type"},
    {0x88982F8F, "UNEXPECTEDSIZE", "an unexpected size"},
    {0x88982F90, "INVALIDQUERYREQUEST", "the metadata query is invalid"},
    {0x88982F91, "UNEXPECTEDMETADATATYPE", "the metadata has an unexpected type"},
    {0x88982F92, "REQUESTONLYVALIDATMETADATAROOT", "the query is valid only at the metadata's root"},
    {0x88982F93, "INVALIDQUERYCHARACTER", "the metadata query has an invalid character"},
    {0x88982F94, "WIN32ERROR", "a Windows error"},
    {0x88982F95, "INVALIDPROGRESSIVELEVEL", "the progressive level is invalid"},
    {0x88982F96, "INVALIDJPEGSCANINDEX", "the JPEG scan index is invalid"},
};

#ifdef _WIN32
// The table's codes are the header's.
#define MAZE_SAME_CODE(index, name) \
  static_assert(kImagingErrors[index].code == static_cast<uint32_t>(WINCODEC_ERR_##name), #name)
// The first argument is the row's position in kImagingErrors, counted from 0. Adding or removing a
// row ahead of a checked one shifts its position and stops the Windows build until the index here
// is adjusted: a new row before BADIMAGE, for instance, makes its 18 a 19.
MAZE_SAME_CODE(0, WRONGSTATE);
MAZE_SAME_CODE(6, PROPERTYNOTFOUND);
MAZE_SAME_CODE(18, BADIMAGE);
MAZE_SAME_CODE(26, UNSUPPORTEDPIXELFORMAT);
// Position 40 is the table's last row, so this check notices a shift anywhere before it.
MAZE_SAME_CODE(40, INVALIDJPEGSCANINDEX);
#undef MAZE_SAME_CODE
#endif  // _WIN32

}  // namespace

std::string error_code_text(uint32_t code) {
  // "0x", eight digits and the terminating null take 11 bytes, so 16 hold any 32-bit code.
  char hexadecimal[16];
  std::snprintf(hexadecimal, sizeof hexadecimal, "0x%08X", static_cast<unsigned>(code));
  // A linear scan that needs no sorted rows; the first match wins, so each code should stand in
  // the table once.
  for (const CodeWords& known : kImagingErrors) {
    if (known.code == code) {
      return std::string(known.words) + " (WINCODEC_ERR_" + known.name + ", " + hexadecimal + ")";
    }
  }
  // The top bit marks a failed HRESULT, which is customarily written in hexadecimal. 0x80004005
  // has it and keeps that form, while 5 goes on to the decimal line below.
  if (code >= 0x80000000u) return std::string("error ") + hexadecimal;
  return "error " + std::to_string(code);
}
