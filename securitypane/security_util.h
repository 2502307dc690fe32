// SecurityUtil: the required-field alert of the security panel, its message
// texts from the pane's strings and the modal alert that shows them. Main
// thread only (the alert is modal).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "securitypane/namespace.h"

SECURITYPANE_NAMESPACE_BEGIN

// The close of a refused print's alert when the pane's strings are missing.
inline constexpr const char* kPrintAfterResetFallbackMessage =
    "Nothing was printed. Check the security settings, then print again.";

class SecurityUtil {
 public:
  // The message for an empty or short item: with `loadTiming` the
  // localised "EmptyStringAlert" filled with (item, action, item), else
  // "EmptyStringAlertOnChange" with (action, item). None when no bundle is
  // registered as `bundleIdentifier`.
  static std::optional<std::string> SecurityEmptyAlert(const std::string& bundleIdentifier,
                                                       const std::string& actionKey, const std::string& itemKey,
                                                       bool loadTiming);
  // The message for a secure print password that is missing or outside its
  // limits: the localised "SecurePassLengthAlert" filled with (action,
  // item, fewest, most characters); where the strings have no such text,
  // the "EmptyStringAlertOnChange" message. None without the bundle.
  static std::optional<std::string> SecurePasswordAlert(const std::string& bundleIdentifier, int32_t fewest,
                                                        int32_t most);
  // What a failing save switched back, to follow its message: the print
  // mode to `choiceText` ("PrintModeResetNotice" with option and choice),
  // or user authentication off ("AuthenticationOffNotice" with option).
  // None without the bundle or the text.
  static std::optional<std::string> PrintModeResetNotice(const std::string& bundleIdentifier,
                                                         const std::string& choiceText);
  static std::optional<std::string> AuthenticationOffNotice(const std::string& bundleIdentifier);
  // The line that closes the alert of a print refused because a save
  // switched something back ("PrintAfterResetAlert"; a fixed text without
  // the strings).
  static std::string PrintAfterResetAlert(const std::string& bundleIdentifier);
  // Show `message` in a modal alert with the default button only; return
  // when the user dismisses it.
  static void showAlert(const std::string& message);
  // Answers none; the panel has no numeric field to check.
  static std::optional<std::string> BoxNumberZeroValueAlert(const std::string& itemKey);
};

// `format` with each "%@" replaced by the next argument and each "%N$@" by
// argument N; "%%" is "%". Anything else stays as it is, so a translated
// format can never read a missing argument.
std::string formatWithObjects(const std::string& format, const std::vector<std::string>& arguments);

SECURITYPANE_NAMESPACE_END
