// File URL texts as the relay sends them and the service reads them back:
// the absolute string of a file URL made from a POSIX path, and the path of
// such a text. The service decodes what any local user sends, so decoding
// refuses everything but a plain local file URL. Pure functions,
// thread-safe.
#pragma once

#include <optional>
#include <string>

namespace pdk {

// "file://" followed by `path`, every byte other than letters, digits and
// "-._~/!$&'()*+,;=:@" written as %XX (upper-case hex).
std::string fileURLText(const std::string& path);

// The path of a file URL text: "file://" or "file://localhost" followed by
// an absolute path, %XX escapes decoded (either case). Nullopt for any other
// scheme or host, a query or fragment, a broken escape, or a path that would
// hold a zero byte.
std::optional<std::string> pathFromFileURL(const std::string& urlText);

}  // namespace pdk
