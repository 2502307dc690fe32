// Where the panes keep their values in the job's print settings: under the
// model's key (the model settings dictionary), then under the current
// printer's identifier (the per-printer settings dictionary, string values),
// and copied to the top level of the print settings, where the printer's
// filters read them. One rule for every pane. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "pdk/printing.h"
#include "pdk/value.h"

namespace pdk {

// The identifier of the session's current printer; none without a current
// printer or when its identifier is empty.
std::optional<std::string> currentPrinterID(const PrintSession* session);

// The per-printer settings dictionary of `printerID` under `modelKey`,
// changed in place (the print settings hold the same objects). A missing
// level is made, and so is a level that holds something other than a
// dictionary (nothing can read such a value; without the dictionary the
// pane's choices would silently miss the job): the value is replaced by an
// empty dictionary, other printers' dictionaries stay. Null without
// settings, when locked settings hold no model settings dictionary, or
// without a printer identifier.
Value perPrinterSettingsDictionary(PrintSettings* settings, const std::string& modelKey,
                                   const std::string& printerID);

// Set every entry of `dictionary` at the top level of the print settings.
// False (nothing copied) without settings or when it is not a dictionary.
bool copyEntriesToTopLevel(PrintSettings* settings, const Value& dictionary);

}  // namespace pdk
