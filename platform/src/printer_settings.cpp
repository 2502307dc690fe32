/*
 * Finds or makes the nested dictionaries where a pane keeps its per-printer values in the print
 * settings, and copies a dictionary's entries to the top level of the settings.
 */
#include "pdk/printer_settings.h"

namespace pdk {

std::optional<std::string> currentPrinterID(const PrintSession* session) {
  std::shared_ptr<Printer> printer;
  if (PMSessionGetCurrentPrinter(session, &printer) != kPMNoError) return std::nullopt;
  std::string id = PMPrinterGetID(printer.get());
  if (id.empty()) return std::nullopt;
  return id;
}

Value perPrinterSettingsDictionary(PrintSettings* settings, const std::string& modelKey,
                                   const std::string& printerID) {
  if (!settings || modelKey.empty()) return Value();
  if (!PMPrintSettingsGetValue(settings, modelKey).isDictionary()) {
    // A model key that holds a string or number is overwritten with an empty dictionary; the
    // reread below gives null only when the settings did not take the write.
    PMPrintSettingsSetValue(settings, modelKey, Value::dictionary());
  }
  const Value model = PMPrintSettingsGetValue(settings, modelKey);
  if (!model.isDictionary() || printerID.empty()) return Value();
  if (!model.get(printerID).isDictionary()) model.set(printerID, Value::dictionary());
  return model.get(printerID);
}

bool copyEntriesToTopLevel(PrintSettings* settings, const Value& dictionary) {
  const DictionaryStorage* entries = dictionary.dictionaryStorage();
  if (!settings || !entries) return false;
  // Top-level keys of the same name are overwritten.
  for (const auto& [key, value] : *entries) PMPrintSettingsSetValue(settings, key, value);
  return true;
}

}  // namespace pdk
