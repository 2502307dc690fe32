// Conflicts among a job's PPD choices: the choices the job's print settings
// hold are marked on top of the PPD's own marks, as CUPS marks a job's
// options, and libcups checks the PPD's constraints. The dialog shows them
// in one alert and does not print. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "pdk/value.h"

struct ppd_file_s;

// One conflict, in the PPD's texts: "EconoMode (On)" and the choice it
// excludes, or "" for an option libcups flags without a pair of this PPD's
// constraints naming it.
struct PPDConflict {
  std::string first, second;
  bool operator==(const PPDConflict& o) const { return first == o.first && second == o.second; }
};

// The conflicts of the PPD choices among the top-level entries of
// `settings`, each pair once; none when they agree. The PPD's marks are
// left as they were.
std::vector<PPDConflict> jobConflicts(ppd_file_s* ppd, const pdk::Value& settings);

// The alert's texts for `conflicts`.
std::string conflictAlertMessage();
std::string conflictAlertDetails(const std::vector<PPDConflict>& conflicts);
