// The dialog's side for an in-process security panel in the benchmarks: a
// PPD read once (as the dialog reads it before any pane), printer "Office",
// and the job's settings and page format on US Letter.
#pragma once

#include <memory>
#include <string>

#include "pdk/pde.h"
#include "pdk/printing.h"

// libcups marks its whole PPD interface deprecated; the dialog uses it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

class SecurityBenchHost : public pdk::PDEHostCallback {
 public:
  explicit SecurityBenchHost(const std::string& ppdPath) : ppd_(ppdOpenFile(ppdPath.c_str())) {
    markDefaults();
    session_.currentPrinter = std::make_shared<pdk::Printer>(pdk::Printer{"Office", "", "Office"});
    format_.paper = pdk::Paper{"Letter", 612, 792, 12, 12, 12, 12};
  }
  ~SecurityBenchHost() override {
    if (ppd_) ppdClose(ppd_);
  }
  SecurityBenchHost(const SecurityBenchHost&) = delete;
  SecurityBenchHost& operator=(const SecurityBenchHost&) = delete;

  ppd_file_s* ppdFile() override { return ppd_; }
  pdk::PrintSettings* printSettings() override { return &settings_; }
  pdk::PrintSession* printSession() override { return &session_; }
  pdk::PageFormat* pageFormat() override { return &format_; }
  // Start the next dialog afresh: empty settings, the PPD's defaults.
  void reset() {
    for (const std::string& key : settings_.dictionary().keys()) settings_.removeValue(key);
    markDefaults();
  }

 private:
  void markDefaults() {
    if (ppd_) ppdMarkDefaults(ppd_);
  }

  ppd_file_t* ppd_;
  pdk::PrintSettings settings_;
  pdk::PrintSession session_;
  pdk::PageFormat format_;
};

#pragma GCC diagnostic pop
