// Copying the PPD's constraints and picking a pane's own.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "pdk/ppd.h"
#include "securitypane/framework/debug_log.h"
#include "securitypane/framework/status.h"
#include "securitypane/framework/ui_constraints.h"

// Only the numbered code gets comments; the session and constraint-pass code above has none.
SECURITY_FRAMEWORK_NAMESPACE_BEGIN

namespace {

// The copy below relies on libcups giving each constraint field exactly kConstraintFieldSize
// bytes; a different size stops the build instead of letting copyField read or write past a field.
static_assert(sizeof(ppd_const_t::option1) == kConstraintFieldSize, "libcups keeps the same field size");

// Byte for byte, with the terminator made sure of.
void copyField(char (&field)[kConstraintFieldSize], const char (&source)[kConstraintFieldSize]) {
  std::memcpy(field, source, kConstraintFieldSize);
  // A source field filled to its last byte still reads as a bounded string; longer text is cut to
  // kConstraintFieldSize - 1 characters.
  field[kConstraintFieldSize - 1] = '\0';
}

// The arrays handed out for panes point into these nodes, so they are invalid once this runs. Each
// next pointer is read before its node is deleted. The head and count are reset, so a second call
// finds an empty chain.
void releaseChain(_UIConstraintsList* list) {
  for (_UIConstraintsListLocalCtrl* node = list->pTopOfLocalCtrl; node;) {
    _UIConstraintsListLocalCtrl* next = node->next;
    delete node;
    node = next;
  }
  list->pTopOfLocalCtrl = nullptr;
  list->iNumOfLocalAlloc = 0;
}

}  // namespace

// The chain is freed with the list, whether or not the release call ran first.
_UIConstraintsList::~_UIConstraintsList() { releaseChain(this); }

int32_t UIConstraintsPPDInitializeArgument(ppd_file_s* ppd, _UIConstraintsList* list) {
  if (!ppd || !list) {
    _ErrorLog("Invalid Parameter");
    return kInvalidParameter;
  }
  // A repeated call replaces the earlier copy instead of appending to it.
  list->ppdConstT.clear();
  list->iNumOfUIConstraints = 0;
  // Zero or a negative count leaves an empty list with count 0 and still succeeds.
  if (ppd->num_consts <= 0) return kNoErr;
  list->ppdConstT.resize(static_cast<size_t>(ppd->num_consts));
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& source = ppd->consts[i];
    UIConstraintRecord& copy = list->ppdConstT[static_cast<size_t>(i)];
    copyField(copy.option1, source.option1);
    copyField(copy.choice1, source.choice1);
    copyField(copy.option2, source.option2);
    copyField(copy.choice2, source.choice2);
  }
  list->iNumOfUIConstraints = ppd->num_consts;
  return kNoErr;
}

int32_t UIConstraintsPPDFinalize(_UIConstraintsList* list) {
  if (!list) {
    _ErrorLog("Invalid Parameter");
    return kParamErr;
  }
  list->ppdConstT.clear();
  list->iNumOfUIConstraints = 0;
  return kNoErr;
}

const UIConstraintRecord* CreateUIConstrainstPPDListForEveryUserPaneArgument(const UIConstraintsKeyEntry* keyTable,
                                                                             int32_t* count, _UIConstraintsList* list) {
  if (!list || !count) {
    _ErrorLog("Invalid Parameter");
    return nullptr;
  }
  // The scan stops at the smallest of the stored count, the cap and the vector's real size; for
  // example, 10000 copied constraints give 8192 scanned ones.
  const size_t considered = static_cast<size_t>(
      std::min({list->iNumOfUIConstraints, kMaxPaneConstraints, static_cast<int32_t>(list->ppdConstT.size())}));
  // One look-up per option instead of one comparison per key.
  std::unordered_set<std::string> keys;
  // The key table ends at its first empty key, and a null table gives no keys and so an empty
  // array. strnlen keeps a key without a terminator within kKeyTableKeySize bytes.
  for (const UIConstraintsKeyEntry* entry = keyTable; entry && entry->key[0]; ++entry) {
    keys.emplace(entry->key, strnlen(entry->key, kKeyTableKeySize));
  }
  // A node is made even when nothing matches; count is then 0, and data() of the empty vector may
  // be null.
  auto* node = new _UIConstraintsListLocalCtrl();
  node->self = node;
  for (size_t i = 0; i < considered; ++i) {
    const UIConstraintRecord& c = list->ppdConstT[i];
    // Either side naming a pane key is enough; the set compares exact bytes, so letter case
    // counts.
    if (keys.count(c.option1) || keys.count(c.option2)) node->constraints.push_back(c);
  }
  *count = static_cast<int32_t>(node->constraints.size());
  // The node goes at the tail, so the chain keeps creation order; previous is the old tail, or
  // null for the first node.
  _UIConstraintsListLocalCtrl** link = &list->pTopOfLocalCtrl;
  _UIConstraintsListLocalCtrl* previous = nullptr;
  while (*link) {
    previous = *link;
    link = &(*link)->next;
  }
  node->previous = previous;
  *link = node;
  // UpdateCST takes a non-zero node count as the sign that the pane list exists.
  ++list->iNumOfLocalAlloc;
  return node->constraints.data();
}

int32_t ReleaseUIConstrainstPPDListForEveryUserPaneArgument(_UIConstraintsList* list) {
  if (list) releaseChain(list);
  return kNoErr;
}

SECURITY_FRAMEWORK_NAMESPACE_END
