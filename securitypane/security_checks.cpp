// The security panel's enabling rules and its required-field check, before
// saving and before printing.
#include "securitypane/edit_info_table.h"
#include "securitypane/security_pde.h"
#include "securitypane/security_table.h"
#include "securitypane/security_ticket.h"
#include "securitypane/security_util.h"
#include "securitypane/zn_text_field.h"

SECURITYPANE_NAMESPACE_BEGIN

namespace {

// The secure print password must have at least this many characters.
constexpr int32_t kMinimumSecurePasswordLength = 4;
// The print mode's choice (in PPD order) that is secure printing.
constexpr int kSecurePrintModeIndex = 1;

// A label is never disabled, only coloured: black while its control is live, gray otherwise. A
// missing outlet is skipped.
void setLabelLive(const std::shared_ptr<pdk::TextField>& label, bool live) {
  if (label) label->setTextColor(live ? pdk::TextColor::Black : pdk::TextColor::Gray);
}

void setControlEnabled(const std::shared_ptr<pdk::Control>& control, bool enabled) {
  if (control) control->setEnabled(enabled);
}

// Only state 1 counts as on; any other state, or a missing box, counts as off.
bool isOn(const std::shared_ptr<pdk::Button>& box) { return box && box->state() == 1; }

}  // namespace

// Recomputes the dependent controls from the current selections. The secure password group follows
// print-mode choice 1. The user name and password fields need authentication on and row 1 of the
// radio group. The section fields follow the section box.
void SecurityPDE::SecurityEnableControls() {
  const bool securePrint = waitModePopUp && waitModePopUp->indexOfSelectedItem() == kSecurePrintModeIndex;
  setLabelLive(secureTitleStaticText, securePrint);
  setLabelLive(securePasswordStaticText, securePrint);
  setControlEnabled(securePasswordEditText, securePrint);

  const bool authentication = isOn(userAuthenticationCheckBox);
  setControlEnabled(userRadioButton, authentication);
  // With authentication off, the name and password fields are disabled whatever row the radio
  // group shows.
  const bool privateUser = authentication && userRadioButton && userRadioButton->selectedRow() == 1;
  setControlEnabled(userNameEditText, privateUser);
  setControlEnabled(userPasswordEditText, privateUser);
  setLabelLive(userNameStaticText, privateUser);
  setLabelLive(userPasswordStaticText, privateUser);

  const bool sectionManagement = isOn(sectionManagementCheckBox);
  setControlEnabled(sectionNameEditText, sectionManagement);
  setControlEnabled(sectionPasswordEditText, sectionManagement);
  setLabelLive(sectionNameStaticText, sectionManagement);
  setLabelLive(sectionPasswordStaticText, sectionManagement);
}

// Switches back the option that made the failing field required and returns the notice for it, or
// none when nothing changed. A user-name failure turns authentication off; any other field resets
// the print mode to the PPD default. An empty string means a change was made but no notice text
// was found.
std::optional<std::string> SecurityPDE::resetFailingOption(const SecurityRow& row, int32_t printModeIndex,
                                                          int32_t authenticationIndex) {
  SecurityRow* rows = table();
  if (std::string(row.key) == kUserNameKey) {
    // A negative index means the control has no row.
    if (authenticationIndex < 0 || rows[authenticationIndex].value == std::string(kValueFalse)) return std::nullopt;
    rows[authenticationIndex].value = std::string(kValueFalse);
    return SecurityUtil::AuthenticationOffNotice(kSecurityBundleIdentifier).value_or("");
  }
  if (printModeIndex < 0) return std::nullopt;
  const std::optional<std::string> mode = getDefaultValueFromPPD(ppd, kPrintModeKey);
  // There is nothing to reset, and so no notice, when the PPD has no default or the row already
  // holds it.
  if (!mode || rows[printModeIndex].value == mode) return std::nullopt;
  rows[printModeIndex].value = mode;
  // The notice shows the PPD's translated choice text when there is one, else the raw choice
  // keyword.
  const std::string choiceText = getLocalizeValueFromPPD(ppd, kPrintModeKey, *mode).value_or(*mode);
  return SecurityUtil::PrintModeResetNotice(kSecurityBundleIdentifier, choiceText).value_or("");
}

// Returns true when no enabled required text field fails. Rows are walked up to the end marker. At
// save time each failure also switches its option back and queues its line in resetNotices_ for
// shouldPrint.
bool SecurityPDE::SecurityErrorCheck(bool atPrintTime) {
  SecurityRow* rows = table();
  if (!rows) return true;
  const int32_t printModeIndex = searchTableIndex(rows, waitModePopUp.get());
  const int32_t authenticationIndex = searchTableIndex(rows, userAuthenticationCheckBox.get());
  std::string message;
  for (SecurityRow* row = rows; row->kind != kSecurityKindEnd; ++row) {
    auto* field = dynamic_cast<pdk::TextField*>(row->control);
    if (!row->key || !IsEditTextRequired(row->key) || !field || !field->isEnabled()) continue;
    const std::string key = row->key;
    const bool securePassword = key == kSecureKey;
    // The secure password fails when empty or shorter than four characters, so a three-character
    // password fails although it is not empty.
    const bool fails =
        IsEmptyEditText(field) || (securePassword && GetLengthEditText(field) < kMinimumSecurePasswordLength);
    if (!fails) continue;

    std::optional<std::string> text;
    if (securePassword) {
      text = SecurityUtil::SecurePasswordAlert(kSecurityBundleIdentifier, kMinimumSecurePasswordLength,
                                               GetEditTextMaxLength(kSecureKey));
    } else if (key == kUserNameKey) {
      text = SecurityUtil::SecurityEmptyAlert(kSecurityBundleIdentifier, "ZNAuthenticationTLQ770", "UserName",
                                              atPrintTime);
    }
    // A failing field fails the check even when its message is missing.
    std::string line = text.value_or(kRequiredFieldFallbackMessage);
    // Only a save switches options back; a print-time check just reports.
    if (!atPrintTime) {
      if (std::optional<std::string> notice = resetFailingOption(*row, printModeIndex, authenticationIndex)) {
        if (!notice->empty()) line += " " + *notice;
        resetNotices_.push_back(line);
      }
    }
    message += line + "\n";
  }
  if (message.empty()) return true;
  // At print time the alert is left out when quietPrintCheck_ is set, that is, when the save run
  // just before Print has already shown it.
  if (!atPrintTime || !quietPrintCheck_) SecurityUtil::showAlert(message);
  if (!atPrintTime) {
    // This tells the next shouldPrint that the user has seen this alert.
    saveAlertJustShown_ = true;
    updateUI();
  }
  return false;
}

// Refreshes the panel, then either blocks on pending reset notices or runs the print-time check.
// Only on success is the ticket copied to the root settings.
bool SecurityPDE::shouldPrint() {
  updateUI();
  // The save the dialog's Print runs just before has told the user already.
  const bool saveJustAlerted = saveAlertJustShown_;
  // The flag is used once: only the print that directly follows the save sees it.
  saveAlertJustShown_ = false;
  // What a save switched back is shown to the user, and no job leaves with
  // it, until the user has changed a control of the pane.
  if (!resetNotices_.empty()) {
    if (!saveJustAlerted) {
      std::string message;
      for (const std::string& line : resetNotices_) message += line + "\n";
      SecurityUtil::showAlert(message + SecurityUtil::PrintAfterResetAlert(kSecurityBundleIdentifier) + "\n");
    }
    // Printing is refused while notices remain, even when the alert was not shown again;
    // userChangedControl empties the list.
    return false;
  }
  // The quiet flag is set only for the length of this one check.
  quietPrintCheck_ = saveJustAlerted;
  const bool result = SecurityErrorCheck(true);
  quietPrintCheck_ = false;
  if (result) ticketCopyToRoot(printSettings(), printSession());
  return result;
}

SECURITYPANE_NAMESPACE_END
