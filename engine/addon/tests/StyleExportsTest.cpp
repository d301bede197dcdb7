// The style setters as an add-on calls them: the keyword strings become the
// path SetValue receives (seen by a handler that passes the call on to the
// real one), the code SetValue answers comes back unchanged, and bad
// arguments or keywords end the process with their explanation.
#include "StyleCommandTestSupport.h"

#include "engine/addon/StyleExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/macro/MacroKeywords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace style_exports_test {
namespace {

// Records what the style setters send to SetValue while the real handlers still do the work. A
// test calls WatchMajor for the majors it expects, calls the setters, then compares the recorded
// paths in Calls with the tokens it wants, and in places the frame's own state as well. The add-on
// lock is taken after the base fixture is set up and reset before that fixture is torn down.
class StyleExportsTest : public StyleCommandTest {
protected:
  void SetUp() override {
    StyleCommandTest::SetUp();
    ResetLockAndCurZone();
    ZynUtilLockOn();
  }
  void TearDown() override {
    ResetLockAndCurZone();
    StyleCommandTest::TearDown();
  }

  // Notes every call that reaches Major's handler, then lets the handler
  // installed before answer it.
  void WatchMajor(int32_t Major) {
    // Installing a handler returns the one it replaces, so installing nullptr is how the current
    // handler is fetched. The wrapper then goes in its place and holds on to the old one. Watching
    // the same major twice would stack two wrappers and record each call twice.
    SetValueHandler previous = InstallSetValueHandler(Major, nullptr);
    InstallSetValueHandler(Major, [this, previous](const SetValueCall_s &Call) {
      Calls.push_back(Call);
      return previous ? previous(Call) : SetValue_InvalidCommand;
    });
  }

  // Calls to watched majors in the order they arrived. Tests clear it to drop the calls made while
  // preparing the state.
  std::vector<SetValueCall_s> Calls;
};

// Copies the six path slots. Slots that a setter leaves unused hold -1, so expected paths are
// written out to the full six.
std::vector<ArbParam_t> PathOf(const SetValueCall_s &Call) {
  return std::vector<ArbParam_t>(Call.P, Call.P + 6);
}

// Zone numbers in the set start at 1 but FieldAttributes is indexed from 0, so member 2 is checked
// at index 1.
TEST_F(StyleExportsTest, ZoneMeshPathCarriesTheWholeSetAndARepeatIsADuplicate) {
  Frame_s *frame = FrameWithData(Frame_TwoD, {{3, 3, 1}, {3, 3, 1}}, 3);
  WatchMajor(MacroOption_FIELD);
  Set_pa zones = ZynUtilSetAlloc(1);
  ZynUtilSetAddMember(zones, 2, 1);

  // Switching the mesh off first makes the later switch to 1 a real change; otherwise it could be
  // answered as a duplicate. The recorded call is then cleared so that only the one under test is
  // counted.
  EXPECT_EQ(ZynUtilZoneSetMesh("SHOW", zones, 0.0, 0), SetValue_Ok);
  EXPECT_FALSE(frame->FieldAttributes[1]->Mesh.Show);
  Calls.clear();
  EXPECT_EQ(ZynUtilZoneSetMesh("SHOW", zones, 0.0, 1), SetValue_Ok);
  ASSERT_EQ(Calls.size(), 1u);
  // The second slot holds the set's own pointer as a number: the setter makes one call for the
  // whole set, not one per zone.
  EXPECT_EQ(PathOf(Calls[0]),
            (std::vector<ArbParam_t>{MacroOption_FIELD, reinterpret_cast<ArbParam_t>(zones),
                                     MacroOption_MESH, MacroOption_SHOW, -1, -1}));
  EXPECT_EQ(Calls[0].IValue, 1);
  EXPECT_EQ(Calls[0].AssignModifier, AssignOp_Equals);
  EXPECT_TRUE(frame->FieldAttributes[1]->Mesh.Show);
  EXPECT_EQ(ZynUtilZoneSetMesh("SHOW", zones, 0.0, 1), SetValue_DuplicateValue);
  ZynUtilSetDealloc(&zones);
}

TEST_F(StyleExportsTest, ObjectSetGoesAfterTheKeywordsThatAddressOne) {
  NewFrame();
  WatchMajor(MacroOption_XYAXIS);
  WatchMajor(MacroOption_COLORSPECTRUM);
  WatchMajor(MacroOption_THREEDAXIS);
  // P lists only the leading keywords; the rest become NULL and end the path. ObjectSet is a plain
  // number here, easy to find in the result: 2 lands after XDETAIL in the first case and appears
  // nowhere in the third.
  struct Case {
    const char *P[6];
    ArbParam_t ObjectSet;
    std::vector<ArbParam_t> Path;
  } cases[] = {
      {{"XYAXIS", "XDETAIL", "SHOWAXIS"},
       2,
       {MacroOption_XYAXIS, MacroOption_XDETAIL, 2, MacroOption_SHOWAXIS, -1, -1}},
      {{"COLORSPECTRUM", "CONTROLPOINT", "COLORMAPFRACTION"},
       3,
       {MacroOption_COLORSPECTRUM, MacroOption_CONTROLPOINT, 3, MacroOption_COLORMAPFRACTION, -1,
        -1}},
      // No insertion after an axis detail of another major; strings after
      // the first NULL one are ignored.
      {{"THREEDAXIS", "XDETAIL", nullptr, "SHOWAXIS"},
       2,
       {MacroOption_THREEDAXIS, MacroOption_XDETAIL, -1, -1, -1, -1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.P[0]);
    // Each case has to start from an empty record, because the size check below expects exactly
    // one call.
    Calls.clear();
    ZynUtilStyleSetLowLevel(0, 0.0, 1, c.ObjectSet, AssignOp_Equals, c.P[0], c.P[1], c.P[2], c.P[3],
                            c.P[4], c.P[5], 1);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(PathOf(Calls[0]), c.Path);
  }
}

TEST_F(StyleExportsTest, TypedSettersBuildTheirFixedPaths) {
  FrameWithData(Frame_TwoD, {{3, 3, 1}}, 3);
  WatchMajor(MacroOption_FIELD);
  WatchMajor(MacroOption_COLORSPECTRUM);
  WatchMajor(MacroOption_FRAMENAME);
  // A NULL zone set does not shorten the path: its slot is kept and holds 0, so VECTOR still comes
  // third.
  ZynUtilZoneSetVectorIJKSkip("I", nullptr, 2);
  ZynUtilColorMapSetBase(3);
  ZynUtilFrameSetName("Plan");
  // The checks below index Calls by the order of the three setters, so the count is asserted
  // first. The frame name is checked by its effect on CurFrame, not by its path.
  ASSERT_EQ(Calls.size(), 3u);
  EXPECT_EQ(PathOf(Calls[0]), (std::vector<ArbParam_t>{MacroOption_FIELD, 0, MacroOption_VECTOR,
                                                       MacroOption_IJKSKIP, MacroOption_I, -1}));
  EXPECT_EQ(Calls[0].IValue, 2);
  EXPECT_EQ(PathOf(Calls[1]),
            (std::vector<ArbParam_t>{MacroOption_COLORSPECTRUM, MacroOption_CONTOURCOLORMAP, -1, -1,
                                     -1, -1}));
  EXPECT_EQ(Calls[1].IValue, 3);
  EXPECT_STREQ(CurFrame->Name, "Plan");
}

using StyleExportsDeathTest = StyleExportsTest;

TEST_F(StyleExportsDeathTest, BadArgumentsAndKeywordsEndTheProcess) {
  struct StopCase {
    const char *Name;
    std::function<void()> Call;
    // A regular expression, so dots and brackets meant literally are escaped in the rows below.
    const char *Expected;
  };
  const StopCase cases[] = {
      {"lower-case keyword",
       [] { ZynUtilStyleSetLowLevel(0, 0, 0, 0, 0, "field", 0, 0, 0, 0, 0, 1); },
       "Assertion: IsOk && Token == SetValueCommandToken\nFunction: "
       "InternalZynUtilStyleSetLowLevel\nExplanation: Invalid command identifier\\."},
      {"action keyword", [] { ZynUtilStyleSetLowLevel(0, 0, 0, 0, 0, "REDRAW", 0, 0, 0, 0, 0, 1); },
       "Function: InternalZynUtilStyleSetLowLevel\nExplanation: Invalid command identifier\\."},
      // FIELD, the set and five more keywords need seven slots.
      {"seventh slot",
       [] {
         // The set passed is 0, yet FIELD still reserves a slot for it. Without that slot the six
         // keywords would just fit the six places and the call would not be refused for length.
         ZynUtilStyleSetLowLevel(0, 0, 0, 0, 0, "FIELD", "MESH", "SHOW", "COLOR", "SHOW", "COLOR",
                                 1);
       },
       "Function: InternalZynUtilStyleSetLowLevel\nExplanation: Invalid command identifier\\."},
      {"skip 0", [] { ZynUtilZoneSetVectorIJKSkip("I", nullptr, 0); },
       "Explanation: Invalid skip argument\\."},
      {"colour map 8", [] { ZynUtilColorMapSetBase(8); },
       "Explanation: Invalid BaseColorMap parameter\\."},
      {"empty frame mode", [] { ZynUtilFrameSetMode(0); },
       "Explanation: Invalid frame mode argument\\."},
      {"assign modifier 5", [] { ZynUtilZoneSetActive(nullptr, 5); },
       "Explanation: Invalid assign modifier argument\\."},
      {"contour variable without a data set", [] { ZynUtilContourSetVariable(1); },
       "Assertion: VALID_REF\\(CurFrame->DataSet\\)\nFunction: "
       "ZynUtilContourSetVariable\nExplanation: Invalid data set\\."},
  };
  // The last row needs a current frame that has no data set, so that the data set check is the one
  // that fails.
  NewFrame();
  for (const StopCase &c : cases) {
    SCOPED_TRACE(c.Name);
    // The block runs in a child process, so the changed error report and BatchModeFlag do not
    // reach the next case. A call that simply returns also fails the test, because the child must
    // exit with code 1.
    EXPECT_EXIT(
        {
          ResetErrorReport(); // the report goes to standard error
          BatchModeFlag = true;
          c.Call();
        },
        ::testing::ExitedWithCode(1), c.Expected);
  }
}

} // namespace
} // namespace style_exports_test
