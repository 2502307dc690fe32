#include "securitypane/security_util.h"

#include "pdk/toolkit.h"
#include "securitypane/security_table.h"

SECURITYPANE_NAMESPACE_BEGIN

std::optional<std::string> SecurityUtil::SecurityEmptyAlert(const std::string& bundleIdentifier,
                                                            const std::string& actionKey, const std::string& itemKey,
                                                            bool loadTiming) {
  const std::optional<std::string> item = localizedString(bundleIdentifier, itemKey);
  const std::optional<std::string> action = localizedString(bundleIdentifier, actionKey);
  if (!item || !action) return std::nullopt;
  if (loadTiming) {
    return formatWithObjects(localizedString(bundleIdentifier, "EmptyStringAlert").value_or(""),
                             {*item, *action, *item});
  }
  return formatWithObjects(localizedString(bundleIdentifier, "EmptyStringAlertOnChange").value_or(""),
                           {*action, *item});
}

namespace {

// The localised text of `key`; none without the bundle or when its strings
// have no text for the key (a table that predates the key).
std::optional<std::string> localizedText(const std::string& bundleIdentifier, const std::string& key) {
  std::optional<std::string> text = localizedString(bundleIdentifier, key);
  // A lookup that hands the key itself back counts as missing, so a strings table without this key
  // never shows the raw key as a message.
  if (!text || *text == key) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> SecurityUtil::SecurePasswordAlert(const std::string& bundleIdentifier, int32_t fewest,
                                                             int32_t most) {
  const std::optional<std::string> format = localizedText(bundleIdentifier, "SecurePassLengthAlert");
  const std::optional<std::string> item = localizedString(bundleIdentifier, "SecurePass");
  const std::optional<std::string> action = localizedString(bundleIdentifier, "SecurePrint");
  // Any missing piece drops back to the generic on-change message, which still needs "SecurePrint"
  // and "SecurePass" to resolve.
  if (!format || !item || !action) return SecurityEmptyAlert(bundleIdentifier, "SecurePrint", "SecurePass", false);
  // The limits go in as decimal text; with fewest 4 and most 8, "4" and "8" fill the third and
  // fourth placeholders.
  return formatWithObjects(*format, {*action, *item, std::to_string(fewest), std::to_string(most)});
}

std::optional<std::string> SecurityUtil::PrintModeResetNotice(const std::string& bundleIdentifier,
                                                              const std::string& choiceText) {
  const std::optional<std::string> format = localizedText(bundleIdentifier, "PrintModeResetNotice");
  const std::optional<std::string> option = localizedString(bundleIdentifier, "PrintModeTLQ770");
  if (!format || !option) return std::nullopt;
  return formatWithObjects(*format, {*option, choiceText});
}

std::optional<std::string> SecurityUtil::AuthenticationOffNotice(const std::string& bundleIdentifier) {
  const std::optional<std::string> format = localizedText(bundleIdentifier, "AuthenticationOffNotice");
  const std::optional<std::string> option = localizedString(bundleIdentifier, "ZNAuthenticationTLQ770");
  if (!format || !option) return std::nullopt;
  return formatWithObjects(*format, {*option});
}

std::string SecurityUtil::PrintAfterResetAlert(const std::string& bundleIdentifier) {
  return localizedText(bundleIdentifier, "PrintAfterResetAlert").value_or(kPrintAfterResetFallbackMessage);
}

void SecurityUtil::showAlert(const std::string& message) {
  pdk::Alert alert;
  alert.setMessageText(message);
  alert.setInformativeText("");
  alert.runModal();
}

std::optional<std::string> SecurityUtil::BoxNumberZeroValueAlert(const std::string&) { return std::nullopt; }

std::string formatWithObjects(const std::string& format, const std::vector<std::string>& arguments) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A lone '%' as the last character is copied as it stands.
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    if (format[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (format[i + 1] == '@') {
      // A surplus %@ still uses up an argument slot but adds nothing, so any later %@ keeps its
      // place in the sequence.
      if (next < arguments.size()) out += arguments[next];
      ++next;
      ++i;
    } else if (size_t dollar = format.find("$@", i + 1);
               dollar != std::string::npos && dollar > i + 1 && dollar - i <= 3 &&
               format.find_first_not_of("0123456789", i + 1) == dollar) {
      // Reached only when one or two characters, all digits, stand between '%' and "$@"; for
      // example "%2$@" with arguments (a, b) gives b.
      const size_t position = std::stoul(format.substr(i + 1, dollar - i - 1));
      // Positions outside 1..count, such as %0$@, add nothing, and positional placeholders do not
      // advance the counter used by %@.
      if (position >= 1 && position <= arguments.size()) out += arguments[position - 1];
      // Moves past "$@" so the loop resumes after the placeholder.
      i = dollar + 1;
    } else {
      // Any other sequence keeps the '%', and the next character is copied on the following pass.
      out += '%';
    }
  }
  return out;
}

SECURITYPANE_NAMESPACE_END
