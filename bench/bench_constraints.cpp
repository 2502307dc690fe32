// Opening a PPD with many constraints on one large option (constraint_ppd.h:
// 200, 2 000 and 20 000 generated constraints and choices, in its three
// shapes), in three steps:
// libcups reading and marking the PPD alone; the security panel opening on
// it in process (creation, restore, view, willShow: one constraint pass
// each time it refreshes); and a whole printdialog run on it with both
// panes. Every figure should grow in proportion to the constraints.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "constraint_ppd.h"
#include "pdk/task.h"
#include "security_bench_host.h"
#include "securitypane/security_pde.h"

namespace {

const std::string kPlugins = std::string(TLQ_BINARY_DIR) + "/plugins";

// The generated PPDs, each written once, in a scratch folder that is also
// the system root of the printdialog runs (no helper program there).
class GeneratedPPDs {
 public:
  GeneratedPPDs() {
    char pattern[] = "/tmp/tlq-bench-constraints-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    ::setenv("TLQ770_ROOT", folder_.c_str(), 1);
  }
  ~GeneratedPPDs() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // The PPD's path, or "" when it cannot be written.
  std::string path(ConstraintShape shape, int count) {
    const auto key = std::make_pair(shape, count);
    auto found = paths_.find(key);
    if (found != paths_.end()) return found->second;
    const std::string path =
        folder_ + "/" + std::to_string(static_cast<int>(shape)) + "-" + std::to_string(count) + ".ppd";
    return paths_[key] = writeConstraintPPD(path, count, shape) ? path : std::string();
  }

 private:
  std::string folder_;
  std::map<std::pair<ConstraintShape, int>, std::string> paths_;
};

GeneratedPPDs& generated() {
  static GeneratedPPDs ppds;
  return ppds;
}

void BM_LibcupsOpensThePPD(benchmark::State& state, ConstraintShape shape) {
  const std::string path = generated().path(shape, static_cast<int>(state.range(0)));
  if (path.empty()) return state.SkipWithError("cannot write the PPD");
  for (auto _ : state) {
    // What the dialog does before any pane: read, mark the defaults.
    SecurityBenchHost host(path);
    if (!host.ppdFile()) return state.SkipWithError("libcups cannot read the PPD");
  }
}

void BM_SecurityPanelOpens(benchmark::State& state, ConstraintShape shape) {
  const std::string path = generated().path(shape, static_cast<int>(state.range(0)));
  pdk::BundleRef bundle = pdk::Bundle::open(kPlugins + "/securitypane.plugin");
  if (path.empty() || !bundle) return state.SkipWithError("no PPD or no securitypane bundle");
  auto host = std::make_shared<SecurityBenchHost>(path);
  if (!host->ppdFile()) return state.SkipWithError("libcups cannot read the PPD");
  for (auto _ : state) {
    host->reset();
    auto pane = std::make_shared<securitypane::SecurityPDE>();
    if (!pane->initWithCallback(host, bundle)) return state.SkipWithError("no panel");
    std::string ignored;
    pane->restoreValuesAndReturnError(&ignored);
    pane->panelView();
    pane->willShow();
  }
}

void BM_PrintDialogRun(benchmark::State& state, ConstraintShape shape) {
  const std::string path = generated().path(shape, static_cast<int>(state.range(0)));
  if (path.empty()) return state.SkipWithError("cannot write the PPD");
  for (auto _ : state) {
    const pdk::TaskResult result = pdk::runTask(std::string(TLQ_BINARY_DIR) + "/bin/printdialog",
                                                {"--ppd", path, "--printer-id", "Office", "--out", "/dev/null"});
    if (result.exitStatus != 0) return state.SkipWithError("printdialog failed");
  }
}

BENCHMARK_CAPTURE(BM_LibcupsOpensThePPD, tags, ConstraintShape::Tags)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibcupsOpensThePPD, modes, ConstraintShape::Modes)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibcupsOpensThePPD, every_mode, ConstraintShape::EveryMode)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecurityPanelOpens, tags, ConstraintShape::Tags)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecurityPanelOpens, modes, ConstraintShape::Modes)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecurityPanelOpens, every_mode, ConstraintShape::EveryMode)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintDialogRun, tags, ConstraintShape::Tags)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintDialogRun, modes, ConstraintShape::Modes)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintDialogRun, every_mode, ConstraintShape::EveryMode)
    ->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
