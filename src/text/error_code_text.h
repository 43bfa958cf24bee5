// Words for the error codes that the system's message table lacks: the Windows Imaging
// Component's own (facility 0x898), which its calls return for a picture or an encoder that
// fails. Portable, so that it is tested everywhere.
#ifndef MAZE_TEXT_ERROR_CODE_TEXT_H_
#define MAZE_TEXT_ERROR_CODE_TEXT_H_

#include <cstdint>
#include <string>

// A WINCODEC_ERR_ code in words and in hexadecimal, as "the image's header is damaged
// (WINCODEC_ERR_BADHEADER, 0x88982F61)"; any other HRESULT (at or above 0x80000000) as
// "error 0x80004005", and any other code as "error 5".
std::string error_code_text(uint32_t code);

#endif  // MAZE_TEXT_ERROR_CODE_TEXT_H_
