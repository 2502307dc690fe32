// Colour pane timings: a whole panel cycle on the bundled PPD, the rule
// table over the compound table, and an XML property-list read and write
// of a file the size of a full profile list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "colorpane/pde_common.h"
#include "colorpane/pde_plugin_interface.h"
#include "colorpane/quick_color_rules.h"
#include "pdk/plist.h"
#include "pdk/ppd.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The dialog side for the colour panel. It hands out the shared PPD plus settings, a session and a
// page format of its own, so a host made per iteration starts with empty settings.
class BenchHost : public pdk::PDEHostCallback {
 public:
  explicit BenchHost(ppd_file_t* file) : ppd(file) {
    // The current printer is named "Office"; its other two fields are left empty.
    session.currentPrinter = std::make_shared<pdk::Printer>(pdk::Printer{"Office", "", ""});
  }
  ppd_file_s* ppdFile() override { return ppd; }
  pdk::PrintSettings* printSettings() override { return &settings; }
  pdk::PrintSession* printSession() override { return &session; }
  pdk::PageFormat* pageFormat() override { return &format; }
  // This is not owned here: the same file belongs to Setup and is shared by every host, so it
  // stays open for the whole process.
  ppd_file_t* ppd;
  pdk::PrintSettings settings;
  pdk::PrintSession session;
  pdk::PageFormat format;
};

// One-time process setup, reached through setup(), so the first benchmark that runs pays for it.
struct Setup {
  Setup() {
    setenv("TLQ770_ROOT", "/nonexistent-bench-root", 1);  // no helper program: no profile requests
    // The colour pane's bundle goes into a global here, before any benchmark creates a panel.
    colorpane::pluginBundle = pdk::Bundle::open(std::string(TLQ_BINARY_DIR) + "/plugins/colorpane.plugin");
    ppd = ppdOpenFile((std::string(TLQ_SOURCE_DIR) + "/resources/TLQ770-1.ppd").c_str());
    // Defaults are marked once; no benchmark marks them again between iterations.
    ppdMarkDefaults(ppd);
  }
  ppd_file_t* ppd;
};

Setup& setup() {
  // A function-local static is built on the first call, and C++11 makes that initialisation
  // thread-safe.
  static Setup s;
  return s;
}

// Create the panel and run the calls a dialog makes around one print.
void BM_ColorPanelCycle(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    // Creating the host and the panel is inside the timed loop, so the figure includes
    // construction.
    auto host = std::make_shared<BenchHost>(s.ppd);
    auto panel = std::make_shared<colorpane::PDEPlugInInterface>();
    panel->initWithCallback(host);
    std::string err;
    // DoNotOptimize keeps the result observable, so the call cannot be dropped.
    benchmark::DoNotOptimize(panel->supportedPPDOptionKeys());
    // Errors are ignored, and err is reused by both calls.
    panel->restoreValuesAndReturnError(&err);
    panel->saveValuesAndReturnError(&err);
    benchmark::DoNotOptimize(panel->summaryInfo());
  }
}
BENCHMARK(BM_ColorPanelCycle)->Unit(benchmark::kMicrosecond);

void BM_QuickColorRules(benchmark::State& state) {
  Setup& s = setup();
  // All setup stays outside the loop, so only the constraint pass is timed. The table belongs to
  // the panel, which stays alive for the whole loop.
  auto host = std::make_shared<BenchHost>(s.ppd);
  auto panel = std::make_shared<colorpane::PDEPlugInInterface>();
  panel->initWithCallback(host);
  std::string err;
  panel->restoreValuesAndReturnError(&err);
  const colorpane::PDEControlRow* table = panel->compoundTable();
  for (auto _ : state) colorpane::vColorPresetConstraints(table);
}
BENCHMARK(BM_QuickColorRules)->Unit(benchmark::kNanosecond);

// 3 classes × 6 field dictionaries × 500 keys, like a full profile list.
pdk::Value profileSizedDictionary() {
  static const char* kClasses[] = {"RGB", "SIM", "DST"};
  static const char* kFields[] = {"IndexOnDevice", "InMenu", "ProfileClass", "FileName", "ProfileName", "Location"};
  pdk::Value root = pdk::Value::dictionary();
  for (const char* cls : kClasses) {
    pdk::Value fields = pdk::Value::dictionary();
    for (int f = 0; f < 6; ++f) {
      pdk::Value slots = pdk::Value::dictionary();
      for (int i = 0; i < 500; ++i) {
        char key[64];
        // Keys are zero-padded to four digits: f = 1 with i = 42 gives "InMenu0042". The longest
        // one, "IndexOnDevice0499", fits in 64 bytes.
        std::snprintf(key, sizeof key, "%s%04d", kFields[f], i);
        // Only f = 3 (FileName) and f = 4 (ProfileName) hold strings, such as "PROFILE12.ICC" for
        // i = 12; the rest hold i % 7, so 12 gives 5. That makes 9000 leaves in all.
        if (f == 3 || f == 4) slots.set(key, pdk::Value(std::string("PROFILE") + std::to_string(i) + ".ICC"));
        else slots.set(key, pdk::Value(int64_t{i % 7}));
      }
      fields.set(kFields[f], slots);
    }
    root.set(cls, fields);
  }
  return root;
}

void BM_PlistWriteRead(benchmark::State& state) {
  pdk::Value dict = profileSizedDictionary();
  char tmpl[] = "/tmp/bench-plist-XXXXXX";
  // mkstemp rewrites the Xs in tmpl itself. Only the name is needed, so the descriptor is closed
  // at once.
  int fd = mkstemp(tmpl);
  close(fd);
  for (auto _ : state) {
    // Each iteration rewrites the file and reads it back, so the time covers both.
    pdk::writePlistFile(tmpl, dict);
    benchmark::DoNotOptimize(pdk::readPlistFile(tmpl));
  }
  unlink(tmpl);
}
BENCHMARK(BM_PlistWriteRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
