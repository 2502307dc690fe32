// Where the panes keep their values in the print settings: the per-printer
// settings dictionary under the model's key and the printer's identifier,
// its repair of stored values of another type, and the copy to the top
// level.
#include "pdk/printer_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using pdk::PrintSettings;
using pdk::Value;

constexpr const char* kModel = "TLQ770-1";

Value dictionaryWith(const std::string& key, const Value& value) {
  Value dictionary = Value::dictionary();
  dictionary.set(key, value);
  return dictionary;
}

TEST(PerPrinterSettings, MadeOnFirstUseAndSharedWithTheSettings) {
  PrintSettings settings;
  Value office = pdk::perPrinterSettingsDictionary(&settings, kModel, "Office");
  ASSERT_TRUE(office.isDictionary());
  EXPECT_EQ(office.count(), 0u);
  // Changed in place: the print settings hold the same objects.
  office.set("ZNEdgeType", "Strong");
  EXPECT_TRUE(settings.getValue(kModel).get("Office").sameObject(office));
  EXPECT_TRUE(pdk::perPrinterSettingsDictionary(&settings, kModel, "Office").sameObject(office));
  // A second printer gets a dictionary of its own beside the first.
  Value lab = pdk::perPrinterSettingsDictionary(&settings, kModel, "Lab");
  EXPECT_FALSE(lab.sameObject(office));
  EXPECT_EQ(settings.getValue(kModel).count(), 2u);
}

TEST(PerPrinterSettings, StoredValuesOfAnotherTypeAreReplacedOthersKept) {
  Value twoPrinters = dictionaryWith("Office", Value("x"));
  twoPrinters.set("Lab", dictionaryWith("ZNEdgeType", "Off"));
  struct Case {
    const char* story;
    Value stored;          // under the model's key; null: nothing
    const char* officeEdge;  // what Office's dictionary holds afterwards; null: empty
  };
  const Case cases[] = {
      {"nothing stored", Value(), nullptr},
      {"a string as the model dictionary", Value("garbage"), nullptr},
      {"an array as the model dictionary", Value::array(), nullptr},
      {"a number as the printer's dictionary", dictionaryWith("Office", Value(5)), nullptr},
      {"another printer's dictionary stays", twoPrinters, nullptr},
      {"the printer's own values stay", dictionaryWith("Office", dictionaryWith("ZNEdgeType", "Light")), "Light"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    PrintSettings settings;
    if (!c.stored.isNull()) settings.setValue(kModel, c.stored);
    Value office = pdk::perPrinterSettingsDictionary(&settings, kModel, "Office");
    ASSERT_TRUE(office.isDictionary());
    EXPECT_TRUE(settings.getValue(kModel).get("Office").sameObject(office));
    if (c.officeEdge) {
      EXPECT_EQ(office.get("ZNEdgeType").asString(), c.officeEdge);
    } else {
      EXPECT_EQ(office.count(), 0u);
    }
  }
  // Repairing Office's entry left Lab's as it was.
  EXPECT_EQ(twoPrinters.get("Lab").get("ZNEdgeType").asString(), "Off");
}

TEST(PerPrinterSettings, NoneWithoutSettingsPrinterOrWritableModel) {
  EXPECT_TRUE(pdk::perPrinterSettingsDictionary(nullptr, kModel, "Office").isNull());

  // Without a printer the model dictionary is still made, for later use.
  PrintSettings noPrinter;
  EXPECT_TRUE(pdk::perPrinterSettingsDictionary(&noPrinter, kModel, "").isNull());
  EXPECT_TRUE(noPrinter.getValue(kModel).isDictionary());

  PrintSettings noModelKey;
  EXPECT_TRUE(pdk::perPrinterSettingsDictionary(&noModelKey, "", "Office").isNull());
  EXPECT_EQ(noModelKey.dictionary().count(), 0u);

  // Locked settings that hold no model dictionary cannot be given one.
  PrintSettings locked;
  locked.locked = true;
  EXPECT_TRUE(pdk::perPrinterSettingsDictionary(&locked, kModel, "Office").isNull());
}

TEST(CurrentPrinterID, NoneWithoutAPrinterOrWithAnEmptyIdentifier) {
  pdk::PrintSession session;
  EXPECT_EQ(pdk::currentPrinterID(nullptr), std::nullopt);
  EXPECT_EQ(pdk::currentPrinterID(&session), std::nullopt);
  session.currentPrinter = std::make_shared<pdk::Printer>(pdk::Printer{"", "usb://x", ""});
  EXPECT_EQ(pdk::currentPrinterID(&session), std::nullopt);
  session.currentPrinter->id = "Office";
  EXPECT_EQ(pdk::currentPrinterID(&session), "Office");
}

TEST(CopyEntriesToTopLevel, EveryEntryReachesTheTopLevel) {
  PrintSettings settings;
  settings.setValue("ZNEdgeType", "Off");
  Value entries = dictionaryWith("ZNEdgeType", "Strong");
  entries.set("ZNGlossyMode", "True");
  EXPECT_TRUE(pdk::copyEntriesToTopLevel(&settings, entries));
  EXPECT_EQ(settings.getValue("ZNEdgeType").asString(), "Strong");
  EXPECT_EQ(settings.getValue("ZNGlossyMode").asString(), "True");

  EXPECT_FALSE(pdk::copyEntriesToTopLevel(&settings, Value("not a dictionary")));
  EXPECT_FALSE(pdk::copyEntriesToTopLevel(nullptr, entries));
  EXPECT_EQ(settings.dictionary().count(), 2u);
}

}  // namespace
