// The Vector Length and Arrowheads panels and the Reference Vector dialog:
// what the length modes enable, the record each frame mode writes to, the
// arrowhead presets and limits, the working copy that only OK applies, and
// the panels closing when the vector variables go away.
#include "StylePanelTestSupport.h"

#include "engine/data/PlotClip.h"
#include "engine/dialogs/style/VectorDialogs.h"
#include "engine/render/Vectors.h"

namespace {
namespace vectortest {

constexpr double Pi = 3.14159265358979323846;
constexpr unsigned LengthItem = 3222, HeadItem = 3224, RefItem = 3225;
constexpr int GridRadio = 2783, CmRadio = 2784, UniformRadio = 2785, GridField = 2786,
              CmField = 2787, UniformField = 2788, Recalculate = 2789;
constexpr int HeadAngle = 2794, FractionRadio = 2804, FrameRadio = 2805, FractionField = 2806,
              FrameField = 2807;
constexpr int RShow = 2731, RColor = 2733, RAngle = 2751, RThickness = 2766, RMagnitude = 2773,
              RX = 2776;

class VectorDialogsTest : public StylePanelTest {
protected:
  // A 3 x 2 grid with a Z and a velocity U, V, W; U and V assigned in 2D,
  // U, V and W in 3D.
  void SetUp() override {
    StylePanelTest::SetUp();
    // The third point has U = 3 and V = 4, which gives the largest vector a length of exactly 5.
    // The automatic lengths expected in the tests are computed from that value.
    WriteText(Root / "vec.dat", "VARIABLES = \"X\" \"Y\" \"Z\" \"U\" \"V\" \"W\"\n"
                                "ZONE I=3, J=2, F=POINT\n"
                                "0 0 0 1 0 0\n1 0 0 2 0 0\n2 0 0 3 4 0\n"
                                "0 1 0 1 1 0\n1 1 0 0 1 0\n2 1 0 0 2 1\n");
    // Variables are numbered from 1, so U, V and W are 4, 5 and 6. The 2D and 3D assignments are
    // separate records and both are made here, so the panels can open in either frame mode.
    Play("$!READDATASET '\"vec.dat\"'\n"
         "$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n"
         "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
         "$!GLOBALTHREEDVECTOR WVAR = 6\n");
  }
  static win::testing::Driver Length() { return Dialog(88); }
  static win::testing::Driver Head() { return Dialog(89); }
  static win::testing::Driver Ref() { return Dialog(87); }
};

TEST_F(VectorDialogsTest, TheLengthModesEnableTheirOwnFieldAndTheOtherUnitShowsItsAutomaticLength) {
  Open(LengthItem, 88);
  EXPECT_EQ(Length().Caption(), "Vector Length");
  EXPECT_TRUE(Length().Checked(GridRadio));
  EXPECT_TRUE(Length().Enabled(GridField));
  EXPECT_FALSE(Length().Enabled(CmField));
  // Grid units in use: the centimetre field shows the automatic length for
  // the largest vector (5), not a stored value.
  const double cm = ComputeAutoRelativeLength(CalcMaxVectorMagnitude(), false, 0.02);
  EXPECT_EQ(CalcMaxVectorMagnitude(), 5.0);
  // The expected text goes through the same formatter as an input field's value, so the comparison
  // is independent of the number's rounding.
  const InputSpec lengthSpec = {InputKind_Double, 0, 1e150, 1, nullptr};
  EXPECT_EQ(Length().Text(CmField), FormatInputValue(&lengthSpec, cm, "%.12lG"));
  Length().Screenshot("vector-length");

  Length().Click(UniformRadio);
  EXPECT_FALSE(CurFrame->GlobalTwoDVector.UseRelative);
  // A uniform length has no use for either relative length or for recalculating one, so all three
  // controls are disabled.
  for (int id : {GridField, CmField, Recalculate})
    EXPECT_FALSE(Length().Enabled(id)) << id;
  EXPECT_TRUE(Length().Enabled(UniformField));

  // Centimetres: the style layer recomputes the stored length for the new
  // unit and the centimetre field shows it.
  Length().Click(CmRadio);
  const GlobalVector_s &v = CurFrame->GlobalTwoDVector;
  EXPECT_TRUE(v.UseRelative);
  EXPECT_FALSE(v.RelativeLengthInGridUnits);
  EXPECT_TRUE(Length().Enabled(CmField));
  EXPECT_TRUE(Length().Enabled(Recalculate));
  EXPECT_FALSE(Length().Enabled(GridField));
  // The value that was merely displayed while grid units were in use is now the stored one.
  EXPECT_DOUBLE_EQ(v.RelativeLength, cm);
}

// One frame mode with the macro command it has to write and the command of the other mode, which
// must not appear.
struct FrameModeCase {
  const char *Mode;
  const char *Written;
  const char *NotWritten;
};

TEST_F(VectorDialogsTest, EachFrameModeWritesItsOwnVectorRecord) {
  const FrameModeCase cases[] = {
      {"TWOD", "$!GLOBALTWODVECTOR", "$!GLOBALTHREEDVECTOR"},
      {"THREED", "$!GLOBALTHREEDVECTOR", "$!GLOBALTWODVECTOR"},
  };
  for (const FrameModeCase &c : cases) {
    SCOPED_TRACE(c.Mode);
    Play(std::string("$!FRAMEMODE = ") + c.Mode + "\n");
    // Both panels are opened before recording starts, so the recording covers just the changes
    // made in them.
    Open(LengthItem, 88);
    Open(HeadItem, 89);
    StartRecording();
    // The uniform field can be typed into once its own mode is chosen.
    Length().Click(UniformRadio);
    Length().Type(UniformField, "7");
    Length().Click(UniformRadio); // leaving the field commits it
    Head().Click(FrameRadio);
    StopRecording();
    const GlobalVector_s &v =
        std::string(c.Mode) == "THREED" ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
    // The length is stored as a fraction but typed and recorded in percent: 7 in the field and the
    // macro, 0.07 in the frame.
    EXPECT_DOUBLE_EQ(v.UniformLength, 0.07);
    EXPECT_FALSE(v.SizeHeadByFraction);
    const std::string recorded = RecordedText();
    EXPECT_NE(recorded.find(std::string(c.Written) + " UNIFORMLENGTH = 7"), std::string::npos)
        << recorded;
    EXPECT_NE(recorded.find(std::string(c.Written) + " SIZEHEADBYFRACTION = NO"), std::string::npos)
        << recorded;
    EXPECT_EQ(recorded.find(c.NotWritten), std::string::npos) << recorded;
    // Both panels are dropped so that the next pass opens them anew in the other frame mode.
    DropVectorLengthDialog();
    DropVectorHeadDialog();
  }
}

TEST_F(VectorDialogsTest, ArrowheadPresetsApplyAtOnceAndAnglesOutsideOneToNinetyAreRefused) {
  Open(HeadItem, 89);
  EXPECT_EQ(Head().Entries(HeadAngle),
            (std::vector<std::string>{"8", "10", "12", "14", "16", "18", "20", "22"}));
  for (int preset = 0; preset < 8; preset++) {
    Head().SelectEntry(HeadAngle, preset);
    // Preset n stands for 8 + 2n degrees, stored in radians: entry 0 gives 8 degrees and entry 7
    // gives 22.
    EXPECT_DOUBLE_EQ(CurFrame->GlobalTwoDVector.ArrowheadAngle, (8 + 2 * preset) * Pi / 180)
        << preset;
  }
  EXPECT_EQ(Head().Text(HeadAngle), "22");
  // Each value lies just outside one end of the range. The loop above ended on the last preset, so
  // a refusal has to leave 22 degrees both in the record and in the field.
  for (const char *typed : {"0", "91"}) {
    Recorder->Boxes.clear();
    TypeInCombo(Head(), HeadAngle, typed);
    // Clicking another control takes the focus from the combo box and commits the typed angle.
    Head().Click(FractionRadio);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"\"ARROWHEADANGLE\" Value Out of Range.  Value "
                                                   "must be within the range:  1 to 90"})
        << typed;
    EXPECT_DOUBLE_EQ(CurFrame->GlobalTwoDVector.ArrowheadAngle, 22 * Pi / 180) << typed;
    EXPECT_EQ(Head().Text(HeadAngle), "22") << typed;
  }
  Head().Click(FrameRadio);
  EXPECT_FALSE(Head().Enabled(FractionField));
  EXPECT_TRUE(Head().Enabled(FrameField));
  Head().Screenshot("vector-arrowheads");
}

TEST_F(VectorDialogsTest, TheReferenceVectorChangesOnlyOnOk) {
  Open(RefItem, 87);
  EXPECT_EQ(Ref().Caption(), "Reference Vector");
  EXPECT_FALSE(Ref().Enabled(RColor)) << "hidden: nothing but the show box";
  Ref().Click(RShow);
  EXPECT_TRUE(Ref().Enabled(RColor));
  EXPECT_EQ(Ref().Entries(RThickness), std::vector<std::string>{}) << "empty until opened";
  // Selecting an entry opens the list, which is when its entries are filled in. The list then
  // holds the presets, while the field shows the chosen one without the trailing blank.
  Ref().SelectEntry(RThickness, 3);
  EXPECT_EQ(Ref().Entries(RThickness),
            (std::vector<std::string>{"0.02 ", "0.1 ", "0.4 ", "0.8 ", "1.5 "}));
  EXPECT_EQ(Ref().Text(RThickness), "0.8");
  Ref().SelectEntry(RColor, "Red");
  Ref().SelectEntry(RAngle, "45");
  Ref().Type(RMagnitude, "2.5");
  Ref().Type(RX, "40");
  Ref().Screenshot("reference-vector");
  // The show box is switched off again before Cancel, so the second half starts from the same
  // state as the first.
  Ref().Click(RShow);
  Ref().Click(win::IDCANCEL);
  EXPECT_FALSE(IsUp(87));
  // Nothing has changed the frame's reference vector so far, so a default-constructed record is
  // what must still be there after Cancel.
  const RefVector_s untouched{};
  // This refers to the frame's live record, so the checks after OK read the new values through it.
  const RefVector_s &v = CurFrame->GlobalTwoDVector.RefVector;
  EXPECT_EQ(v.Show, untouched.Show);
  EXPECT_EQ(v.Color, untouched.Color);
  EXPECT_EQ(v.Angle, untouched.Angle);
  EXPECT_EQ(v.Magnitude, untouched.Magnitude);
  EXPECT_EQ(v.LineThickness, untouched.LineThickness);

  // OK with the show box off still applies every other value.
  Open(RefItem, 87);
  // The other controls are disabled while the vector is hidden, so it is shown for the entries and
  // hidden again just before OK.
  Ref().Click(RShow);
  Ref().SelectEntry(RColor, "Red");
  Ref().SelectEntry(RAngle, "45");
  Ref().Type(RMagnitude, "2.5");
  Ref().Type(RX, "40");
  Ref().Click(RShow);
  Ref().Click(win::IDOK);
  EXPECT_FALSE(IsUp(87));
  EXPECT_FALSE(v.Show);
  // The colour is stored by its number, and Red is 1. The other entries are converted as well: 45
  // degrees to pi / 4 and an X of 40 percent to 0.4.
  EXPECT_EQ(v.Color, 1);
  EXPECT_DOUBLE_EQ(v.Angle, Pi / 4);
  EXPECT_EQ(v.Magnitude, 2.5);
  EXPECT_DOUBLE_EQ(v.XYPos.X, 0.4);
}

TEST_F(VectorDialogsTest, ThePanelsCloseWhenTheVectorVariablesGo) {
  Open(LengthItem, 88);
  Open(HeadItem, 89);
  WriteText(Root / "plain.dat", "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=2, F=POINT\n"
                                "0 0\n1 0\n0 1\n1 1\n");
  // The new data set has just X and Y, so the vector assignments have nothing left to refer to and
  // both open panels must close by themselves.
  Play("$!READDATASET '\"plain.dat\"'\n");
  EXPECT_FALSE(IsUp(88));
  EXPECT_FALSE(IsUp(89));
}

TEST_F(VectorDialogsTest, RecalculateLengthSetsTheAutomaticLengthAndSwitchesToRelative) {
  Play("$!GLOBALTWODVECTOR USERELATIVE = NO\n");
  Open(LengthItem, 88);
  // The frame starts with uniform lengths, so this click switches back to relative ones and
  // enables the button pressed next.
  Length().Click(GridRadio);
  Length().Click(Recalculate);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  EXPECT_DOUBLE_EQ(CurFrame->GlobalTwoDVector.RelativeLength,
                   ComputeAutoRelativeLength(5.0, true, 0.02));
}

// A new unit recomputes the length, except while a style sheet or layout
// is read: there the stored length that comes with the unit is kept.
TEST_F(VectorDialogsTest, ANewUnitRecomputesTheLengthButNotInAStyleSheet) {
  // The order matters: the length comes first and the unit after it. A recomputation triggered by
  // the unit would therefore overwrite the 5, which is how the test tells the two cases apart.
  const std::string commands = "$!GLOBALTWODVECTOR RELATIVELENGTH = 5\n"
                               "$!GLOBALTWODVECTOR RELATIVELENGTHINGRIDUNITS = NO\n";
  WriteText(Root / "units.sty", "#!MC 750\n" + commands);
  Play("$!READSTYLESHEET \"units.sty\" MERGE = YES\n");
  EXPECT_FALSE(CurFrame->GlobalTwoDVector.RelativeLengthInGridUnits);
  EXPECT_EQ(CurFrame->GlobalTwoDVector.RelativeLength, 5.0);

  // Played directly, the unit change replaces the 5 with the automatic length for the largest
  // vector.
  Play("$!GLOBALTWODVECTOR RELATIVELENGTHINGRIDUNITS = YES\n");
  EXPECT_DOUBLE_EQ(CurFrame->GlobalTwoDVector.RelativeLength,
                   ComputeAutoRelativeLength(5.0, true, 0.02));
}

} // namespace vectortest
} // namespace
