// Chooses the character set of the texts from the platform and the user's locale.
#include "text/texts.h"

#ifdef _WIN32
#include "text/windows_text.h"
#else
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#endif  // _WIN32

#ifdef _WIN32

Charset output_charset(int fd) {
  // A console gets UTF-16, converted from the UTF-8 texts, and shows it right on any code page,
  // which is left alone; a file or a pipe gets the GBK bytes of code page 936.
  return console_handle(fd) != nullptr ? Charset::kUtf8 : Charset::kGbk;
}

#else

const char* locale_named(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

Charset output_charset(int) {
  const char* name = locale_named("LC_CTYPE");
  if (name == nullptr) return Charset::kUtf8;

  // Ask the C library first: an installed "zh_CN" names no character set but uses GB2312. The
  // global locale is left untouched, so nothing else in the program changes with it.
  if (locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t{})) {
    const bool gbk = is_gbk_family(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return gbk ? Charset::kGbk : Charset::kUtf8;
  }
  // Not installed here: go by the name, as in zh_CN.GBK or zh_CN.gb18030@euro.
  std::string_view charset = name;
  const size_t dot = charset.find('.');
  if (dot == std::string_view::npos) return Charset::kUtf8;
  charset.remove_prefix(dot + 1);
  charset = charset.substr(0, charset.find('@'));
  return is_gbk_family(charset) ? Charset::kGbk : Charset::kUtf8;
}

#endif  // _WIN32
