/*
 * Runs one dialog's script: the constructor makes this object the toolkit's front end and the
 * destructor removes it, so every modal session takes its events from the action queue. Calls go
 * in the order openPanes, runActions, then printPanes or printJob. Each pane's record is found by
 * its position in panes_, and current_, set by call(), decides which record an alert joins.
 */
#include "dialog_script.h"

#include <cstdio>

#include "ppd_conflicts.h"
#include "script_actions.h"

// records_ gets one entry per pane the vector holds now, and every record lookup uses a pane's
// offset in it, so the panes must stay in place while the script lives.
DialogScript::DialogScript(std::vector<LoadedPane>& panes) : panes_(panes), records_(panes.size()) {
  pdk::FrontEnd frontEnd;
  frontEnd.runNextEvent = [this] { return runNextAction(); };
  frontEnd.presentAlert = [this](const pdk::Alert& alert) { return presentAlert(alert); };
  frontEnd.presentOpenPanel = [this](const pdk::OpenPanel&) { return takeOpenPanelAnswer(); };
  pdk::Application::shared().setFrontEnd(std::move(frontEnd));
}

DialogScript::~DialogScript() { pdk::Application::shared().setFrontEnd({}); }

// Each pane is opened inside call() in this order; an error from restoreValues is dropped and the
// pane stays open.
void DialogScript::openPanes() {
  for (auto& pane : panes_)
    call(pane, [&] {
      std::string ignored;
      pane.panel->supportedPPDOptionKeys();
      pane.panel->restoreValuesAndReturnError(&ignored);
      records_[static_cast<size_t>(&pane - panes_.data())].panelView = pane.panel->panelView();
      pane.panel->willShow();
    });
}

// Each pass runs one action; actions that start a modal session also pull later actions through
// runNextEvent, so the loop ends once the queue is empty or a failure is set.
bool DialogScript::runActions(std::string* error) {
  while (runNextAction()) {
  }
  if (!failure_) return true;
  *error = *failure_;
  return false;
}

bool DialogScript::runNextAction() {
  // After a failure every modal session ends at once, so the run unwinds.
  if (failure_ || actions_.empty()) return false;
  // The action is removed before it runs, so a modal session it opens gets the following action,
  // not this one again.
  std::string action = std::move(actions_.front());
  actions_.pop_front();
  std::string error;
  if (runAction(action, *this, &error)) return true;
  failure_ = error;
  return false;
}

// Every pane is saved and asked, even after one has refused, so each record and summary is
// complete.
bool DialogScript::printPanes(std::vector<std::pair<std::string, pdk::Value>>* summaries) {
  bool all = true;
  for (auto& pane : panes_) {
    call(pane, [&] {
      std::string ignored;
      pane.panel->saveValuesAndReturnError(&ignored);
      summaries->emplace_back(pane.name, pane.panel->summaryInfo());
    });
    if (!shouldPrint(pane)) all = false;
  }
  return all;
}

bool DialogScript::printJob(ppd_file_s* ppd, const pdk::Value& settings,
                            std::vector<std::pair<std::string, pdk::Value>>* summaries) {
  // The panes' final values are the ones checked: shouldPrint may change them.
  if (!printPanes(summaries)) return false;
  std::vector<PPDConflict> conflicts = jobConflicts(ppd, settings);
  if (conflicts.empty()) return true;
  pdk::Alert alert;
  alert.setMessageText(conflictAlertMessage());
  alert.setInformativeText(conflictAlertDetails(conflicts));
  // This alert runs outside any call(), so unless printJob itself runs inside one, it is printed
  // but listed under no pane.
  alert.runModal();
  return false;
}

bool DialogScript::shouldPrint(LoadedPane& pane) {
  bool answer = call(pane, [&] { return pane.panel->shouldPrint(); });
  // Answers are appended, so a pane asked several times keeps every answer in order.
  records_[static_cast<size_t>(&pane - panes_.data())].shouldPrint.push_back(answer);
  return answer;
}

const PaneRecord& DialogScript::record(const LoadedPane& pane) const {
  return records_[static_cast<size_t>(&pane - panes_.data())];
}

// Message "A" with informative "B\n" prints as "printdialog: alert: A" then "B" on the next line,
// trailing newlines removed.
int DialogScript::presentAlert(const pdk::Alert& alert) {
  std::string text = alert.messageText();
  if (!alert.informativeText().empty()) text += "\n" + alert.informativeText();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::fprintf(stderr, "printdialog: alert: %s\n", text.c_str());
  recordAlert(alert);
  return 0;  // dismissed by its first (only) button
}

// With no pane being called the alert is not recorded.
void DialogScript::recordAlert(const pdk::Alert& alert) {
  if (current_)
    records_[static_cast<size_t>(current_ - panes_.data())].alerts.push_back(
        AlertRecord{alert.messageText(), alert.informativeText(), alert.buttons()});
}

// Answers are used oldest first; an empty queue answers nullopt, the same as Cancel.
std::optional<std::string> DialogScript::takeOpenPanelAnswer() {
  if (openPanelAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(openPanelAnswers_.front());
  openPanelAnswers_.pop_front();
  return answer;
}
