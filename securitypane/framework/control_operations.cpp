// Operations on a control without a record: filling pop-ups and titles
// from the PPD, item states, icons, hidden state and static texts.
#include <optional>

#include "pdk/file_url.h"
#include "pdk/ppd.h"
#include "securitypane/framework/control_data.h"
#include "securitypane/framework/session_ppd.h"
#include "securitypane/framework/status.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

SECURITY_FRAMEWORK_NAMESPACE_BEGIN

namespace {

// The image at a path or a file URL; null when it cannot be read.
pdk::ImageRef loadImage(const std::string& url) {
  // A file URL is turned into its path; any other text is used as a path directly.
  const std::optional<std::string> path = pdk::pathFromFileURL(url);
  return pdk::Image::imageWithContentsOfFile(path ? *path : url);
}

}  // namespace

void CCRebuildPopupMenuWithPPDOption(pdk::PopUpButton* popup, const _PPDUIOption* option) {
  if (!popup) return;
  // The pop-up is emptied even when `option` is null, so a null option leaves it with no items.
  popup->removeAllItems();
  if (!option) return;
  // Items are appended even when two share a title, so that an item's index
  // stays its choice's index.
  for (const auto& choice : option->choices) popup->addItem(choice.alias, pdk::Value(choice.keyword));
}

void CCDisableMenuItemsWithInstallableOption(pdk::PopUpButton* popup, const _PPDUIOption* option,
                                             ZNPDECoreSession* session) {
  if (!popup) return;
  // This is set off even when no option or PPD is available.
  popup->autoenablesItems = false;
  ppd_file_s* ppd = nullptr;
  // No PPD reference was taken on these paths, so none is freed.
  if (!option || GetPPDReference(session, &ppd) != kNoErr) return;
  const pdk::Value installable = CreatePPDInstallableOptionDict(ppd);
  const pdk::Value constraints = CreatePPDConstraintsArray(ppd);
  for (size_t i = 0; i < constraints.count(); ++i) {
    const pdk::Value constraint = constraints.at(i);
    const pdk::Value option1 = constraint.get("option1");
    const pdk::Value current = installable.get(option1.asString());
    // A constraint applies only when its first option's installed value equals choice1. For
    // example, with option1 "X", choice1 "False", and installed X "False", it is checked further.
    if (!option1.isString() || !current.isString() || current.asString() != constraint.get("choice1").asString()) {
      continue;
    }
    // The constraint's second option must also be this pop-up's option.
    if (constraint.get("option2").asString() != option->keyword) continue;
    const int32_t index = PPDUIOptionKeyToIndex(option, constraint.get("choice2").asString());
    // choice2 becomes an item index because items follow the option's choice order. A negative
    // index or a missing item is skipped.
    if (index >= 0 && popup->itemAtIndex(index)) popup->setItemEnabled(index, false);
  }
  FreePPDReference(ppd);
}

// The second argument is ignored. flags receives each item's enabled state in order, and the
// return is the item count, or -1 without a pop-up.
int32_t CCGetPopupButtonItemState(const pdk::PopUpButton* popup, int32_t, std::vector<bool>* flags) {
  if (!popup) return -1;
  if (flags) {
    flags->clear();
    for (const auto& item : popup->items()) flags->push_back(item.enabled);
  }
  return popup->numberOfItems();
}

void CCControlSetIconWithPath(pdk::View* control, const std::string& url) {
  auto* imageView = dynamic_cast<pdk::ImageView*>(control);
  if (!imageView) return;
  // A failed load keeps the view's current image.
  if (pdk::ImageRef image = loadImage(url)) imageView->setImage(image);
}

void CCControlSetHidden(pdk::View* control, bool hidden) {
  if (control) control->setHidden(hidden);
}

void CCControlSetStaticText(pdk::View* control, const std::string& text) {
  // Controls that are not text fields are left unchanged.
  if (auto* field = dynamic_cast<pdk::TextField*>(control)) field->setStringValue(text);
}

// The pop-up is emptied first. Without a PPD, a key, or a matching option, it is hidden. Otherwise
// each choice's text becomes an item titled in order, with the choice keyword as its value.
void initPopupByPPD(ppd_file_s* ppd, pdk::PopUpButton* popup, const char* key) {
  if (!popup) return;
  popup->removeAllItems();
  ppd_option_t* option = ppd && key ? ppdFindOption(ppd, key) : nullptr;
  if (!option) {
    popup->setHidden(true);
    return;
  }
  for (int i = 0; i < option->num_choices; ++i) {
    popup->addItem(PPDTextToString(ppd, option->choices[i].text),
                   pdk::Value(option->choices[i].choice));
  }
}

void initTxtTitleByPPD(ppd_file_s* ppd, pdk::View* control, const char* key, bool isStaticText) {
  ppd_option_t* option = ppd && key ? ppdFindOption(ppd, key) : nullptr;
  if (!option || !control) return;
  const std::string text = PPDTextToString(ppd, option->text);
  if (isStaticText) {
    // Static text gets a colon appended: "Paper Size" becomes "Paper Size:". Other controls take
    // the bare text as their title only when they are pdk::Control.
    CCControlSetStaticText(control, text + ":");
  } else if (auto* button = dynamic_cast<pdk::Control*>(control)) {
    button->setTitle(text);
  }
}

SECURITY_FRAMEWORK_NAMESPACE_END
