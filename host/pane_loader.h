// Loading pane bundles: the "*.plugin" folders of a plug-ins folder that
// the printer's PPD declares (pane_declarations.h) are opened, their shared
// libraries loaded with dlopen(RTLD_LOCAL), and their entry objects asked
// for printer-module panels. No other bundle's code is ever loaded.
#pragma once

#include <string>
#include <vector>

#include "pdk/pde.h"

struct LoadedPane {
  std::string name;  // bundle name without "pane": "color"
  pdk::BundleRef bundle;
  std::shared_ptr<pdk::PDEPlugIn> plugIn;
  pdk::PDEPanelRef panel;
  void* library = nullptr;
};

// The plug-ins folder beside the running program: bin/../plugins in a build
// tree, bin/../lib/tlq770-1/plugins once installed, else the build's folder.
std::string defaultPluginFolder();

// Load the bundles of `folder` named in `bundles` (folder names,
// "colorpane.plugin"), in name order. A name the folder lacks, and a bundle
// that cannot be loaded, are reported in `warnings` and skipped.
std::vector<LoadedPane> loadPanes(const std::string& folder, const std::vector<std::string>& bundles,
                                  const pdk::PDEHostCallbackRef& host, std::vector<std::string>* warnings);
