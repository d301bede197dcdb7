// Probe At on the example project's flow results: FLOW-LIN.MCR loaded, the
// position (100, 50) typed into the Probe At sheet, and the head read off the
// probe results sheet.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/probe/ProbeAtSheet.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/dialogs/probe/ProbeSheet.h"
#include "engine/gui/MouseDispatch.h"

#include <filesystem>

namespace probeat_flow_test {


constexpr unsigned ProbeAtItem = 3298;
constexpr int XField = 4408, YField = 4411, CoordDoProbe = 4417;

class ProbeAtFlowTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    CopyFlowExample(Root);
  }
  void TearDown() override {
    SetMouseMode(Mouse_Select);
    ResetAtProbeSheet();
    ResetProbeSheet();
    ResetProbeDisplay();
    EngineDialogTest::TearDown();
  }
  static win::testing::Driver Page(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(uint32_t(Number), 0, 0)));
  }
};

TEST_F(ProbeAtFlowTest, TheHeadAtAWellIsReadOffTheProbeSheet) {
  ASSERT_TRUE(Action_RunMacro((Root / "FLOW-LIN.MCR").string().c_str()));
  ChooseMenuCommand(ProbeAtItem);
  win::testing::Driver position = Page(140);
  position.Type(XField, "100");
  position.Type(YField, "50");
  position.Click(CoordDoProbe);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  ASSERT_TRUE(DlgIsUp(MakeControlId(134, 0, 0)));
  // The third variable is HEAD(ft): its name and value on the first page.
  EXPECT_EQ(Page(135).Text(4224 + 2 * 3 + 1), "HEAD(ft)");
  EXPECT_EQ(Page(135).Text(4224 + 2 * 3 + 2), "99.9");
}

} // namespace probeat_flow_test
