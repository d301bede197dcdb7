// The Data menu's entries of the interpolation, transform, slice and
// extraction dialogs: enabled by the data dialogs' own tests of the frame,
// and opening their dialogs instead of saying they are not available.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/ExtractDialogs.h"

#include <fstream>

namespace data_menu_test {

class DataMenuTest : public EngineDialogTest {
protected:
  void TearDown() override {
    // Dialogs a test left open, or that stayed open after a failed check, are dropped here before
    // the extraction state is reset.
    for (int32_t n : {52, 53, 56, 57, 58, 59, 60, 65, 67, 68, 69})
      DlgDrop(MakeControlId(static_cast<uint32_t>(n), 0, 0));
    ResetExtractDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // The item's state after its popup was brought up to date (UpdateCode).
  bool Enabled(int32_t UpdateCode, unsigned Item) {
    // The callback must run first, since it sets the grayed state that is read from the menu
    // afterwards.
    DataMenuCallback(UpdateCode);
    return !(win::GetMenuState(win::GetMenu(MainWindow), Item, win::MF_BYCOMMAND) & win::MF_GRAYED);
  }
};

TEST_F(DataMenuTest, VolumeAndFiniteElementEntriesFollowTheZones) {
  // The file is written at once but read only halfway through. The first half therefore tests the
  // head grid, alone and then with a copy, and the second half a single tetrahedron.
  WriteText(Root / "tetra.dat", "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\n"
                                "ZONE N=4, E=1, F=FEPOINT, ET=TETRAHEDRON\n"
                                "0 0 0 1\n1 0 0 2\n0 1 0 3\n0 0 1 4\n1 2 3 4\n");
  Run("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(Enabled(5269, 3280)) << "no finite-element zone";
  EXPECT_FALSE(Enabled(5269, 3281)) << "a 2D frame";
  EXPECT_TRUE(Enabled(5229, 3267)) << "smoothing the head grid";
  EXPECT_TRUE(Enabled(5229, 3270));
  EXPECT_FALSE(Enabled(5289, 3290)) << "one zone";
  // The copy supplies the second zone that interpolation needs as a destination, so the entry
  // refused just above is now enabled.
  Run("$!DUPLICATEZONE SOURCEZONE = 1\n");
  EXPECT_TRUE(Enabled(5289, 3290));
  EXPECT_TRUE(Enabled(5289, 3289));

  // Both conditions of entry 3281 change here: the zone becomes a volume and the frame becomes 3D.
  // The smoothing entries go the other way, as the ordered grid is gone.
  Run("$!READDATASET '\"tetra.dat\"'\n$!FRAMEMODE = THREED\n");
  EXPECT_TRUE(Enabled(5269, 3280));
  EXPECT_TRUE(Enabled(5269, 3281)) << "a tetrahedron zone is a volume";
  EXPECT_FALSE(Enabled(5229, 3267)) << "nothing ordered to smooth";
  EXPECT_FALSE(Enabled(5229, 3270));
}

TEST_F(DataMenuTest, StreamtraceAndIsoSurfaceDialogsShowTheirTexts) {
  // Launching by number doesn't depend on whether the menu entry is enabled.
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(65, 0, 0),
            FindDialogLauncher(65), DialogMode_ModelessLocked);
  win::testing::Driver stream(DlgIdToWindow(MakeControlId(65, 0, 0)));
  EXPECT_EQ(stream.Caption(), "Extract Streamtraces");
  EXPECT_FALSE(stream.Visible(1849)) << "no blanking text while nothing needs it";
  EXPECT_FALSE(stream.Visible(1851));
  // Turning the option on shows only the text about the missing variable; the neighbouring text
  // 1850 must stay hidden.
  stream.Click(1847);
  EXPECT_TRUE(stream.Visible(1851)) << "no value-blanking variable yet";
  EXPECT_FALSE(stream.Visible(1850));
  stream.Screenshot("extract-streamtraces");
  stream.Click(win::IDCANCEL);
  EXPECT_FALSE(DlgExists(MakeControlId(65, 0, 0)));

  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(69, 0, 0),
            FindDialogLauncher(69), DialogMode_ModelessLocked);
  win::testing::Driver iso(DlgIdToWindow(MakeControlId(69, 0, 0)));
  EXPECT_EQ(iso.Caption(), "Extract Iso-Surfaces");
  iso.Screenshot("extract-iso-surfaces");
  // The refused extraction gives one message and leaves the dialog up. Only the number of messages
  // is checked, not the wording.
  iso.Click(1916);
  EXPECT_EQ(BoxTexts().size(), 1u) << "a 2D frame has no volume to cut";
  EXPECT_TRUE(DlgIsUp(MakeControlId(69, 0, 0)));
}

} // namespace data_menu_test
