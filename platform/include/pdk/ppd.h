// libcups' PPD records as the panes and the dialogs read them: the PPD API,
// which Debian marks deprecated although it is the interface the printing
// system still hands PPD records through, included without its warnings;
// and the texts of a record as UTF-8. Header only: a target that includes
// it links libcups itself. Files that call the API also disable the warning
// for their own calls.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <cups/ppd.h>

#include <string>

#include "pdk/text.h"

namespace pdk {

// The encoding of the texts of an open record. libcups converts every text
// to UTF-8 when it opens the file, whatever the file declares; without a
// record, Mac OS Roman.
inline TextEncoding ppdRecordEncoding(const ppd_file_t* ppd) {
  return ppd ? TextEncoding::UTF8 : TextEncoding::MacRoman;
}

// A text of the record (an option's or a choice's translation) as UTF-8,
// never decoded a second time (ppdRecordText); "" for none.
inline std::string ppdText(ppd_file_t* ppd, const char* text) {
  const bool declared = ppd && ppdFindAttr(ppd, "LanguageEncoding", nullptr) != nullptr;
  return ppdRecordText(text ? text : "", declared);
}

}  // namespace pdk

#pragma GCC diagnostic pop
