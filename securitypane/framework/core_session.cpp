/*
 * Provides accessors and set-up for the core session record. The print session is asked of the
 * host callback on first use and cached in the record. The context texts come through
 * ZNPDECoreGetContextArgument and are empty or null without a context. PDECoreOnInitialize fills
 * the product name, queue name and paper option, which PDECoreGetModelDictionary then uses to
 * reach the per-printer settings, so initialization is expected to come first.
 */
#include "securitypane/framework/core_session.h"

#include "pdk/printer_settings.h"
#include "pdk/syslog.h"
#include "securitypane/framework/print_settings_access.h"
#include "securitypane/framework/session_ppd.h"
#include "securitypane/framework/status.h"

SECURITY_FRAMEWORK_NAMESPACE_BEGIN

pdk::PrintSession* ZNGetPMPrintSession(ZNPDECoreSession* session) {
  if (!session) return nullptr;
  // If the host hands back null, the next call asks again.
  if (!session->session && session->object) session->session = session->object->printSession();
  return session->session;
}

ZNPDECoreContext* ZNPDECoreGetContextArgument(ZNPDECoreSession* session) {
  return session ? session->Context : nullptr;
}

ZNPDECoreContext* PDECoreGetContextArgument(ZNPDECoreSession* session) { return ZNPDECoreGetContextArgument(session); }

std::string PDECoreGetPPDProductNameArgument(ZNPDECoreSession* session) {
  ZNPDECoreContext* context = ZNPDECoreGetContextArgument(session);
  return context ? context->ppdProductName : std::string();
}

std::string PDECoreGetPluginNameArgument(ZNPDECoreSession* session) {
  ZNPDECoreContext* context = ZNPDECoreGetContextArgument(session);
  return context ? context->pluginName : std::string();
}

std::string PDECoreGetPrintQueueNameArgument(ZNPDECoreSession* session) {
  ZNPDECoreContext* context = ZNPDECoreGetContextArgument(session);
  return context ? context->printQueueName : std::string();
}

_PPDUIOption* PDECoreGetPPDPapers(ZNPDECoreSession* session) {
  ZNPDECoreContext* context = ZNPDECoreGetContextArgument(session);
  return context ? &context->ppdPapers : nullptr;
}

int32_t PDECoreOnInitialize(ZNPDECoreSession* session) {
  ZNPDECoreContext* context = ZNPDECoreGetContextArgument(session);
  // Without a context nothing is set, and kParamErr is returned.
  if (!context) return kParamErr;
  context->ppdProductName = kPPDProductName;
  std::shared_ptr<pdk::Printer> printer;
  // Without a current printer, the queue name keeps its earlier value.
  if (pdk::PMSessionGetCurrentPrinter(ZNGetPMPrintSession(session), &printer) == pdk::kPMNoError) {
    context->printQueueName = pdk::PMPrinterGetID(printer.get());
  }
  ppd_file_s* ppd = nullptr;
  // If the PPD cannot be read, ppdPapers is left as it was and the call still succeeds.
  if (GetPPDReference(session, &ppd) == kNoErr) {
    // Without a marked paper the record is still filled; it serves the
    // paper look-ups either way.
    SetupPPDUIOption(&context->ppdPapers, ppd, "PageSize");
    FreePPDReference(ppd);
  }
  return kNoErr;
}

pdk::Value PDECoreGetModelDictionary(ZNPDECoreSession* session) {
  const std::string product = PDECoreGetPPDProductNameArgument(session);
  pdk::PrintSettings* settings = nullptr;
  const int32_t status = ZNGetPrintSettings(session, &settings);
  // On failure the error is logged and null settings are passed on, so the look-up below can yield
  // null.
  if (status != kNoErr || product.empty()) {
    pdk::systemLog(pdk::LogPriority::Error, "PDECoreGetModelDictionary error1:%d", static_cast<int>(status));
    settings = nullptr;
  }
  pdk::Value perPrinter =
      pdk::perPrinterSettingsDictionary(settings, product, PDECoreGetPrintQueueNameArgument(session));
  if (perPrinter.isNull()) pdk::systemLog(pdk::LogPriority::Error, "PDECoreGetModelDictionary error3");
  return perPrinter;
}

std::optional<std::string> ZNCopyLocalizedStringFromTableInBundle(ZNPDECoreSession* session, const std::string& key,
                                                                  const std::string& table) {
  // Without a session or bundle there is no string.
  if (!session || !session->Bundle) return std::nullopt;
  return session->Bundle->localizedString(key, table);
}

SECURITY_FRAMEWORK_NAMESPACE_END
