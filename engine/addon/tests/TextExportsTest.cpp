// The text exports: values set through the add-on interface read back in
// the add-on's units after the stored clamp, the walk over a frame's texts,
// creation from the factory-default text, and the checks that end the
// process.
#include "AnnotationExportsFixture.h"

#include "engine/addon/TextExports.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/Transform.h"

#include <cstring>
#include <vector>

namespace annotation_exports_test {
namespace {

using TextExportsTest = AnnotationExportsTest;

// Makes a text at 10, 10 with height 5 in the current frame and returns its id, or 0 on failure.
// CoordSys is 0 for GRID and 1 for FRAME; Units is 0 for GRID, 1 for FRAME and 2 for POINT. Not
// all pairs are accepted: GRID with POINT units, or FRAME with GRID units, ends the process.
int32_t MakeText(int32_t CoordSys, int32_t Units, const char *Text = "t") {
  return ZynUtilTextCreate(CoordSys, 10.0, 10.0, Units, 5.0, Text);
}

// Runs a table of set-and-read-back rows. Each row gets a new text, so a value left by one row
// cannot reach the next.
TEST_F(TextExportsTest, SettersClampIntoTheStoredRangeAndGettersConvertBack) {
  using Values = std::vector<double>;
  // Set and Read both take the text's id, so a row may go through several exports at once.
  // Expected must list its values in the order Read returns them.
  struct Row {
    const char *Name;
    int32_t CoordSys, Units;
    std::function<void(int32_t)> Set;
    std::function<Values(int32_t)> Read;
    Values Expected;
  };
  // A row that sets one value through Setter and reads it back through
  // Getter.
  auto OneValue = [](const char *Name, int32_t CoordSys, int32_t Units,
                     void (*Setter)(int32_t, double), double Value, double (*Getter)(int32_t),
                     double Expected) {
    // The lambdas capture by value because the row outlives this call; references to the
    // parameters would dangle by the time the row runs.
    return Row{Name,
               CoordSys,
               Units,
               [Setter, Value](int32_t T) { Setter(T, Value); },
               [Getter](int32_t T) { return Values{Getter(T)}; },
               {Expected}};
  };
  auto xy = [](int32_t T) {
    // No position row expects -1, so a getter that wrote nothing would fail the comparison.
    double x = -1, y = -1;
    ZynUtilTextGetXYPos(T, &x, &y);
    return Values{x, y};
  };
  // Out-of-range values here are pulled to the nearest limit, not refused: a FRAME position of
  // 150, -5 reads back as 100, 0, and a height of 0.1 points as 0.5. GRID positions get no such
  // frame limits. Values such as an angle of 360.5 or a negative height end the process instead
  // and belong in the death test.
  const Row rows[] = {
      {"FRAME position beyond the frame",
       1,
       1,
       [](int32_t T) { ZynUtilTextSetXYPos(T, 150, -5); },
       xy,
       {100, 0}},
      {"GRID position kept",
       0,
       0,
       [](int32_t T) { ZynUtilTextSetXYPos(T, -3e38, 1e-3); },
       xy,
       {-3e38, 1e-3}},
      OneValue("POINT height below the least", 1, 2, ZynUtilTextSetHeight, 0.1,
               ZynUtilTextGetHeight, 0.5),
      OneValue("FRAME height above the most", 1, 1, ZynUtilTextSetHeight, 250, ZynUtilTextGetHeight,
               200),
      OneValue("angle of a whole turn", 1, 1, ZynUtilTextSetAngle, 360, ZynUtilTextGetAngle, 360),
      OneValue("box line thickness 0", 1, 1, ZynUtilTextBoxSetLineThickness, 0,
               ZynUtilTextBoxGetLineThickness, 0.0001),
      OneValue("box margin above the most", 1, 1, ZynUtilTextBoxSetMargin, 5000,
               ZynUtilTextBoxGetMargin, 2000),
      // The most a data file's readers take.
      OneValue("line spacing above the most", 1, 1, ZynUtilTextSetLineSpacing, 60,
               ZynUtilTextGetLineSpacing, 5),
      {"zone 1 is stored 0-based",
       1,
       1,
       [](int32_t T) { ZynUtilTextSetZoneOrMap(T, 1); },
       [](int32_t T) {
         // The record is read as well as the getter, since a getter and setter that both left out
         // the shift by one would still agree with each other.
         return Values{double(ZynUtilTextGetZoneOrMap(T)),
                       double(TextRecordInFrame(uint32_t(T), CurFrame)->Zone)};
       },
       {1, 0}},
      {"colours 15",
       1,
       1,
       [](int32_t T) {
         // 15 is the last colour accepted; the death test shows 16 refused.
         ZynUtilTextSetColor(T, 15);
         ZynUtilTextBoxSetColor(T, 15);
         ZynUtilTextBoxSetFillColor(T, 15);
       },
       [](int32_t T) {
         return Values{double(ZynUtilTextGetColor(T)), double(ZynUtilTextBoxGetColor(T)),
                       double(ZynUtilTextBoxGetFillColor(T))};
       },
       {15, 15, 15}},
      {"last anchor, font, box type, scope",
       1,
       1,
       [](int32_t T) {
         // All five settings are made before any is read, and their values differ, so a setter
         // that overwrote another's field would show up.
         ZynUtilTextSetAnchor(T, 8);
         ZynUtilTextSetFont(T, 10);
         ZynUtilTextBoxSetType(T, 2);
         ZynUtilTextSetScope(T, 0);
         ZynUtilTextSetAttached(T, 1);
       },
       [](int32_t T) {
         return Values{double(ZynUtilTextGetAnchor(T)), double(ZynUtilTextGetFont(T)),
                       double(ZynUtilTextBoxGetType(T)), double(ZynUtilTextGetScope(T)),
                       double(ZynUtilTextIsAttached(T))};
       },
       {8, 10, 2, 0, 1}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.Name);
    const int32_t tid = MakeText(row.CoordSys, row.Units);
    // Stops here on a failed creation, because exports given an id that names no text end the
    // whole process.
    ASSERT_NE(tid, 0);
    row.Set(tid);
    const Values got = row.Read(tid);
    // The loop below indexes Expected by the size of got, so the sizes must match first.
    ASSERT_EQ(got.size(), row.Expected.size());
    for (size_t i = 0; i < got.size(); i++)
      EXPECT_DOUBLE_EQ(got[i], row.Expected[i]) << i;
  }
}

// Next ends with 0 after the last text, but Prev of the first text is the last one. A backward
// loop must therefore stop on returning to its start, not on 0. New texts join at the end, so the
// walk follows creation order.
TEST_F(TextExportsTest, WalkEndsForwardAndRingsBackward) {
  const int32_t a = MakeText(1, 1);
  EXPECT_EQ(ZynUtilTextGetPrev(a), a); // a single text is its own Prev
  EXPECT_EQ(ZynUtilTextGetNext(a), 0);
  const int32_t b = MakeText(1, 1);
  const int32_t c = MakeText(1, 1);
  EXPECT_EQ(ZynUtilTextGetNext(a), b);
  EXPECT_EQ(ZynUtilTextGetNext(b), c);
  EXPECT_EQ(ZynUtilTextGetNext(c), 0);
  EXPECT_EQ(ZynUtilTextGetPrev(a), c);
  EXPECT_EQ(ZynUtilTextGetPrev(c), b);
}

TEST_F(TextExportsTest, CreateStartsFromTheFactoryTextNotTheUsersDefaults) {
  // These two values must differ from the factory's, or the comparisons below would pass whichever
  // defaults the text was copied from.
  GlobalStyle.DefaultText.Color = 3; // the user's current defaults differ
  GlobalStyle.DefaultText.Box.BoxType = 1;
  const int32_t tid = ZynUtilTextCreate(1, 50, 50, 1, 5, "abc");
  ASSERT_NE(tid, 0);
  const TextRecord_s *text = TextRecordInFrame(uint32_t(tid), CurFrame);
  ASSERT_NE(text, nullptr);
  // The add-on passes percent of the frame and the record holds fractions: 50 becomes 0.5, and the
  // height of 5 becomes 0.05.
  EXPECT_DOUBLE_EQ(text->XYPos.X, 0.5); // the frame's centre
  EXPECT_DOUBLE_EQ(text->XYPos.Y, 0.5);
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 0.05);
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Frame);
  EXPECT_STREQ(text->Text, "abc");
  const DefaultTextStyle_s &factory = FactoryGlobalStyle.DefaultText;
  EXPECT_EQ(text->Color, factory.Color);
  EXPECT_EQ(text->Box.BoxType, factory.Box.BoxType);
  EXPECT_EQ(text->TextShape.Font, factory.TextShape.Font);
  EXPECT_EQ(text->Anchor, factory.Anchor);
  EXPECT_EQ(text->Scope, factory.Scope);
  EXPECT_EQ(text->MacroFunctionCommand, nullptr);
  // Creation adds the text to the current frame's list alone.
  EXPECT_EQ(CountTexts(OtherFrame->TextList), 0);
}

// A change of units keeps the text's size on the page: 5 % of a frame
// 8 inches high is 0.4 inches, 28.8 points; and back.
TEST_F(TextExportsTest, NewUnitsKeepTheSizeOnThePage) {
  CurFrame->FrameLayout.Position = {1.0, 8.25, 10.0, 0.25};
  // Set up again after the layout changes, so that the conversions use the new height of 8.25 -
  // 0.25 = 8 inches.
  SetupFrameTransform();
  const int32_t tid = ZynUtilTextCreate(1, 50, 25, 1, 5, "abc");
  // Only the units change, from FRAME to POINT: 0.05 * 8 inches * 72 points per inch = 28.8.
  ZynUtilTextSetCoordSysAndUnits(tid, 1, 2);
  EXPECT_EQ(ZynUtilTextGetSizeUnits(tid), 2);
  EXPECT_NEAR(ZynUtilTextGetHeight(tid), 28.8, 1e-9);
  ZynUtilTextSetCoordSysAndUnits(tid, 1, 1);
  EXPECT_NEAR(ZynUtilTextGetHeight(tid), 5, 1e-9);
  // The coordinate system stayed FRAME throughout, so both changes of units must leave the
  // position alone.
  double x = 0, y = 0;
  ZynUtilTextGetXYPos(tid, &x, &y);
  EXPECT_NEAR(x, 50, 1e-9);
  EXPECT_NEAR(y, 25, 1e-9);
}

TEST_F(TextExportsTest, StringsAreCopiedBothWaysAndNullClears) {
  const int32_t tid = MakeText(1, 1, "first");
  char mine[] = "second";
  EXPECT_TRUE(ZynUtilTextSetString(tid, mine));
  mine[0] = 'X'; // the record keeps its own copy
  // The getter hands its string to the caller, who must release it with ZynUtilStringDealloc
  // before reusing the pointer.
  char *got = nullptr;
  EXPECT_TRUE(ZynUtilTextGetString(tid, &got));
  EXPECT_STREQ(got, "second");
  ZynUtilStringDealloc(&got); // a copy the engine handed out
  EXPECT_TRUE(ZynUtilTextSetMacroFunctionCmd(tid, "Run"));
  EXPECT_TRUE(ZynUtilTextGetMacroFunctionCmd(tid, &got));
  EXPECT_STREQ(got, "Run");
  ZynUtilStringDealloc(&got);

  EXPECT_TRUE(ZynUtilTextSetString(tid, nullptr));
  // Starts out non-null, so the check below passes only if the getter itself writes null. It still
  // returns true for a text without a string.
  got = mine;
  EXPECT_TRUE(ZynUtilTextGetString(tid, &got));
  EXPECT_EQ(got, nullptr);
}

using TextExportsDeathTest = TextExportsTest;

// Each case gives a call, the text of the condition that must fail and the message reported, so
// rewording either in the exports means changing it here too.
TEST_F(TextExportsDeathTest, BadArgumentsEndTheProcess) {
  const int32_t tid = MakeText(1, 1);
  const StopCase cases[] = {
      {"angle beyond a turn", [tid] { ZynUtilTextSetAngle(tid, 360.5); },
       "-360.0 <= Angle && Angle <= 360.0", "Invalid text angle argument."},
      {"zone 0", [tid] { ZynUtilTextSetZoneOrMap(tid, 0); }, "ZoneOrMap >= 1",
       "Invalid ZoneOrMap argument."},
      {"colour 16", [tid] { ZynUtilTextSetColor(tid, 16); },
       "Black_C <= Color && Color <= Custom8_C", "Invalid text color argument."},
      {"colour -1", [tid] { ZynUtilTextBoxSetFillColor(tid, -1); },
       "Black_C <= BoxFillColor && BoxFillColor <= Custom8_C",
       "Invalid text box fill color argument."},
      {"anchor 9", [tid] { ZynUtilTextSetAnchor(tid, 9); }, "VALID_ENUM(Anchor, TextAnchor_e)",
       "Invalid text anchor argument."},
      {"negative height", [tid] { ZynUtilTextSetHeight(tid, -1); }, "Height >= 0.0",
       "Invalid text height argument."},
      {"attached 2", [tid] { ZynUtilTextSetAttached(tid, 2); }, "VALID_BOOLEAN(AttachToZone)",
       "Invalid boolean argument."},
      {"GRID with POINT units", [] { ZynUtilTextCreate(0, 1, 1, 2, 12, "x"); },
       "VALID_TEXT_COORDSYS_AND_UNITS(PositionCoordSys, HeightUnits)",
       "Invalid position coordinate system or height units argument."},
      {"FRAME position, GRID units", [tid] { ZynUtilTextSetCoordSysAndUnits(tid, 1, 0); },
       "VALID_TEXT_COORDSYS_AND_UNITS(CoordSys, Units)",
       "Invalid coordinate system or units argument."},
      {"no text to create", [] { ZynUtilTextCreate(1, 1, 1, 1, 5, nullptr); }, "VALID_REF(Text)",
       "Invalid text string argument."},
      {"no place for the position", [tid] { ZynUtilTextGetXYPos(tid, nullptr, nullptr); },
       "VALID_REF(XPos)", "Invalid position argument."},
      {"text of another frame",
       [this] {
         // Builds the record directly in the other frame's list, without the exports. Its id
         // belongs to a real text, yet it is refused because the current frame does not hold it.
         TextRecord_s *text = AllocTextRecord(true);
         AddTextToList(text, &OtherFrame->TextList);
         ZynUtilTextGetColor(int32_t(TextRecordId(text)));
       },
       "TextIsValid(TID)", "Invalid text argument."},
      {"box colour of a forged id", [] { ZynUtilTextBoxGetColor(99999); }, "TextIsValid(TID)",
       "Invalid text box argument."},
  };
  for (const StopCase &c : cases)
    ExpectStop(c);
}

} // namespace
} // namespace annotation_exports_test
