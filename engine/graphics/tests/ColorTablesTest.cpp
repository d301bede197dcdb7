/*
 * Checks how the colour table is divided and filled, and how the calibration file named by
 * ZYNPHYFILE is found, read and written. The table cases set palette, ratio and depth in globals,
 * then compute the sizes before the bases that follow from them. The file cases write a scratch
 * file and compare the globals ReadPhyFile leaves, or the text WritePhyFile leaves. Environment
 * and globals belong to the whole process, so the fixture clears the variable before each case and
 * restores it afterwards.
 */
#include "GraphicsFixture.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "platform/profile/Profile.h"

#include <cmath>
#include <cstdlib>

namespace {

class ColorTablesTest : public GraphicsTest {
protected:
  // The cases choose the calibration file themselves; the one the test
  // runner gave the program is put back afterwards.
  void SetUp() override {
    GraphicsTest::SetUp();
    // Copied before the variable is removed, since the pointer from getenv need not survive
    // unsetenv. An empty m_given makes TearDown remove the variable again.
    if (const char *Given = std::getenv("ZYNPHYFILE"))
      m_given = Given;
    unsetenv("ZYNPHYFILE");
  }
  void TearDown() override {
    if (m_given.empty())
      unsetenv("ZYNPHYFILE");
    else
      setenv("ZYNPHYFILE", m_given.c_str(), 1);
    GraphicsTest::TearDown();
  }
  // Writes a calibration file and points ZYNPHYFILE at it.
  void PhyFile(const std::string &Content) {
    // Each call uses the same scratch name, so a second call in one case replaces the first file.
    // setenv copies the value, so the temporary string may end with the statement.
    setenv("ZYNPHYFILE", testsupport::WriteFile(testsupport::ScratchPath("t.phy"), Content).c_str(),
           1);
  }

private:
  std::string m_given;
};

TEST_F(ColorTablesTest, TableSizesFollowPaletteRatioAndDepth) {
  struct Case {
    int32_t Palette;
    double Ratio;
    int32_t Bits;
    int32_t M, S, Base;
  };
  // The basic colours start one entry past map and ramp together: 109 + 106 + 1 = 216, and at one
  // bit per pixel 9 + 9 + 1 = 19.
  const Case cases[] = {
      {236, 0.5, 8, 109, 106, 216},
      {236, 0.5, 1, 9, 9, 19},
  };
  for (const Case &c : cases) {
    PaletteSize = c.Palette;
    GraphicsSettings.ColorMapShadeRatio = c.Ratio;
    DisplayBitsPerPixel = c.Bits;
    ComputeColorTableSizes();
    UpdateColorTableBases();
    EXPECT_EQ(ColorMapSize, c.M);
    EXPECT_EQ(ShadeRampSize, c.S);
    EXPECT_EQ(BasicColorBase, c.Base);
  }
}

// Whatever the settings hold, the ramp keeps two entries and the basic
// colours stay inside the table.
TEST_F(ColorTablesTest, OddPaletteSizesAndRatiosKeepTheTableWhole) {
  MessageRecorder boxes;
  for (int32_t palette : {0, 5, 21, 236, 5000})
    for (double ratio : {-1.0, 0.0, 0.5, 1.0, 7.0, static_cast<double>(NAN)}) {
      PaletteSize = palette;
      GraphicsSettings.ColorMapShadeRatio = ratio;
      ComputeColorTableSizes();
      UpdateColorTableBases();
      EXPECT_GE(ShadeRampSize, 2) << palette << " " << ratio;
      EXPECT_GE(ColorMapSize, 1);
      // The basic colours take offsets 0 to 18, so the last of them has to lie below the table
      // size, not just the base.
      EXPECT_LT(BasicColorBase + 18, ColorTableSize);
      SetStandardColors();
    }
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(ColorTablesTest, StandardColorsPlaceBasicColoursAndRamp) {
  SetStandardColors();
  int16_t r, g, b;
  GetLookUpTableRGB(BasicColorBase + Red_C, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{210, 0, 0}));
  GetLookUpTableRGB(BasicColorBase + 18, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{180, 15, 15}));
  GetLookUpTableRGB(FirstShadeIndex + ShadeRampSize - 1, &r, &g, &b);
  EXPECT_EQ(r, 255);
}

TEST_F(ColorTablesTest, IndexOutsideTheTableIsReported) {
  MessageRecorder boxes;
  SetLookUpTables(800, 1, 2, 3);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Internal Error: Index out of range for SetLookUpTables"});
}

TEST_F(ColorTablesTest, BadCalibrationFilesAreReportedAndIgnored) {
  struct Case {
    const char *Content;
    const char *Message;
  };
  const Case cases[] = {
      {"#!PHY 650\n800 600 1e2 1e2 109\nold.lay\n", "Old .phy file ... ignoring."},
      {"PHY 700\n", "Invalid .phy file ... ignoring."},
      {"#!MC 700\n", "Invalid .phy file ... ignoring."},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    // The first file carries old.lay on its third line, so a reader that went on after refusing
    // the header would change this name.
    RememberedLayoutFile = "kept.lay";
    PhyFile(c.Content);
    ReadPhyFile();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(RememberedLayoutFile, "kept.lay");
  }
}

TEST_F(ColorTablesTest, LayoutLineLosesOnlyItsLineEnd) {
  // A carriage return goes together with the line feed, a missing line end costs no character, and
  // an empty third line replaces before.lay with an empty name.
  const std::pair<const char *, const char *> cases[] = {
      {"#!PHY 700\n1 2 3 4 5\nC:\\a\\b.lay\r\n", "C:\\a\\b.lay"},
      {"#!PHY 700\n1 2 3 4 5\nlast.lay", "last.lay"},
      {"#!PHY 700\n1 2 3 4 5\n\n", ""},
  };
  for (const auto &[content, layout] : cases) {
    RememberedLayoutFile = "before.lay";
    PhyFile(content);
    ReadPhyFile();
    EXPECT_EQ(RememberedLayoutFile, layout);
  }
}

TEST_F(ColorTablesTest, InteractiveRunsIgnoreTheMetricsLine) {
  PhyFile("#!PHY 700\n1000 700 5.0e+01 6.0e+01 50\nx.lay\n");
  ReadPhyFile();
  EXPECT_EQ(WorkAreaWidth, 800);
  EXPECT_EQ(ColorMapSize, 109);
}

TEST_F(ColorTablesTest, BatchRunsTakeValidMetricsOnly) {
  MessageRecorder boxes;
  BatchModeFlag = true;
  PhyFile("#!PHY 700\n1000 700 5.0e+01 6.0e+01 50\nx.lay\n");
  ReadPhyFile();
  EXPECT_EQ(WorkAreaWidth, 1000);
  EXPECT_EQ(ColorMapSize, 50);
  EXPECT_DOUBLE_EQ(AspectRatio, 1.2);

  PhyFile("#!PHY 700\n1000 700 5.0e+01 6.0e+01 5000\nx.lay\n");
  ReadPhyFile();
  // The map size of 5000 makes the reader refuse the width too: it is 800 again, not the 1000 in
  // the file, while the map size stays at the 50 read before.
  EXPECT_EQ(WorkAreaWidth, 800);
  EXPECT_EQ(ColorMapSize, 50);
  EXPECT_TRUE(boxes.Boxes.empty()); // the warning goes to the batch log
}

TEST_F(ColorTablesTest, WrittenFileReadsBack) {
  PhyFile("");
  WorkAreaWidth = 1024;
  RememberedLayoutFile = "old.lay";
  CommandLineLayoutFile = "/p/site.lay";
  WritePhyFile();
  EXPECT_EQ(testsupport::ReadFile(getenv("ZYNPHYFILE")),
            "#!PHY 700\n1024 600 1.000000e+02 1.000000e+02 109\n/p/site.lay\n");
  CommandLineLayoutFile.clear();
  ReadPhyFile();
  EXPECT_EQ(RememberedLayoutFile, "/p/site.lay");
}

} // namespace

namespace {

TEST_F(ColorTablesTest, EnvironmentNameWinsOverTheSettingsStore) {
  std::string ini = testsupport::WriteFile(testsupport::ScratchPath("zynaris.ini"),
                                           "[Settings]\nPhyFile=/stored/zynaris.phy\n");
  // SetUp has removed ZYNPHYFILE, so the first lookup gets the stored name; the store still holds
  // it when the variable wins below.
  profile::SetApplicationProfile(ini);
  EXPECT_EQ(PhyFileName(), "/stored/zynaris.phy");
  PhyFile("");
  EXPECT_EQ(PhyFileName(), testsupport::ScratchPath("t.phy"));
  profile::SetApplicationProfile("");
}

} // namespace
