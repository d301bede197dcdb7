// The Translate/Magnify and 3D Rotate panels: steps by the interface step
// sizes, presets, the magnification spinner, typed values refused and
// restored, the preset views and the rotation kinds' mouse tools.
#include "StylePanelTestSupport.h"

#include "engine/dialogs/style/ViewStepDialogs.h"
#include "engine/frame/Transform.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/WorkArea.h"
#include "engine/settings/StyleCore.h"
#include "engine/view/ViewOps.h"

#include <cstdio>
#include <cstdlib>

namespace {
namespace viewstep_tests {

constexpr unsigned TranslateMenuItem = 3197, RotateMenuItem = 3199;
constexpr int TranslateStep = 4673, Magnification = 4678, MagnificationSpinner = 4679,
              UpCommand = 4661;
constexpr int XYZRadio = 4689, SphericalRadio = 4690, PsiField = 4747, OriginX = 4752,
              OriginXSpinner = 4753, ZPlusCommand = 4716, SphericalUpCommand = 4693,
              XYButton = 4762, DefaultButton = 4765, SphericalBox = 4692, XAxisBox = 4707;
constexpr double Degrees = 57.29577951308232;
const char *const StopQuestion = "Are you sure you want to stop\nthe current recording session?";

class ViewStepDialogsTest : public StylePanelTest {
protected:
  // Both panels are dropped before the base fixture is torn down, including one that a test left
  // open.
  void TearDown() override {
    DropTranslateDialog();
    DropRotate3DDialog();
    StylePanelTest::TearDown();
  }

  // A 2 x 2 x 2 box of X, Y and Z from 0 to 2, 4 and 8, shown in 3D.
  void MakeThreeD() {
    // X varies fastest and Z slowest, the order in which an ordered zone lists its points. The
    // three unequal side lengths give each axis a different range.
    std::string points;
    for (int k = 0; k < 2; k++)
      for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++)
          points += std::to_string(2 * i) + " " + std::to_string(4 * j) + " " +
                    std::to_string(8 * k) + "\n";
    WriteText(Root / "box.dat",
              "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n" + points);
    Play("$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n");
    ASSERT_EQ(CurFrame->FrameMode, Frame_ThreeD);
  }

  // The number of lines of the record file that start with Command.
  int Recorded(const std::string &Command) const {
    // Counts each place where Command occurs in the recorded text, so it can also be given a
    // parameter name such as PSIANGLE.
    const std::string text = RecordedText();
    int count = 0;
    for (size_t at = text.find(Command); at != std::string::npos; at = text.find(Command, at + 1))
      count++;
    return count;
  }

  // Sends a button's command directly to the panel. The message is handled before the call
  // returns, so the result can be checked at once.
  void Command(int32_t Number, int Id) {
    win::SendMessage(Dialog(Number).Window(), win::WM_COMMAND, static_cast<win::WPARAM>(Id), 0);
  }
  // The faces of one-button boxes, in the order given.
  static std::vector<std::vector<gdi::COLORREF>> OneButtonFaces(int32_t Number,
                                                                std::vector<int> Boxes) {
    std::vector<std::vector<gdi::COLORREF>> faces;
    for (int box : Boxes) {
      const auto face = win::testing::ToolButtonFaces(Dialog(Number).Item(box));
      EXPECT_EQ(face.size(), 1u) << box;
      EXPECT_EQ(win::testing::ToolButtonsWithoutPicture(Dialog(Number).Item(box)),
                std::vector<int>{})
          << box;
      // A box without a face has already failed the check above and is left out, so the result can
      // be shorter than Boxes.
      if (!face.empty())
        faces.push_back(face.front());
    }
    return faces;
  }
  // The frame stores its view angles in radians; these three helpers give them in degrees, as the
  // panel shows them.
  static double Psi() { return CurFrame->GlobalThreeD.PsiAngle * Degrees; }
  static double Theta() { return CurFrame->GlobalThreeD.ThetaAngle * Degrees; }
  static double Alpha() { return CurFrame->GlobalThreeD.AlphaAngle * Degrees; }
};

// ---- Translate/Magnify -----------------------------------------------------------------------

TEST_F(ViewStepDialogsTest, UpShiftsByTheStepAndAPresetDoublesIt) {
  Open(TranslateMenuItem, 143);
  EXPECT_EQ(CurrentMouseMode, Mouse_Translate);
  EXPECT_EQ(Dialog(143).Text(TranslateStep), "  10.00");
  StartRecording();
  // One step before and one after the preset is chosen, so the recorded commands show that the
  // step size is read anew each time: Y = 10 for the stored 0.1, then Y = 20 for 0.2.
  Command(143, UpCommand);
  Dialog(143).SelectEntry(TranslateStep, 2);
  EXPECT_EQ(Dialog(143).Text(TranslateStep), "  20.00");
  EXPECT_DOUBLE_EQ(GlobalStyle.Interface.Translation.StepSize, 0.2);
  Command(143, UpCommand);
  StopRecording();
  EXPECT_EQ(Recorded("$!VIEW TRANSLATE"), 2) << RecordedText();
  const std::string text = RecordedText();
  const size_t first = text.find("Y = 10\n");
  EXPECT_NE(first, std::string::npos) << text;
  // Searching from the first match proves the order of the two steps, not just that both were
  // recorded.
  EXPECT_NE(text.find("Y = 20\n", first), std::string::npos) << text;
  // The interface step itself is not recorded.
  EXPECT_EQ(Recorded("$!INTERFACE"), 0) << RecordedText();
  // The one message box comes from ending the recording; the panel itself must raise none.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{StopQuestion});
}

TEST_F(ViewStepDialogsTest, PresetListShowsThePresetsInPercent) {
  Open(TranslateMenuItem, 143);
  Dialog(143).SelectEntry(TranslateStep, 0);
  // The list shows the plain percentages with a trailing blank, while the field shows the chosen
  // one padded and with two decimals.
  EXPECT_EQ(Dialog(143).Entries(TranslateStep), (std::vector<std::string>{"5 ", "10 ", "20 "}));
  EXPECT_EQ(Dialog(143).Text(TranslateStep), "   5.00");
}

TEST_F(ViewStepDialogsTest, TypedStepsOutOfRangeAreRefusedAndRestored) {
  Open(TranslateMenuItem, 143);
  // 80 percent is beyond the accepted range, so the stored step stays at 0.1 and the field goes
  // back to 10 once the focus leaves it.
  TypeInCombo(Dialog(143), TranslateStep, "80");
  Dialog(143).Click(Magnification);
  EXPECT_DOUBLE_EQ(GlobalStyle.Interface.Translation.StepSize, 0.1);
  EXPECT_EQ(std::stod(Dialog(143).Text(TranslateStep)), 10.0);
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(ViewStepDialogsTest, SpinnerMultipliesAndDividesTheMagnification) {
  Open(TranslateMenuItem, 143);
  // Typing 1 first gives the spinner a known start: one step up shows 1.1, and one step down from
  // there shows 1 again.
  Dialog(143).Type(Magnification, "1");
  Dialog(143).Click(TranslateStep);
  ASSERT_DOUBLE_EQ(TranslateDialogMagnification(), 1.0);
  double shown = 0;
  ASSERT_TRUE(GetViewMagnification(&shown));
  EXPECT_NEAR(shown, 1.0, 1e-9);
  Spin(Dialog(143).Item(MagnificationSpinner), true);
  EXPECT_EQ(Dialog(143).Text(Magnification), "1.1");
  Spin(Dialog(143).Item(MagnificationSpinner), false);
  EXPECT_EQ(Dialog(143).Text(Magnification), "1");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(ViewStepDialogsTest, BadMagnificationIsRefusedAndTheFieldRestored) {
  Open(TranslateMenuItem, 143);
  const std::string before = Dialog(143).Text(Magnification);
  // The first entry is not a number and the second is one that can't be used as a magnification.
  // Each raises one message and puts the old text back, which makes two boxes in all.
  for (const char *typed : {"abc", "0"}) {
    Dialog(143).Type(Magnification, typed);
    Dialog(143).Click(TranslateStep);
    EXPECT_EQ(Dialog(143).Text(Magnification), before) << typed;
  }
  EXPECT_EQ(BoxTexts().size(), 2u) << testing::PrintToString(BoxTexts());
}

TEST_F(ViewStepDialogsTest, NewZonesOrDataSetCloseTranslateMagnifyOtherChangesRefill) {
  struct Case {
    StateChange_e Code;
    bool StaysUp;
  };
  const Case cases[] = {{StateChange_ZonesCreated, false},
                        {StateChange_DataSetReplaced, false},
                        {StateChange_ViewChanged, true},
                        {StateChange_Quitting, false}};
  for (const Case &c : cases) {
    Open(TranslateMenuItem, 143);
    // The 3 is typed but not committed, as the focus stays in the field. A refill has to replace
    // it with the view's real magnification, which is how the row that stays up shows that the
    // panel was refreshed.
    Dialog(143).Type(Magnification, "3");
    BroadcastStateChange(c.Code, 0);
    EXPECT_EQ(IsUp(143), c.StaysUp) << c.Code;
    if (c.StaysUp) {
      EXPECT_NE(Dialog(143).Text(Magnification), "3") << c.Code;
    }
  }
}

// ---- 3D Rotate -------------------------------------------------------------------------------

TEST_F(ViewStepDialogsTest, PresetViewsSetTheAngles) {
  MakeThreeD();
  Open(RotateMenuItem, 144);
  StartRecording();
  // The view along Z is psi 0, theta -90 and alpha 90. The default button then has to replace all
  // three angles, not just psi.
  Dialog(144).Click(XYButton);
  EXPECT_NEAR(Psi(), 0, 1e-9);
  EXPECT_NEAR(Theta(), -90, 1e-9);
  EXPECT_NEAR(Alpha(), 90, 1e-9);
  EXPECT_EQ(Dialog(144).Text(PsiField), "   0.00");
  Dialog(144).Click(DefaultButton);
  StopRecording();
  EXPECT_NEAR(Psi(), 60, 1e-9);
  EXPECT_NEAR(Theta(), 225, 1e-9);
  EXPECT_NEAR(Alpha(), 0, 1e-9);
  // Two presets give two recorded view commands, one for each click.
  EXPECT_EQ(Recorded("PSIANGLE"), 2) << RecordedText();
}

// Every preset draws the zone inside its axis box, within the frame: the
// zone shaded purple, the box's back faces (which cover its outline)
// filled green, read off the work area.
TEST_F(ViewStepDialogsTest, EveryPresetDrawsTheZoneInsideTheAxisBox) {
  MakeThreeD();
  // Purple is left to the zone and green to the axis box, so each can be found by its colour.
  // Meshes, boundaries and the frame axis are switched off and light shading of the fill is
  // disabled, as they could blur that distinction.
  Play("$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWSHADE = YES\n"
       "$!FIELD [1] SHADE {SHADETYPE = SOLIDCOLOR COLOR = PURPLE}\n"
       "$!FIELD [1] BOUNDARY{SHOW = NO}\n$!THREEDAXIS FRAMEAXIS{SHOW = NO}\n"
       "$!THREEDAXIS GRIDAREA{ISFILLED = YES USELIGHTSOURCETOFILL = NO FILLCOLOR = GREEN}\n"
       "$!REDRAWALL\n");
  Open(RotateMenuItem, 144);
  struct Box {
    // The box starts inside out, so the first matching pixel sets all four sides. If none matches,
    // Right stays below Left, which the assertions below use to detect that nothing was drawn.
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  };
  // The frame's pixels, inside its border.
  const int fx1 = int(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 0.0)) + 2;
  const int fx2 = int(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 1.0)) - 2;
  // Frame Y runs upwards and screen Y downwards, so the frame's upper edge at 1.0 gives the
  // smaller pixel row.
  const int fy1 = int(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0)) + 2;
  const int fy2 = int(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0)) - 2;
  // The box of the frame's purple pixels (red and blue without green), or
  // of its green ones, on a surface whose work area starts at Origin.
  auto boxOf = [&](const gdi::Surface &S, const win::POINT &Origin, bool Purple) {
    Box b;
    for (int y = fy1; y <= fy2; ++y)
      for (int x = fx1; x <= fx2; ++x) {
        // The surface can be larger than the work area, so the work area's origin is added to each
        // pixel position.
        const gdi::COLORREF c = S.Pixel(Origin.x + x, Origin.y + y);
        const int r = gdi::GetRValue(c), g = gdi::GetGValue(c), bl = gdi::GetBValue(c);
        // The thresholds leave room for shading: purple needs clear red and blue with little
        // green, and green needs the reverse.
        if (Purple ? r > 100 && bl > 100 && g < 60 : g > 100 && r < 60 && bl < 60)
          b.Left = std::min(b.Left, x), b.Right = std::max(b.Right, x), b.Top = std::min(b.Top, y),
          b.Bottom = std::max(b.Bottom, y);
      }
    return b;
  };
  // The first and the default view come a second time after the others, so a preset that depends
  // on the view before it would show up.
  const struct {
    const char *Name;
    int Button;
  } presets[] = {{"XY", XYButton},       {"YZ", 4763},
                 {"XZ", 4764},           {"Default", DefaultButton},
                 {"XY again", XYButton}, {"Default again", DefaultButton}};
  for (const auto &p : presets) {
    Dialog(144).Click(p.Button);
    // The redraw has to be finished before the pixels are read.
    win::PumpPending();
    win::POINT origin{};
    const auto surface = win::GetWindowSurface(WorkAreaWindow(), &origin);
    ASSERT_TRUE(surface) << p.Name;
    const Box zone = boxOf(*surface, origin, true), box = boxOf(*surface, origin, false);
    ASSERT_GE(zone.Right, zone.Left) << p.Name << ": no zone drawn";
    ASSERT_GE(box.Right, box.Left) << p.Name << ": no axis box drawn";
    // Two pixels of tolerance on each side allow for rounding where the zone touches the box.
    EXPECT_GE(zone.Left, box.Left - 2) << p.Name;
    EXPECT_LE(zone.Right, box.Right + 2) << p.Name;
    EXPECT_GE(zone.Top, box.Top - 2) << p.Name;
    EXPECT_LE(zone.Bottom, box.Bottom + 2) << p.Name;
    // The frame holds the whole box, clear of its edges.
    EXPECT_GT(box.Left, fx1) << p.Name;
    EXPECT_LT(box.Right, fx2) << p.Name;
    EXPECT_GT(box.Top, fy1) << p.Name;
    EXPECT_LT(box.Bottom, fy2) << p.Name;
  }
}

TEST_F(ViewStepDialogsTest, StepButtonsRotateByTheAngleStep) {
  MakeThreeD();
  Open(RotateMenuItem, 144);
  // The XYZ-axis group shows; its Z buttons change theta.
  EXPECT_TRUE(win::IsWindowVisible(Dialog(144).Item(XAxisBox)));
  EXPECT_FALSE(win::IsWindowVisible(Dialog(144).Item(SphericalBox)));
  const double theta = Theta();
  Command(144, ZPlusCommand);
  // The rotation step is 5 degrees here, and the same step applies to the spherical group further
  // down.
  EXPECT_NEAR(Theta(), theta + 5, 1e-6);

  // Switching the rotation kind exchanges the visible button group and stores the mode in the
  // interface settings.
  Dialog(144).Click(SphericalRadio);
  EXPECT_EQ(GlobalStyle.Interface.Rotation.RotationMode, 1);
  EXPECT_TRUE(win::IsWindowVisible(Dialog(144).Item(SphericalBox)));
  EXPECT_FALSE(win::IsWindowVisible(Dialog(144).Item(XAxisBox)));
  const double psi = Psi();
  Command(144, SphericalUpCommand);
  EXPECT_NEAR(Psi(), psi + 5, 1e-6);
  // The angle fields follow the step, in a text that reads back as the
  // stored angle.
  const std::string shown = Dialog(144).Text(PsiField);
  // This is an exact comparison on purpose: the displayed text has to convert back to the very
  // same number, so that leaving the field untouched can't alter the angle.
  EXPECT_EQ(std::strtod(shown.c_str(), nullptr) / Degrees, CurFrame->GlobalThreeD.PsiAngle)
      << shown;
}

TEST_F(ViewStepDialogsTest, ArrowAndStepButtonsShowPicturesOfTheirOwn) {
  Open(TranslateMenuItem, 143);
  // An empty result means that no two buttons show the same picture, so each arrow can be told
  // from the others.
  EXPECT_EQ(win::testing::AlikeFaces(OneButtonFaces(143, {4660, 4662, 4664, 4666})),
            std::vector<std::string>{});
  Dialog(143).Screenshot("translate-magnify");

  MakeThreeD();
  Open(RotateMenuItem, 144);
  struct Group {
    int Radio;
    std::vector<int> Boxes;
    const char *Name;
  };
  const Group groups[] = {
      {XYZRadio, {4707, 4717, 4711, 4709, 4713, 4715}, "rotate-3d-xyz-axis"},
      {SphericalRadio, {4692, 4700, 4694, 4696, 4698, 4702}, "rotate-3d-spherical"},
      {4691, {4722, 4730, 4726, 4724, 4728, 4732}, "rotate-3d-roller-ball"}};
  for (const Group &g : groups) {
    // The groups share one panel, so each has to be chosen before its buttons can be compared and
    // photographed.
    Dialog(144).Click(g.Radio);
    EXPECT_EQ(win::testing::AlikeFaces(OneButtonFaces(144, g.Boxes)), std::vector<std::string>{})
        << g.Name;
    // Repaints the whole panel first, so that nothing of the group just hidden remains in the
    // screenshot.
    win::InvalidateRect(Dialog(144).Window(), nullptr, true);
    Dialog(144).Screenshot(g.Name);
  }
}

TEST_F(ViewStepDialogsTest, OriginSpinnerMovesFivePercentOfTheAxisRange) {
  MakeThreeD();
  Play("$!REDRAW\n");
  Open(RotateMenuItem, 144);
  const AxisDetail_s &x = CurFrame->ThreeDAxes.XDetail[0];
  const double start = CurFrame->GlobalThreeD.RotateOrigin.X;
  Spin(Dialog(144).Item(OriginXSpinner), true);
  // The step depends on the range of the X axis and not on the extent of the data: a range of 2,
  // for example, would move the origin by 0.1.
  const double moved = start + 0.05 * (x.RangeMax - x.RangeMin);
  EXPECT_NEAR(CurFrame->GlobalThreeD.RotateOrigin.X, moved, 1e-9);
  EXPECT_NEAR(std::stod(Dialog(144).Text(OriginX)), moved, 1e-9);
}

TEST_F(ViewStepDialogsTest, RotationKindSwitchesTheMouseToolUnlessItMatches) {
  MakeThreeD();
  struct Case {
    int32_t Before;
    int Radio;
    int32_t After;
  };
  // A tool that already belongs to the chosen kind is kept, as with the twist tool under spherical
  // rotation and the Y tool under XYZ. Otherwise the kind's own default takes over: spherical for
  // an X tool, and Z for the twist tool.
  const Case cases[] = {{Mouse_XRotate, SphericalRadio, Mouse_SphericalRotate},
                        {Mouse_TwistRotate, SphericalRadio, Mouse_TwistRotate},
                        {Mouse_TwistRotate, XYZRadio, Mouse_ZRotate},
                        {Mouse_YRotate, XYZRadio, Mouse_YRotate}};
  Open(RotateMenuItem, 144);
  for (const Case &c : cases) {
    // The tool is set anew for each row, so a row doesn't depend on the tool the previous one left
    // behind.
    SetMouseMode(c.Before);
    Dialog(144).Click(c.Radio);
    EXPECT_EQ(CurrentMouseMode, c.After) << c.Before << " " << c.Radio;
  }
}

TEST_F(ViewStepDialogsTest, RotatePanelClosesOutsideThreeD) {
  MakeThreeD();
  // Starting from the selection tool shows that opening the panel brings in a rotation tool by
  // itself, here the one for Z.
  SetMouseMode(Mouse_Select);
  Open(RotateMenuItem, 144);
  EXPECT_EQ(CurrentMouseMode, Mouse_ZRotate);
  // Leaving 3D mode has to close the panel, because its angles and origin belong to the 3D view.
  Play("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(IsUp(144));
}

} // namespace viewstep_tests
} // namespace
