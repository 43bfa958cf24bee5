#include "console/texts.h"

#include <cctype>
#include <cstddef>

namespace {

struct TextEntry {
  std::string_view utf8;
  std::string_view gbk;
};

// Indexed by Text. The GBK bytes are spelled out so that no compiler setting can re-encode
// them; GB2312 and GB18030 give the same bytes for all of these texts.
constexpr TextEntry kTexts[] = {
    // 请输入：迷宫长、宽：
    {"请输入：迷宫长、宽：",
     "\xc7\xeb\xca\xe4\xc8\xeb\xa3\xba\xc3\xd4\xb9\xac\xb3\xa4\xa1\xa2\xbf\xed\xa3\xba"},
    // 输入不合法！
    {"输入不合法！", "\xca\xe4\xc8\xeb\xb2\xbb\xba\xcf\xb7\xa8\xa3\xa1"},
    // 长或宽不可为0！
    {"长或宽不可为0！", "\xb3\xa4\xbb\xf2\xbf\xed\xb2\xbb\xbf\xc9\xce\xaa\x30\xa3\xa1"},
    // 长或宽不可超过1000！
    {"长或宽不可超过1000！",
     "\xb3\xa4\xbb\xf2\xbf\xed\xb2\xbb\xbf\xc9\xb3\xac\xb9\xfd\x31\x30\x30\x30\xa3\xa1"},
    // 输入迷宫（0可走，1不可走）：
    {"输入迷宫（0可走，1不可走）：",
     "\xca\xe4\xc8\xeb\xc3\xd4\xb9\xac\xa3\xa8\x30\xbf\xc9\xd7\xdf\xa3\xac\x31\xb2\xbb\xbf\xc9"
     "\xd7\xdf\xa3\xa9\xa3\xba"},
    // 没有可走的路径!
    {"没有可走的路径!", "\xc3\xbb\xd3\xd0\xbf\xc9\xd7\xdf\xb5\xc4\xc2\xb7\xbe\xb6\x21"},
    // 按任意键退出程序...
    {"按任意键退出程序...",
     "\xb0\xb4\xc8\xce\xd2\xe2\xbc\xfc\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2\x2e\x2e\x2e"},
    // 无法写入标准输出：
    {"无法写入标准输出：",
     "\xce\xde\xb7\xa8\xd0\xb4\xc8\xeb\xb1\xea\xd7\xbc\xca\xe4\xb3\xf6\xa3\xba"},
    // 无法读取标准输入：
    {"无法读取标准输入：",
     "\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1\xb1\xea\xd7\xbc\xca\xe4\xc8\xeb\xa3\xba"},
};

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view text_bytes(Text text, Charset charset) {
  const TextEntry& entry = kTexts[static_cast<size_t>(text)];
  return charset == Charset::kGbk ? entry.gbk : entry.utf8;
}

bool is_gbk_family(std::string_view charset_name) {
  return equals_ignoring_case(charset_name, "GBK") ||
         equals_ignoring_case(charset_name, "GB2312") ||
         equals_ignoring_case(charset_name, "GB18030");
}
