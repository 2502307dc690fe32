// File URL texts: what the relay sends, what the service reads back from
// whatever a caller sends, and the round trip between them.
#include "pdk/file_url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FileURL, TextOfAPath) {
  EXPECT_EQ(pdk::fileURLText("/Library/Printers/GENERIC/Preferences/quorlin.printers.TLQ770-1/anna-TLQ770-1-profile.plist"),
            "file:///Library/Printers/GENERIC/Preferences/quorlin.printers.TLQ770-1/anna-TLQ770-1-profile.plist");
  EXPECT_EQ(pdk::fileURLText("/tmp/a b%c?d#e"), "file:///tmp/a%20b%25c%3Fd%23e");
  EXPECT_EQ(pdk::fileURLText("/Ä"), "file:///%C3%84");
}

TEST(FileURL, EveryPathComesBackAsItWas) {
  // The path holds every byte value from 1 to 255 after the slash. Zero is left out because
  // pathFromFileURL refuses a zero byte, escaped or raw.
  std::string everyByte = "/";
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  const std::string paths[] = {
      "/",
      "/Library/Printers/GENERIC/Preferences/quorlin.printers.TLQ770-1/anna-TLQ770-1-profile.plist",
      "/tmp/root dir/with spaces/x.plist",
      "/tmp/%41%/?#/..//./",
      "/tmp/J\xC3\xBCrgen-TLQ770-1-profile.plist",
      everyByte,
  };
  // Each path must survive encoding and decoding unchanged, including stray percent signs, ? and #
  // marks, and dot or doubled-slash segments.
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(pdk::pathFromFileURL(pdk::fileURLText(path)), path);
  }
}

TEST(FileURL, OnlyAPlainLocalFileURLHasAPath) {
  struct Case {
    const char* story;
    std::string url;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"escapes decoded", "file:///Library/a%20b.plist", "/Library/a b.plist"},
      {"lower-case escapes", "file:///a%c3%a4", "/a\xC3\xA4"},
      {"the local host named", "file://localhost/x/y", "/x/y"},
      {"an escaped slash is a slash", "file:///x%2Fy", "/x/y"},
      {"dot segments are left to the caller's check", "file:///a/../../etc", "/a/../../etc"},
      {"a bare path", "/Library/a.plist", std::nullopt},
      {"another host", "file://host/x", std::nullopt},
      {"a host that begins like the local one", "file://localhostile/x", std::nullopt},
      {"the local host without a path", "file://localhost", std::nullopt},
      {"no path at all", "file://", std::nullopt},
      {"another scheme", "http:///x", std::nullopt},
      {"the scheme in capitals", "FILE:///x", std::nullopt},
      {"an escape cut short", "file:///x%2", std::nullopt},
      {"a lone percent sign", "file:///x%", std::nullopt},
      {"an escape that is no hex", "file:///x%zz", std::nullopt},
      {"a query", "file:///x?query", std::nullopt},
      {"a fragment", "file:///x#top", std::nullopt},
      {"an escaped zero byte", "file:///p.plist%00.txt", std::nullopt},
      {"a raw zero byte", std::string("file:///p.plist\0.txt", 20), std::nullopt},
      {"empty", "", std::nullopt},
  };
  // SCOPED_TRACE tags any failure with the case's story.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    EXPECT_EQ(pdk::pathFromFileURL(c.url), c.path);
  }
}

}  // namespace
