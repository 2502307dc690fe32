// Merging, clean-up and count normalisation of tables in memory, and the
// window's merge with the file.
#include <gtest/gtest.h>

#include <vector>

#include "profile_builders.h"
#include "profiles/profile_list.h"
#include "profiles/profile_paths.h"
#include "temp_root.h"

using namespace profiles;

namespace {

// One slot as a case describes it: its index on the device, its InMenu value and its file name.
struct SlotState {
  int32_t index;
  int32_t inMenu;
  const char* file;
};

// Each InMenu value is checked against all four readers. For example, 3 is shown in menus, is not
// found by a walk, is a printer profile and toggles to 1. Toggling swaps the pairs 1↔3, 2↔4 and
// 5↔6, while 0, 7 and -1 map to themselves.
TEST(InMenuStates, MenusWalkKindAndCheckBoxPairs) {
  // The states of an entry, as the management window and the menus read them.
  struct Case {
    int32_t inMenu;
    bool shown, foundByWalk, printerProfile;
    int32_t toggled;
  } cases[] = {
      {0, false, false, false, 0}, {1, false, false, true, 3}, {2, false, true, true, 4},
      {3, true, false, true, 1},   {4, true, true, true, 2},    {5, false, false, false, 6},
      {6, true, false, false, 5},  {7, false, false, false, 7}, {-1, false, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inMenu);
    EXPECT_EQ(isShownInMenus(c.inMenu), c.shown);
    EXPECT_EQ(isFoundByWalk(c.inMenu), c.foundByWalk);
    EXPECT_EQ(isPrinterProfile(c.inMenu), c.printerProfile);
    EXPECT_EQ(toggledInMenu(c.inMenu), c.toggled);
  }
  // A pop-up's profile type names its list by a code of its own.
  EXPECT_EQ(listClassOfProfileType(kProfileTypeRGB), kListClassRGB);
  EXPECT_EQ(listClassOfProfileType(kProfileTypeDestination), kListClassDST);
  EXPECT_EQ(listClassOfProfileType(kProfileTypeSimulation), kListClassSIM);
  EXPECT_EQ(listClassOfProfileType(kProfileTypeNone), -1);
  // 4 is not a profile type, so no list class can be asked for it.
  EXPECT_FALSE(isProfileType(4));
}

// In every case below, an unindexed entry with InMenu 3 or 4 gets index 501 and InMenu 3. Any
// other InMenu with a name is wiped and the count drops to 0. After that, salvage turns InMenu 3
// into 6 and leaves 4 as it is. For example, {0, 4, "B.ICC"} becomes {501, 3} and then InMenu 6.
TEST(ProfileListCleanUp, CleanSalvageTable) {
  // One entry per case, alone in its table, run through clean-up then salvage.
  struct Case {
    SlotState before;
    SlotState afterClean;
    int32_t countAfterClean;
    int32_t inMenuAfterSalvage;
  } cases[] = {
      {{0, 4, "B.ICC"}, {501, 3, "B.ICC"}, 1, 6},  // menu entry without index is kept
      {{0, 3, "B.ICC"}, {501, 3, "B.ICC"}, 1, 6},
      {{0, 6, "B.ICC"}, {0, 0, ""}, 0, 0},  // registered, no index: cleared
      {{0, 2, "B.ICC"}, {0, 0, ""}, 0, 0},
      {{0, 1, "B.ICC"}, {0, 0, ""}, 0, 0},
      {{0, 5, "B.ICC"}, {0, 0, ""}, 0, 0},
      {{0, 4, ""}, {0, 4, ""}, 1, 4},         // no name: left alone
      {{12, 3, "C.ICC"}, {12, 3, "C.ICC"}, 1, 6},  // indexed: salvage only
      {{12, 4, "C.ICC"}, {12, 4, "C.ICC"}, 1, 4},
      {{12, 3, ""}, {12, 3, ""}, 1, 3},
  };
  for (const Case& c : cases) {
    auto list = listOf({makeEntry(c.before.index, c.before.inMenu, c.before.file)});
    // Every case starts from the same availability, so only the index, InMenu and name differ
    // between cases.
    list->entry[0].ProfileAvailability = 3;
    ZNPListCleanProfile_Dict(list.get());
    SCOPED_TRACE(testing::Message() << "index " << c.before.index << " InMenu " << c.before.inMenu << " '"
                                    << c.before.file << "'");
    EXPECT_EQ(list->entry[0].IndexOnDevice, c.afterClean.index);
    EXPECT_EQ(list->entry[0].InMenu, c.afterClean.inMenu);
    EXPECT_EQ(fileNameAt(*list, 0), c.afterClean.file);
    EXPECT_EQ(list->iNum, c.countAfterClean);
    // A cleared slot must equal a default entry in every field, not only in the three checked
    // above.
    if (c.afterClean.inMenu == 0) {
      EXPECT_TRUE(sameEntry(list->entry[0], ProfileEntry{}));
    }
    // Salvage runs on the result of clean-up. The expected value therefore follows from
    // afterClean, not from before.
    ZNPListSalvage_Dict(list.get());
    EXPECT_EQ(list->entry[0].InMenu, c.inMenuAfterSalvage);
  }
}

TEST(ProfileListCleanUp, CleaningAFreeSlotKeepsTheCount) {
  // A free slot with a leftover name is cleared without lowering the count
  // of the slots in use.
  auto list = listOf({makeEntry(1, 3, "A.ICC")});
  // InMenu 0 marks the slot as free even though it still holds a name.
  list->entry[1] = makeEntry(0, 0, "STALE.ICC");
  ZNPListCleanProfile_Dict(list.get());
  EXPECT_EQ(list->iNum, 1);
  EXPECT_TRUE(sameEntry(list->entry[1], ProfileEntry{}));
}

// Padding compacts the used slots 0, 2, 5 and 499 into slots 0 to 3. It keeps their order and all
// their fields, as the availability of 7 moving with C.ICC shows.
TEST(ProfileListCleanUp, PaddingMovesUsedSlotsToTheFrontInOrder) {
  auto list = emptyList();
  list->entry[0] = makeEntry(1, 3, "A.ICC");
  list->entry[2] = makeEntry(2, 6, "B.ICC");
  list->entry[5] = makeEntry(3, 2, "C.ICC");
  list->entry[5].ProfileAvailability = 7;
  list->entry[499] = makeEntry(4, 1, "D.ICC");
  // The count is deliberately wrong (four slots are in use), to show that padding does not
  // recount.
  list->iNum = 3;  // not changed by padding, whatever it is
  ZNPListPaddingProfile_Dict(list.get());
  EXPECT_EQ(fileNameAt(*list, 0), "A.ICC");
  EXPECT_EQ(fileNameAt(*list, 1), "B.ICC");
  EXPECT_EQ(fileNameAt(*list, 2), "C.ICC");
  EXPECT_EQ(list->entry[2].ProfileAvailability, 7);
  EXPECT_EQ(fileNameAt(*list, 3), "D.ICC");
  // The table has 500 slots, so every slot after the four moved ones must be empty.
  for (int slot = 4; slot < 500; ++slot) EXPECT_TRUE(sameEntry(list->entry[slot], ProfileEntry{})) << slot;
  EXPECT_EQ(list->iNum, 3);
}

// When the count differs from the number of slots with a nonzero InMenu, it becomes that number
// and any used slot at or past it is cleared. For example, slots {0, 1, 3} with count 2 give count
// 3, and slot 3 (not below 3) is cleared. When the count already equals the number of used slots,
// nothing changes.
TEST(ProfileListCleanUp, CountCheckTable) {
  struct Case {
    std::vector<int> usedSlots;
    int32_t count;
    int32_t expected;
    bool slot3Kept;
  } cases[] = {
      {{0, 1, 2, 3}, 3, 4, true},
      {{0, 1, 2, 3}, 5, 4, true},
      {{0, 1, 2, 3}, 4, 4, true},
      {{0, 1, 3}, 2, 3, false},    // used slot past the new count is cleared
      {{0, 1, 3}, 3, 3, true},     // equal: nothing changes, hole or not
      {{}, -4, 0, false},
  };
  for (const Case& c : cases) {
    auto list = emptyList();
    // Each entry gets the nonzero index slot + 1 and InMenu 3, so it counts as in use.
    for (int slot : c.usedSlots) list->entry[slot] = makeEntry(slot + 1, 3, "A.ICC");
    list->iNum = c.count;
    ZNPlistCheckWithInMenu_Dict(list.get());
    EXPECT_EQ(list->iNum, c.expected) << "count " << c.count;
    EXPECT_EQ(list->entry[3].InMenu != 0, c.slot3Kept) << "count " << c.count;
  }
}

// The merge keeps file entries found by a walk (InMenu 2 or 4) unless the window deleted them or
// holds an edited copy. A copy must match the name exactly, case included, and the fourth
// makeEntry argument, which these cases call location. File entries with InMenu 6 are dropped. The
// kept file entries come first, followed by the edited ones.
TEST(ProfileListMapping, KeepsWalkFoundEntriesTheWindowDidNotShow) {
  const ProfileEntry found = makeEntry(1, 2, "A.ICC", 4);
  struct Case {
    const char* what;
    ProfileEntry fileEntry;
    std::vector<ProfileEntry> edited;
    std::vector<ProfileEntry> deleted;
    std::vector<std::string> expectedFiles;
  } cases[] = {
      {"kept alone", found, {}, {}, {"A.ICC"}},
      {"InMenu 4 kept too", makeEntry(1, 4, "A.ICC"), {}, {}, {"A.ICC"}},
      {"deleted", found, {}, {makeEntry(0, 6, "A.ICC", 4)}, {}},
      {"edited copy wins", found, {makeEntry(9, 6, "A.ICC", 4)}, {}, {"A.ICC"}},
      {"other location is another profile", found, {makeEntry(9, 6, "A.ICC", 5)}, {}, {"A.ICC", "A.ICC"}},
      {"case matters", found, {}, {makeEntry(0, 6, "a.icc", 4)}, {"A.ICC"}},
      {"registered never kept from the file", makeEntry(1, 6, "A.ICC"), {}, {}, {}},
      {"edited follow kept", found, {makeEntry(9, 6, "E.ICC")}, {}, {"A.ICC", "E.ICC"}},
  };
  for (const Case& c : cases) {
    auto file = listOf({c.fileEntry});
    auto edited = emptyList(), deleted = emptyList(), out = emptyList();
    for (const ProfileEntry& e : c.edited) edited->entry[edited->iNum++] = e;
    for (const ProfileEntry& e : c.deleted) deleted->entry[deleted->iNum++] = e;
    // The merge returns the number of edited entries it was given, whatever it keeps.
    EXPECT_EQ(ZNPListMapping_Pap(edited.get(), file.get(), out.get(), deleted.get()), edited->iNum) << c.what;
    ASSERT_EQ(out->iNum, static_cast<int32_t>(c.expectedFiles.size())) << c.what;
    for (size_t i = 0; i < c.expectedFiles.size(); ++i) EXPECT_EQ(fileNameAt(*out, i), c.expectedFiles[i]) << c.what;
  }
}

// The file's 500 entries fill the output first, so all 500 edited entries are dropped.
TEST(ProfileListMapping, StopsAtFiveHundredEntries) {
  auto file = emptyList(), edited = emptyList(), deleted = emptyList(), out = emptyList();
  for (int i = 0; i < 500; ++i) {
    file->entry[i] = makeEntry(i + 1, 2, ("F" + std::to_string(i) + ".ICC").c_str());
    edited->entry[i] = makeEntry(600 + i, 6, ("E" + std::to_string(i) + ".ICC").c_str());
  }
  file->iNum = edited->iNum = 500;
  ZNPListMapping_Pap(edited.get(), file.get(), out.get(), deleted.get());
  EXPECT_EQ(out->iNum, 500);
  EXPECT_EQ(fileNameAt(*out, 499), "F499.ICC");
}

// The output holds at most 500 entries. 497 file entries plus 3 edited ones fit exactly, and a
// fourth one overflows. An edited entry matching H7.ICC at the same location, or a deletion of
// H7.ICC, takes one file entry out, so 496 + 4 fit again. A different location does not match, so
// that case still gives 501.
TEST(ProfileListMapping, KeepsAllEditedOnlyWhileTheFileEntriesLeaveRoom) {
  // 497 walk-found profiles the window did not show, one of them H7.ICC.
  auto file = emptyList();
  for (int i = 0; i < 497; ++i) file->entry[i] = makeEntry(i + 1, 2, ("H" + std::to_string(i) + ".ICC").c_str());
  file->iNum = 497;
  struct Case {
    const char* what;
    std::vector<ProfileEntry> edited;
    std::vector<ProfileEntry> deleted;
    bool keepsAll;
  } cases[] = {
      {"497 + 3", {makeEntry(500, 6, "A"), makeEntry(501, 6, "B"), makeEntry(502, 6, "C")}, {}, true},
      {"497 + 4", {makeEntry(500, 6, "A"), makeEntry(501, 6, "B"), makeEntry(502, 6, "C"), makeEntry(503, 6, "D")},
       {}, false},
      {"an edited copy replaces the file's",
       {makeEntry(500, 6, "A"), makeEntry(501, 6, "B"), makeEntry(502, 6, "C"), makeEntry(503, 6, "H7.ICC")}, {},
       true},
      {"a deleted file entry makes room",
       {makeEntry(500, 6, "A"), makeEntry(501, 6, "B"), makeEntry(502, 6, "C"), makeEntry(503, 6, "D")},
       {makeEntry(8, 4, "H7.ICC")}, true},
      {"another location is another profile",
       {makeEntry(500, 6, "A"), makeEntry(501, 6, "B"), makeEntry(502, 6, "C"), makeEntry(503, 6, "H7.ICC", 5)}, {},
       false},
  };
  for (const Case& c : cases) {
    auto edited = emptyList(), deleted = emptyList(), out = emptyList();
    for (const ProfileEntry& e : c.edited) edited->entry[edited->iNum++] = e;
    for (const ProfileEntry& e : c.deleted) deleted->entry[deleted->iNum++] = e;
    EXPECT_EQ(mappingKeepsAllEdited(edited.get(), file.get(), deleted.get()), c.keepsAll) << c.what;
    // The merge itself agrees: the last edited entry is its last entry.
    ZNPListMapping_Pap(edited.get(), file.get(), out.get(), deleted.get());
    // When the edits are not all kept, the output is filled by file entries and ends on one of
    // them instead.
    EXPECT_EQ(fileNameAt(*out, out->iNum - 1) == fileNameAt(*edited, edited->iNum - 1), c.keepsAll) << c.what;
  }
}

// The file's RGB list holds 499 walk-found entries. Going by the argument order at the next call,
// the third argument takes the destination edits and the first the RGB edits. 499 + 2 RGB entries
// exceed 500, so the whole write returns -1. The file then stays byte-for-byte as it was, even
// though its destination part alone would fit.
TEST(ProfileListMapping, WindowWriteThatWouldDropEditsWritesNothing) {
  TempRoot root;
  ASSERT_EQ(ZNPListSetProfilePaths("TLQ770-1", "anna"), 0);
  const std::string path = root.profileFolder() + "anna-TLQ770-1-profile.plist";
  auto fileRgb = emptyList();
  for (int i = 0; i < 499; ++i) fileRgb->entry[i] = makeEntry(i + 1, 2, ("H" + std::to_string(i) + ".ICC").c_str());
  fileRgb->iNum = 499;
  auto empty = emptyList();
  ASSERT_EQ(ZNPListWriteProfile_All(fileRgb.get(), empty.get(), empty.get()), 0);

  // Two added destination profiles fit; two added RGB profiles do not.
  auto two = listOf({makeEntry(500, 6, "A.ICM"), makeEntry(501, 6, "B.ICM")});
  // This write succeeds, so the content captured below already includes the destination edits.
  ASSERT_EQ(ZNPListWriteProfile_All_Pap(empty.get(), empty.get(), two.get(), empty.get(), empty.get(), empty.get()),
            0);
  const std::string before = readWholeFile(path);
  EXPECT_EQ(ZNPListWriteProfile_All_Pap(two.get(), empty.get(), two.get(), empty.get(), empty.get(), empty.get()),
            -1);
  EXPECT_EQ(readWholeFile(path), before);
}

// WALK.ICC (InMenu 2) is kept from the file. GONE.ICC was deleted by the window. OLD.ICM (InMenu
// 6) is not carried over from the file. NEW.ICM follows the kept entries.
TEST(ProfileListMapping, WindowWriteMergesWithTheFile) {
  TempRoot root;
  ASSERT_EQ(ZNPListSetProfilePaths("TLQ770-1", "anna"), 0);
  auto fileRgb = listOf({makeEntry(1, 2, "WALK.ICC"), makeEntry(2, 4, "GONE.ICC"), makeEntry(3, 6, "OLD.ICM")});
  auto empty = emptyList();
  ASSERT_EQ(ZNPListWriteProfile_All(fileRgb.get(), empty.get(), empty.get()), 0);

  // The window showed and deleted GONE.ICC and added NEW.ICM.
  auto editedRgb = listOf({makeEntry(500, 6, "NEW.ICM")});
  auto deletedRgb = listOf({makeEntry(2, 4, "GONE.ICC")});
  ASSERT_EQ(ZNPListWriteProfile_All_Pap(editedRgb.get(), empty.get(), empty.get(), deletedRgb.get(), empty.get(),
                                        empty.get()),
            0);
  auto r = emptyList(), s = emptyList(), d = emptyList();
  ASSERT_EQ(ZNPListReadProfile_All(r.get(), s.get(), d.get()), 0);
  ASSERT_EQ(r->iNum, 2);
  EXPECT_EQ(fileNameAt(*r, 0), "WALK.ICC");
  EXPECT_EQ(fileNameAt(*r, 1), "NEW.ICM");
}

// Writing the SIM class replaces only that list. Any output list that is not null is filled with
// the file's list for its class, and null outputs are skipped.
TEST(ProfileListMapping, WriteOneClassKeepsTheOthers) {
  TempRoot root;
  ASSERT_EQ(ZNPListSetProfilePaths("TLQ770-1", "anna"), 0);
  auto a = listOf({makeEntry(1, 3, "A.ICC")});
  auto b = listOf({makeEntry(2, 3, "B.ICC")});
  // All three classes start out holding A.ICC.
  ASSERT_EQ(ZNPListWriteProfile_All(a.get(), a.get(), a.get()), 0);

  auto outRgb = emptyList(), outDst = emptyList();
  EXPECT_EQ(ZNPListWriteProfile_Dict(b.get(), kListClassSIM, outRgb.get(), nullptr, outDst.get()), 0);
  EXPECT_EQ(fileNameAt(*outRgb, 0), "A.ICC");
  auto r = emptyList(), s = emptyList(), d = emptyList();
  ASSERT_EQ(ZNPListReadProfile_All(r.get(), s.get(), d.get()), 0);
  EXPECT_EQ(fileNameAt(*r, 0), "A.ICC");
  EXPECT_EQ(fileNameAt(*s, 0), "B.ICC");
  EXPECT_EQ(fileNameAt(*d, 0), "A.ICC");

  // The list passed may also be the output of its class.
  auto c = listOf({makeEntry(3, 3, "C.ICC")});
  // Afterwards c must still hold its own entry, even though it is both the input and the
  // destination output.
  EXPECT_EQ(ZNPListWriteProfile_Dict(c.get(), kListClassDST, nullptr, nullptr, c.get()), 0);
  EXPECT_EQ(fileNameAt(*c, 0), "C.ICC");
  // Another class writes nothing but still hands back the file's lists.
  auto outSim = emptyList();
  // On failure the SIM output still reflects the file, which holds B.ICC from the first write.
  EXPECT_EQ(ZNPListWriteProfile_Dict(b.get(), 3, nullptr, outSim.get(), nullptr), -1);
  EXPECT_EQ(fileNameAt(*outSim, 0), "B.ICC");
  ASSERT_EQ(ZNPListReadProfile_All(r.get(), s.get(), d.get()), 0);
  EXPECT_EQ(fileNameAt(*d, 0), "C.ICC");
}

// The integer reader keeps the low 32 bits of a 64-bit value (0x1'0000'0005 gives 5), keeps
// negative values, and drops the fraction of a real (2.75 gives 2). A string or a missing key
// returns -1 and leaves the target at 42.
TEST(ProfileDictionary, EntryReaders) {
  pdk::Value d = pdk::Value::dictionary();
  d.set("i", pdk::Value(int64_t{0x1'0000'0005}));  // low 32 bits
  d.set("n", pdk::Value(-3));
  d.set("r", pdk::Value(2.75));
  d.set("s", pdk::Value("text"));
  int32_t v = 42;
  EXPECT_EQ(ReadDictionaryIntEntry(d, "i", &v), 0);
  EXPECT_EQ(v, 5);
  ReadDictionaryIntEntry(d, "n", &v);
  EXPECT_EQ(v, -3);
  ReadDictionaryIntEntry(d, "r", &v);
  EXPECT_EQ(v, 2);
  v = 42;
  EXPECT_EQ(ReadDictionaryIntEntry(d, "s", &v), -1);
  EXPECT_EQ(ReadDictionaryIntEntry(d, "missing", &v), -1);
  EXPECT_EQ(v, 42);

  // The string reader changes the field only when the key holds a string. That includes an empty
  // string, which empties the field.
  char field[32] = "old";
  ReadDictionaryStringEntry(d, "missing", field);
  EXPECT_STREQ(field, "old");
  ReadDictionaryStringEntry(d, "i", field);  // not a string
  EXPECT_STREQ(field, "old");
  ReadDictionaryStringEntry(d, "s", field);
  EXPECT_STREQ(field, "text");
  d.set("e", pdk::Value(""));
  ReadDictionaryStringEntry(d, "e", field);
  EXPECT_STREQ(field, "");
}

// The outer dictionary has one key, named after the class. The parts refer to the same objects as
// the dictionary, not to copies. Keys inside carry a four-digit slot number, such as
// IndexOnDevice0000. An unknown class (7) yields an empty dictionary.
TEST(ProfileDictionary, CreatePropsDictionaryByClass) {
  auto list = listOf({makeEntry(42, 3, "A.ICC")});
  ProfileClassDictionaries parts;
  const pdk::Value outer = CreatePropsDictionary(kListClassDST, list.get(), &parts);
  EXPECT_EQ(outer.keys(), std::vector<std::string>{"DST"});
  EXPECT_TRUE(outer.get("DST").sameObject(parts.classDict));
  EXPECT_TRUE(parts.classDict.get("InMenu").sameObject(parts.inMenu));
  EXPECT_EQ(parts.indexOnDevice.get("IndexOnDevice0000").asInteger(), 42);
  EXPECT_EQ(parts.classDict.get("iNum").asInteger(), 1);
  EXPECT_EQ(CreatePropsDictionary(7, list.get(), nullptr).count(), 0u);

  pdk::Value fields[6];
  // Starting at -1 shows that a successful lookup writes the count.
  int32_t count = -1;
  EXPECT_EQ(ZNPListMappingGetSubDict(parts.classDict, &fields[0], &fields[1], &fields[2], &fields[3], &fields[4],
                                     &fields[5], &count),
            0);
  EXPECT_TRUE(fields[3].sameObject(parts.location));
  EXPECT_TRUE(fields[5].sameObject(parts.profileName));
  EXPECT_EQ(count, 1);
  // Without its ProfileClass key, the class dictionary is rejected with -1.
  parts.classDict.remove("ProfileClass");
  EXPECT_EQ(ZNPListMappingGetSubDict(parts.classDict, &fields[0], &fields[1], &fields[2], &fields[3], &fields[4],
                                     &fields[5], &count),
            -1);
}

}  // namespace
