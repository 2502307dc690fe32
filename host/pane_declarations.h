// Which panes belong to a printer: its PPD names each print-dialog extension
// of the printer model with one line
//   *APDialogExtension: "colorpane.plugin"
// A PPD may come from anywhere (a network printer's driver), so it only
// chooses among the bundles of the dialog's own plug-ins folder: a value
// must be a bundle's folder name there, never a path.
#pragma once

#include <string>
#include <vector>

struct ppd_file_s;

// The bundle names `ppd` declares, each once. A value
// that is not a bundle name (a path, "..", no ".plugin" ending, characters
// other than letters, digits, '.', '_' and '-') is left out and reported in
// `warnings`. None for a PPD without declarations, or no PPD.
std::vector<std::string> declaredPaneBundles(ppd_file_s* ppd, std::vector<std::string>* warnings);
