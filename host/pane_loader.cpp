/*
 * Finds the declared pane bundles among the "*.plugin" entries of a plug-ins folder and loads each
 * one's shared library and entry object. bundleFolders lists and sorts the folder. loadPanes first
 * warns about declared names the folder lacks, then walks the sorted list, so panes come out in
 * folder-name order rather than PPD order. Each bundle goes through opening, dlopen, the entry
 * symbol, initWithBundle and the panel request; a failing step adds a warning and moves on to the
 * next bundle.
 */
#include "pane_loader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The names of the "*.plugin" entries of `folder`, sorted.
std::vector<std::string> bundleFolders(const std::string& folder) {
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.c_str());
  // A folder that cannot be opened yields no entries, so loadPanes then reports every declared
  // name as missing.
  if (!dir) return out;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() > 7 && name.compare(name.size() - 7, 7, ".plugin") == 0) out.push_back(name);
  }
  ::closedir(dir);
  // readdir gives no order. Sorting makes the binary_search in loadPanes valid and fixes the order
  // of the panes.
  std::sort(out.begin(), out.end());
  return out;
}

std::string paneName(const std::string& bundleName) {
  const std::string suffix = "pane";
  // A trailing "pane" is stripped only when something remains before it: "colorpane" gives
  // "color", while "pane" stays "pane".
  if (bundleName.size() > suffix.size() && bundleName.compare(bundleName.size() - 4, 4, suffix) == 0)
    return bundleName.substr(0, bundleName.size() - 4);
  return bundleName;
}

}  // namespace

std::string defaultPluginFolder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    std::string exe(buf, static_cast<size_t>(n));
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    for (const char* rel : {"/../plugins", "/../lib/tlq770-1/plugins"})
      if (::access((dir + rel).c_str(), R_OK) == 0) return dir + rel;
  }
  return TLQ_PLUGIN_DIR;
}

std::vector<LoadedPane> loadPanes(const std::string& folder, const std::vector<std::string>& bundles,
                                  const pdk::PDEHostCallbackRef& host, std::vector<std::string>* warnings) {
  const std::vector<std::string> present = bundleFolders(folder);
  for (const std::string& name : bundles)
    if (!std::binary_search(present.begin(), present.end(), name))
      warnings->push_back(folder + " holds no pane bundle " + name + " (declared by the PPD)");
  std::vector<LoadedPane> panes;
  for (const std::string& name : present) {
    if (std::find(bundles.begin(), bundles.end(), name) == bundles.end()) continue;
    const std::string path = folder + "/" + name;
    pdk::BundleRef bundle = pdk::Bundle::open(path);
    if (!bundle) {
      warnings->push_back(path + ": no readable Resources/Info.plist");
      continue;
    }
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps
    // this library's symbols out of the lookup for bundles loaded after it.
    void* lib = ::dlopen(bundle->executablePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      warnings->push_back(path + ": " + ::dlerror());
      continue;
    }
    auto create = reinterpret_cast<pdk::PDEPlugInCreateFn>(::dlsym(lib, pdk::kPDEPlugInEntrySymbol));
    if (!create) {
      warnings->push_back(path + ": no entry symbol " + pdk::kPDEPlugInEntrySymbol);
      continue;
    }
    std::shared_ptr<pdk::PDEPlugIn> plugIn(create());
    if (!plugIn || !plugIn->initWithBundle(bundle)) {
      warnings->push_back(path + ": the entry object refused the bundle");
      continue;
    }
    auto panels = plugIn->PDEPanelsForType(pdk::kPrinterModulePanelType, host);
    if (!panels) continue;  // the bundle offers no printer-module panel
    // Each panel gets its own entry, sharing the bundle, the entry object and the library handle.
    for (auto& panel : *panels) panes.push_back(LoadedPane{paneName(bundle->name()), bundle, plugIn, panel, lib});
  }
  return panes;
}
