/*
 * Builds file URL texts from POSIX paths and reads paths back from them. On the way out, every
 * byte outside a fixed safe set is percent-encoded. On the way in, only an empty or "localhost"
 * host, an absolute path and well-formed escapes are accepted.
 */
#include "pdk/file_url.h"

#include <string_view>

namespace pdk {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";  // followed by the path

bool isPlainURLByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char h) {
  if (h >= '0' && h <= '9') return h - '0';
  if (h >= 'a' && h <= 'f') return h - 'a' + 10;
  if (h >= 'A' && h <= 'F') return h - 'A' + 10;
  return -1;
}

}  // namespace

std::string fileURLText(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url(kFileScheme);
  for (unsigned char c : path) {
    if (isPlainURLByte(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

std::optional<std::string> pathFromFileURL(const std::string& urlText) {
  std::string_view rest(urlText);
  if (rest.substr(0, kFileScheme.size()) != kFileScheme) return std::nullopt;
  rest.remove_prefix(kFileScheme.size());
  if (rest.substr(0, kLocalHost.size()) == kLocalHost && rest.substr(kLocalHost.size(), 1) == "/") {
    rest.remove_prefix(kLocalHost.size());
  }
  if (rest.empty() || rest.front() != '/') return std::nullopt;  // another host, or no path
  std::string path;
  path.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '?' || c == '#' || c == '\0') return std::nullopt;
    if (c != '%') {
      path += c;
      continue;
    }
    // Two hex digits must follow: "%4" at the end fails, and "%00" is refused like a raw zero
    // byte.
    if (i + 2 >= rest.size()) return std::nullopt;
    const int hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    path += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return path;
}

}  // namespace pdk
