/*
 * Keeps the print settings, session and PPD the dialog hands to a colour view, and installs the
 * control table a subclass builds, with each bound row's PPD choices read into lists the view
 * owns. All other work on the table is forwarded to PDECommon. getControlData returns null until
 * installControlTable succeeds.
 */
#include "colorpane/color_view.h"

#include "colorpane/pde_common.h"

COLORPANE_NAMESPACE_BEGIN

void PDEColorView::setPMPrint(pdk::PrintSettings* settings, pdk::PrintSession* printSession) {
  setting = settings;
  session = printSession;
}

// Only the size is kept and the origin is moved to zero, so a rect {30, 40, 200, 100} becomes {0,
// 0, 200, 100}.
void PDEColorView::setViewBounds(const pdk::Rect& rect) { setBounds(pdk::Rect{0, 0, rect.width, rect.height}); }

bool PDEColorView::installControlTable(const PDEControlRow* rows, int16_t count) {
  // count includes the terminator, so the last row is not checked; with a count of 1 or less
  // nothing is checked.
  for (int i = 0; i + 1 < count; ++i)
    if (!rows[i].control) return false;  // the view description did not connect every control
  // The old rows point into choiceLists_, so both are released together before the new rows are
  // copied in.
  deallocPDEControlTable();
  ctrlTable.assign(rows, rows + count);
  ctrlCount = count;
  // This scan stops at the first null control, so rows must end in the terminator.
  for (PDEControlRow* row = ctrlTable.data(); row->control; ++row) {
    if (!row->ppdKey || !*row->ppdKey) continue;
    ChoiceListRef choices;
    // When the PPD lacks the option, choices stays empty and row->choices becomes null.
    PDECommon::commonGetPPDArrayForUIOption(ppd, row->ppdKey, &choices);
    row->choices = choices.get();
    // Moving the unique_ptr keeps the list at the same address, so row->choices stays valid as the
    // vector grows.
    if (choices) choiceLists_.push_back(std::move(choices));
  }
  return true;
}

void PDEColorView::deallocPDEControlTable() {
  ctrlTable.clear();
  choiceLists_.clear();
}

void PDEColorView::addPPDArray(const pdk::Value& array) { PDECommon::commonAddPPDArray(array, getControlData()); }

void PDEColorView::createPDEItemForPPDKey() { PDECommon::commonBuildPDEItem(getControlData(), ppd); }

void PDEColorView::getSummaryText(const pdk::Value& dict, const pdk::Value& array) {
  PDECommon::commonGetSummaryText(getControlData(), dict, array);
}

void PDEColorView::setControlValueToTicket() {
  PDECommon::commonSyncTicketFromPane(setting, session, getControlData());
}

void PDEColorView::getControlValueFromTicket() {
  PDECommon::commonSyncPaneFromTicket(setting, session, getControlData());
}

void PDEColorView::defaultFromPPDInfo() { PDECommon::commonDefaultFromPPDInfo(getControlData()); }

COLORPANE_NAMESPACE_END
