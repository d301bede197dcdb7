// The 3D Details and 2D Draw Order panels: the projection switch of a typed
// eye distance, the spinner limits, which state changes refresh the panel,
// the light-source ball's record and the draw order.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/dialogs/style/ThreeDDetailsDialogs.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/StateChange.h"

#include <fstream>

namespace {
namespace threeddlgtest {
constexpr unsigned ThreeDMenuItem = 3239, TwoDMenuItem = 3238;
constexpr int BallArea = 2113, PerspectiveRadio = 2125, EyeField = 2127, MinClipField = 2134,
              MinClipSpinner = 2135, SortLevel = 2122, ByZoneRadio = 2143, ByLayerRadio = 2144;

class ThreeDDetailsTest : public StyleDialogTest {
protected:
  // Both panels are dropped before the base fixture is torn down, whichever of them the test
  // opened.
  void TearDown() override {
    DropThreeDDialog();
    DropTwoDDialog();
    StyleDialogTest::TearDown();
  }

  void OpenThreeD() {
    // The frame has to be in 3D mode before the menu command, since the panel doesn't stay up in a
    // 2D frame.
    Play("$!FRAMEMODE = THREED\n");
    ChooseMenuCommand(ThreeDMenuItem);
    ASSERT_TRUE(DlgIsUp(MakeControlId(73, 0, 0))) << testing::PrintToString(BoxTexts());
  }

  static win::testing::Driver Details() { return Dialog(73); }
};

TEST_F(ThreeDDetailsTest, AnEyeDistanceTypedInOrthographicProjectionOnlySwitchesToPerspective) {
  OpenThreeD();
  // A reference to the live record, so each check below sees the current values without fetching
  // them again.
  const GlobalThreeD_s &v = CurFrame->GlobalThreeD;
  ASSERT_FALSE(v.DrawInPerspective);
  const double before = v.EyeDistance;
  // Passing through the field without typing is no entry.
  Details().Click(EyeField);
  // The click takes the focus out of the eye distance field, which is the moment a typed value is
  // committed.
  Details().Click(SortLevel);
  EXPECT_FALSE(v.DrawInPerspective) << "leaving the untouched eye distance switched the projection";
  // The first entry just changes the projection: the 5 is discarded and the old distance stays.
  // Once perspective is on, the 7 typed next is stored.
  Details().Type(EyeField, "5");
  Details().Click(SortLevel);
  EXPECT_TRUE(v.DrawInPerspective);
  EXPECT_TRUE(Details().Checked(PerspectiveRadio));
  EXPECT_DOUBLE_EQ(v.EyeDistance, before);
  Details().Type(EyeField, "7");
  Details().Click(SortLevel);
  EXPECT_DOUBLE_EQ(v.EyeDistance, 7.0);
  Details().Screenshot("3d-details");
}

TEST_F(ThreeDDetailsTest, ZClipSpinnersStayWithinZeroAndOne) {
  OpenThreeD();
  struct Case {
    const char *Typed;
    int32_t Message;
    double Expected;
  };
  // The step is 0.1. From 0.5 it goes up to 0.6 and from 0.3 down to 0.2, but 0.95 would reach
  // 1.05 and 0.05 would fall below zero, so those two stay as they are instead of being clamped to
  // the limit.
  const Case cases[] = {{"0.95", SpinnerUpMessage, 0.95},
                        {"0.5", SpinnerUpMessage, 0.6},
                        {"0.05", SpinnerDownMessage, 0.05},
                        {"0.3", SpinnerDownMessage, 0.2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Typed);
    Details().Type(MinClipField, c.Typed);
    Details().Click(SortLevel);
    // The spinner's message goes straight to the dialog with the control's id as its parameter, so
    // no mouse position is needed.
    win::SendMessage(Details().Window(), win::UINT(c.Message), MinClipSpinner, 0);
    EXPECT_NEAR(CurFrame->GlobalThreeD.ZMinClip, c.Expected, 1e-12);
  }
  // A step that would leave the range is ignored silently, unlike a typed value that is refused
  // with a message.
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(ThreeDDetailsTest, ATranslationLeavesThePanelAZoomRefreshesItAndA2DFrameDropsIt) {
  OpenThreeD();
  CurFrame->GlobalThreeD.EyeDistance = 3.5; // changed behind the panel's back
  // The same state change arrives twice with a different detail value: 5 for a translation and 3
  // for a zoom. The first must leave the old distance in the field, and the second must fetch the
  // changed one.
  BroadcastStateChange(StateChange_ViewChanged, 5);
  EXPECT_NE(Details().Text(EyeField), "3.5");
  BroadcastStateChange(StateChange_ViewChanged, 3);
  EXPECT_EQ(Details().Text(EyeField), "3.5");
  Play("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(DlgExists(MakeControlId(73, 0, 0)));
}

TEST_F(ThreeDDetailsTest, ABallDragRecordsTheLightDirectionOnceOnRelease) {
  OpenThreeD();
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  win::testing::Driver ball(win::GetDlgItem(Details().Window(), BallArea));
  win::RECT r;
  win::GetClientRect(ball.Window(), &r);
  const int cx = r.right / 2, cy = r.bottom / 2;
  ball.MousePress(cx, cy);
  ball.MouseDrag(cx + 10, cy);
  // Screen Y grows downwards, so minus 5 is a move up.
  ball.MouseDrag(cx + 20, cy - 5);
  const XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
  // The direction is the point's offset negated: right and up give
  // negative X and Y.
  EXPECT_LT(dir.X, 0.0);
  EXPECT_LT(dir.Y, 0.0);
  // The direction already follows the mouse, but nothing is recorded during the drag. Otherwise
  // each mouse move would add a command to the macro.
  EXPECT_EQ(Count(RecordedText(), "LIGHTSOURCEDIRECTION"), 0);
  ball.MouseRelease(cx + 20, cy - 5);
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(Count(RecordedText(), "LIGHTSOURCEDIRECTION"), 1) << RecordedText();
  Details().Screenshot("3d-details-ball");
}

TEST_F(ThreeDDetailsTest, TheDrawOrderButtonsSetAndFollowTheFrame) {
  ChooseMenuCommand(TwoDMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(74, 0, 0))) << testing::PrintToString(BoxTexts());
  win::testing::Driver order(DlgIdToWindow(MakeControlId(74, 0, 0)));
  EXPECT_TRUE(order.Checked(ByLayerRadio));
  // The panel and the frame are checked both ways: a click changes the frame's draw order, then a
  // macro command changes it back and the open panel's buttons must follow.
  order.Click(ByZoneRadio);
  EXPECT_EQ(CurFrame->FieldLayers.TwoDDrawOrder, 0);
  Play("$!FIELDLAYERS TWODDRAWORDER = BYLAYER\n");
  EXPECT_TRUE(order.Checked(ByLayerRadio));
  EXPECT_FALSE(order.Checked(ByZoneRadio));
  order.Screenshot("2d-draw-order");
  Play("$!FRAMEMODE = THREED\n");
  EXPECT_FALSE(DlgExists(MakeControlId(74, 0, 0)));
}

} // namespace threeddlgtest
} // namespace
