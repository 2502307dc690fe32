/*
 * Gives the panel's helpers a path into the job's settings: the current printer's ID from the
 * session selects the per-printer dictionary under the model key, and ticketCopyToRoot chains that
 * lookup with copying its entries to the top level of the print settings.
 */
#include "securitypane/security_ticket.h"

#include "pdk/printer_settings.h"

SECURITYPANE_NAMESPACE_BEGIN

std::optional<std::string> ticketGetPrintQueueName(const pdk::PrintSession* session) {
  return pdk::currentPrinterID(session);
}

pdk::Value ticketGetModelDictionary(pdk::PrintSettings* settings, const pdk::PrintSession* session) {
  return pdk::perPrinterSettingsDictionary(settings, kModelSettingsKey, ticketGetPrintQueueName(session).value_or(""));
}

void ticketCFDictionaryMapToTicket(pdk::PrintSettings* settings, const pdk::Value& dictionary) {
  pdk::copyEntriesToTopLevel(settings, dictionary);
}

void ticketCopyToRoot(pdk::PrintSettings* settings, const pdk::PrintSession* session) {
  ticketCFDictionaryMapToTicket(settings, ticketGetModelDictionary(settings, session));
}

SECURITYPANE_NAMESPACE_END
