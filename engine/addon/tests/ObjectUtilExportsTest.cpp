// The object-utility exports: sets, string lists and strings through the
// add-on interface, text and geometry ids, and the checks that end the
// process when an add-on passes something the engine did not hand out.
#include "engine/addon/ObjectUtilExports.h"

#include "ExportStops.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"

#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace object_util_exports_test {
namespace {

// Runs the object-utility exports on a small engine state: the add-on lock is held and two frames
// are stacked, the upper one current. The tests check the exports' answers and also what happens
// to the caller's pointer when something is freed. AddText supplies real text ids to set against
// forged, foreign and stale ones. The death test uses this fixture through an alias, so a change
// to SetUp reaches its table of cases as well.
class ObjectUtilExportsTest : public ::testing::Test {
protected:
  // The lock must be held before any export is called: ZynUtilSetAlloc, for one, ends the process
  // without it. UpdateCurFrame follows both pushes, so CurFrame is the last frame pushed,
  // Frames[1].
  void SetUp() override {
    ResetLockAndCurZone();
    ZynUtilLockOn();
    for (auto &f : Frames) {
      f = new Frame_s;
      FrameStack[++FrameStackTop] = f;
    }
    UpdateCurFrame();
  }
  void TearDown() override {
    ResetFrameStack();
    ResetLockAndCurZone();
  }

  // A text linked into Frame's ring; its id as an add-on sees it.
  static int32_t AddText(Frame_s *Frame) {
    // The id exists apart from the ring: the record has to be linked with AddTextToList before
    // ZynUtilTextIsValid can accept it, and then only while Frame is the current frame.
    TextRecord_s *text = AllocTextRecord(true);
    text->Text = strdup("t");
    AddTextToList(text, &Frame->TextList);
    return int32_t(TextRecordId(text));
  }

  // In stack order: Frames[0] lies below and plays the frame that is not current, Frames[1] is
  // CurFrame. The pointers are plain; the fixture itself does not delete them.
  Frame_s *Frames[2] = {};
};

// Members and positions both start at 1, which leaves 0 free to mean "none". With members 3 and 7
// a walk goes 0 -> 3 -> 7 -> 0: passing 0 starts it and getting 0 ends it.
TEST_F(ObjectUtilExportsTest, SetWalksAndQueriesAreOneBased) {
  Set_pa set = ZynUtilSetAlloc(1);
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(ZynUtilSetAddMember(set, 3, 1));
  EXPECT_TRUE(ZynUtilSetAddMember(set, 7, 1));
  EXPECT_EQ(ZynUtilSetGetNextMember(set, 0), 3);
  EXPECT_EQ(ZynUtilSetGetNextMember(set, 3), 7);
  EXPECT_EQ(ZynUtilSetGetNextMember(set, 7), 0);
  // Position and member are inverse look-ups: position 2 holds 7, and 7 is at position 2. Position
  // 3 is past the end and answers 0 instead of stopping the process.
  EXPECT_EQ(ZynUtilSetGetMember(set, 2), 7);
  EXPECT_EQ(ZynUtilSetGetMember(set, 3), 0);
  EXPECT_EQ(ZynUtilSetGetPosition(set, 7), 2);
  EXPECT_EQ(ZynUtilSetGetPosition(set, 4), 0);
  EXPECT_EQ(ZynUtilSetGetMemberCount(set), 2);
  // This is the accepted side of the limit; the death table below passes MaxSetSize + 1 and
  // expects the process to end.
  EXPECT_TRUE(ZynUtilSetAddMember(set, MaxSetSize, 1)); // the largest member
  EXPECT_TRUE(ZynUtilSetIsMember(set, MaxSetSize));
  // The export takes the address of the pointer so that it can set it to NULL. That is what makes
  // the second call below harmless; a separate copy of the pointer would still hold the old
  // address.
  ZynUtilSetDealloc(&set);
  EXPECT_EQ(set, nullptr);
  ZynUtilSetDealloc(&set); // a NULL set is allowed
}

// A NULL item and an empty string are different things in a list: skipped places read back as
// NULL, while the text after a final line break reads back as "".
TEST_F(ObjectUtilExportsTest, StringListsKeepNullItemsAndLineBreaks) {
  StringList_pa list = ZynUtilStringListAlloc();
  ASSERT_NE(list, nullptr);
  // Setting item 5 of an empty list grows it to five items, and items 1 to 4 are filled with NULL.
  EXPECT_TRUE(ZynUtilStringListSetString(list, 5, "e"));
  ASSERT_EQ(ZynUtilStringListGetCount(list), 5);
  for (int32_t n = 1; n <= 4; n++)
    EXPECT_EQ(ZynUtilStringListGetString(list, n), nullptr) << n;
  char *item = ZynUtilStringListGetString(list, 5);
  EXPECT_STREQ(item, "e");
  ZynUtilStringDealloc(&item); // a copy handed out is the add-on's to free
  EXPECT_EQ(item, nullptr);
  ZynUtilStringListDealloc(&list);
  EXPECT_EQ(list, nullptr);

  // A line break separates items and does not end the last one, so "a\n" gives two items, "a" and
  // "". Joining them again puts one break between them and returns the same "a\n".
  list = ZynUtilStringListFromNLString("a\n");
  ASSERT_EQ(ZynUtilStringListGetCount(list), 2);
  char *second = ZynUtilStringListGetString(list, 2);
  EXPECT_STREQ(second, "");
  char *text = ZynUtilStringListToNLString(list);
  EXPECT_STREQ(text, "a\n");
  ZynUtilStringDealloc(&second);
  ZynUtilStringDealloc(&text);
  // The arguments are the first item and a count, so 1 and 2 remove both items. The list itself
  // stays valid and empty, and still has to be freed.
  ZynUtilStringListRemoveStrings(list, 1, 2);
  EXPECT_EQ(ZynUtilStringListGetCount(list), 0);
  ZynUtilStringListDealloc(&list);
}

TEST_F(ObjectUtilExportsTest, LargestStringSizeGetsItsTerminatorWithoutWrapping) {
  // The size leaves out the terminator, so INT32_MAX asks for 2147483648 bytes. Adding the one in
  // 32-bit signed arithmetic would overflow.
  char *block = ZynUtilStringAlloc(INT32_MAX, nullptr);
  if (block) { // the machine may refuse 2 GB; when not, every byte is there
    // Index INT32_MAX is the terminator's own byte, the last of the block, so this write fits only
    // if the extra byte was really allocated.
    block[INT32_MAX] = '\0';
    ZynUtilStringDealloc(&block);
  }
  // Size 0 still yields one byte for the terminator. Debug text may be NULL, as above, or
  // non-empty, as here; the death table shows that "" is refused.
  char *one = ZynUtilStringAlloc(0, "debug");
  ASSERT_NE(one, nullptr);
  one[0] = '\0';
  ZynUtilStringDealloc(&one);
}

TEST_F(ObjectUtilExportsTest, TextIdIsValidOnlyWhileInTheCurrentFramesRing) {
  const int32_t id = AddText(CurFrame);
  EXPECT_TRUE(ZynUtilTextIsValid(id));
  EXPECT_FALSE(ZynUtilTextIsValid(id + 1000)); // forged
  EXPECT_FALSE(ZynUtilTextIsValid(0));
  // This record is real and linked, but into the lower frame. The id must be refused because the
  // check looks at the current frame's ring only.
  const int32_t other = AddText(Frames[0]); // CurFrame is the top frame
  EXPECT_FALSE(ZynUtilTextIsValid(other));
  // The id goes back to unsigned for the look-up, undoing the int32_t cast in AddText.
  DeleteTextRecord(TextRecordInFrame(uint32_t(id), CurFrame), CurFrame);
  EXPECT_FALSE(ZynUtilTextIsValid(id)); // stale: ids are not reused
  EXPECT_NE(AddText(CurFrame), id);
}

// Each row breaks one check; the process ends with the row's explanation.
using ObjectUtilExportsDeathTest = ObjectUtilExportsTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the alias
// carries that ending.
TEST_F(ObjectUtilExportsDeathTest, BadArgumentsEndTheProcessWithTheirExplanation) {
  // Being static, the array can be used in the lambda below without a capture. It is ordinary
  // memory that ZynUtilStringAlloc did not hand out.
  static char ownText[] = "mine";
  const std::vector<exportstops::StopCase> cases = {
      {"member above MaxSetSize",
       [] { ZynUtilSetAddMember(ZynUtilSetAlloc(1), MaxSetSize + 1, 1); },
       "Invalid set member argument."},
      {"forged set",
       [] {
         // The forged set is well formed, with a real pointer to its bits, so looking at its
         // fields would not expose it. It must be refused because it did not come from the engine.
         uint32_t bits = 0;
         Set_s forged{32, &bits};
         ZynUtilSetIsEmpty(&forged);
       },
       "Invalid set argument."},
      {"freed set",
       [] {
         Set_pa set = ZynUtilSetAlloc(1);
         // ZynUtilSetDealloc sets only the variable it is given to NULL. The copy keeps the freed
         // address, which the next call has to recognise as no longer a set.
         Set_pa copy = set;
         ZynUtilSetDealloc(&set);
         ZynUtilSetClear(copy);
       },
       "Invalid set argument."},
      {"ShowErr 2", [] { ZynUtilSetAlloc(2); }, "Invalid boolean argument."},
      {"string freed twice",
       [] {
         char *s = ZynUtilStringAlloc(4, nullptr);
         // After the first free s is NULL, so freeing s again would not test a double free; the
         // copy still carries the old address.
         char *copy = s;
         ZynUtilStringDealloc(&s);
         ZynUtilStringDealloc(&copy);
       },
       "Invalid string argument."},
      {"add-on's own string",
       [] {
         char *s = ownText;
         ZynUtilStringDealloc(&s);
       },
       "Invalid string argument."},
      {"negative size", [] { ZynUtilStringAlloc(-1, nullptr); },
       "Invalid allocation size argument."},
      {"empty debug info", [] { ZynUtilStringAlloc(1, ""); },
       "Invalid debug information argument."},
      {"count that wraps",
       [] {
         // Three items, start 2, count INT32_MAX: the last item would be 2 + 2147483647 - 1, one
         // more than an int32_t holds. A range check that adds first could wrap to a negative
         // number and let the call through.
         StringList_pa list = ZynUtilStringListFromNLString("a\nb\nc");
         ZynUtilStringListRemoveStrings(list, 2, INT32_MAX);
       },
       "Invalid count argument."},
      {"insert after the end",
       [] { ZynUtilStringListInsertString(ZynUtilStringListAlloc(), 1, "x"); },
       "Invalid string number argument."},
      {"forged list",
       [] {
         // It looks like an ordinary empty list, so even a request for its count has to be refused
         // on the pointer alone.
         StringList_s forged{nullptr, 0, 0};
         ZynUtilStringListGetCount(&forged);
       },
       "Invalid string list argument."},
      {"forged text id", [] { ZynUtilTextDelete(987654); }, "Invalid text argument."},
      {"text of another frame", [this] { ZynUtilPickText(AddText(Frames[0])); },
       "Invalid text argument."},
      {"stale geometry id",
       [] {
         GeomRecord_s *geom = AllocGeomRecord(true);
         AddGeomToList(geom, &CurFrame->GeomList);
         // The id is read while the record still exists; after DeleteGeomRecord the pointer must
         // not be used, and only the number is left to pass on.
         const int32_t id = int32_t(GeomRecordId(geom));
         DeleteGeomRecord(geom, CurFrame);
         ZynUtilGeomDelete(id);
       },
       "Invalid geometry argument."},
      {"position to HARDCOPY", [] { ZynUtilConvertXPosition(1, 5, 0.0); },
       "Invalid coordinate system argument."},
      {"dimension from FRAMEOFFSET", [] { ZynUtilConvertXDimension(2, 1, 1.0); },
       "Invalid coordinate system argument."},
      {"size 0", [] { ZynUtilConvertUnits(2, 1, 0.0); }, "Invalid size argument."},
      {"without the lock",
       [] {
         // SetUp took the lock once, so a single release leaves the engine unlocked for the call
         // that follows.
         ZynUtilLockOff();
         ZynUtilSetAlloc(1);
       },
       "Zynaris must be locked"},
  };
  exportstops::ExpectStops(cases);
}

} // namespace
} // namespace object_util_exports_test

namespace object_util_exports_test {
namespace {

// Add-ons find these exports by name in libzyn.so.
TEST(UtilityLibraryExports, CallbackMenuAndUtilityExportsAreInTheLibrary) {
  // The build directory comes from the environment. The assertion has to come before
  // std::string(build), since building a string from a null pointer is undefined.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  ASSERT_NE(module, nullptr) << error;
  // The names are looked up as text, so renaming an export does not break the build here but fails
  // at run time. The list is kept by hand: a new export is covered only once its name is added.
  // EXPECT lets the loop go on, so one run reports each missing name.
  for (const char *name : {"ZynUtilTextIsValid",
                           "ZynUtilGeomIsValid",
                           "ZynUtilTextDelete",
                           "ZynUtilGeomDelete",
                           "ZynUtilPickText",
                           "ZynUtilPickGeom",
                           "ZynUtilStringAlloc",
                           "ZynUtilStringDealloc",
                           "ZynUtilStringListAlloc",
                           "ZynUtilStringListDealloc",
                           "ZynUtilStringListClear",
                           "ZynUtilStringListRemoveString",
                           "ZynUtilStringListRemoveStrings",
                           "ZynUtilStringListGetCount",
                           "ZynUtilStringListGetString",
                           "ZynUtilStringListAppendString",
                           "ZynUtilStringListSetString",
                           "ZynUtilStringListInsertString",
                           "ZynUtilStringListCopy",
                           "ZynUtilStringListAppend",
                           "ZynUtilStringListToNLString",
                           "ZynUtilStringListFromNLString",
                           "ZynUtilSetAlloc",
                           "ZynUtilSetDealloc",
                           "ZynUtilSetCopy",
                           "ZynUtilSetClear",
                           "ZynUtilSetAddMember",
                           "ZynUtilSetRemoveMember",
                           "ZynUtilSetIsMember",
                           "ZynUtilSetIsEqual",
                           "ZynUtilSetIsEmpty",
                           "ZynUtilSetGetMemberCount",
                           "ZynUtilSetGetMember",
                           "ZynUtilSetGetPosition",
                           "ZynUtilSetGetNextMember",
                           "ZynUtilConvertXPosition",
                           "ZynUtilConvertYPosition",
                           "ZynUtilConvertXDimension",
                           "ZynUtilConvertYDimension",
                           "ZynUtilConvertUnits",
                           "ZynUtilProbeInstallCallback",
                           "ZynUtilExtractInstallCallback",
                           "ZynUtilProbeXYGetIndValue",
                           "ZynUtilProbeXYGetDepValue",
                           "ZynUtilProbeXYGetSourceMap",
                           "ZynUtilProbeGetPointIndex",
                           "ZynUtilProbeFieldGetValue",
                           "ZynUtilProbeFieldGetZone",
                           "ZynUtilProbeFieldGetPlane",
                           "ZynUtilProbeFieldGetCell",
                           "ZynUtilQuitAddQueryCallback",
                           "ZynUtilStateChangeAddCallback",
                           "ZynUtilMacroAddCommandCallback",
                           "ZynUtilStateChanged",
                           "ZynUtilMacroRecordAddOnCommand",
                           "ZynUtilMacroRecordAddOnComRaw",
                           "ZynUtilMacroRecordRawCommand",
                           "ZynUtilMenuAddOption",
                           "ZynUtilMenuSetSensitivity",
                           "ZynUtilImportAddConverter",
                           "ZynUtilImportAddLoader",
                           "ZynUtilImportSetLoaderInstr",
                           "ZynUtilAddOnRegisterInfo",
                           "ZynUtilAddOnGetRegisteredInfo"})
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  os::FreeModule(module);
}

} // namespace
} // namespace object_util_exports_test
