/*
 * Runs one scripted step per call, sending it to the GTK performer or to the model's performer
 * through the session's dialog, and then flushes the pane mirrors.
 */
#include "script_runner.h"

#include "gtk_actions.h"
#include "print_dialog_window.h"
#include "script_actions.h"

bool ScriptRunner::runNext() {
  if (failed() || steps_.empty() || dialog_.outcome() != PrintDialogWindow::Outcome::Open) return false;
  ScriptStep step = std::move(steps_.front());
  steps_.pop_front();
  std::string error;
  bool done = step.performer == ActionPerformer::Gtk ? runGtkAction(step.action, dialog_, &error)
                                                     : runAction(step.action, dialog_.session().dialog(), &error);
  PaneMirror::flushAll();
  // An empty message is replaced by one that names the action, so failed() turns true and later
  // calls to runNext refuse.
  if (!done) error_ = error.empty() ? "the action '" + step.action + "' failed" : error;
  return done;
}
