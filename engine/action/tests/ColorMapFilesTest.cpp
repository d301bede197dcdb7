// The colour-map file: written by $!WRITECOLORMAP, read by $!LOADCOLORMAP,
// and what a file written from each kind of base map holds.
#include "engine/action/ColorMapFiles.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ContourActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/PlotLayerActions.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/render/ColorMaps.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"
#include "platform/os/ReplacementFile.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// The comparison is exact, since colour channels are whole numbers and must survive a trip through
// the file without rounding.
bool SameRGB(const RGB_s &A, const RGB_s &B) {
  return A.R == B.R && A.G == B.G && A.B == B.B;
}

// The control points in use of two maps are the same.
void ExpectSameMap(const ColorMap_s &A, const ColorMap_s &B) {
  // A failed ASSERT leaves this helper and not the calling test, but it keeps the loop from
  // comparing maps of different lengths. Points beyond the count are ignored.
  ASSERT_EQ(A.NumControlPoints, B.NumControlPoints);
  for (int i = 0; i < A.NumControlPoints; i++) {
    EXPECT_DOUBLE_EQ(A.ControlPoint[i].ColorMapFraction, B.ControlPoint[i].ColorMapFraction) << i;
    EXPECT_TRUE(SameRGB(A.ControlPoint[i].LeadRGB, B.ControlPoint[i].LeadRGB)) << i;
    EXPECT_TRUE(SameRGB(A.ControlPoint[i].TrailRGB, B.ControlPoint[i].TrailRGB)) << i;
  }
}

// Writes and loads colour-map files against the factory style and one new frame. The style, the
// raw map, the remembered file name and the forced write failure are process-wide, so SetUp and
// TearDown have to bring them back to a known state around each test.
class ColorMapFilesTest : public ActionTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    GlobalStyle = FactoryGlobalStyle;
    InstallStyleSetValue();
    InitValueRangeSpecs();
    InstallFrameCoreAccess();
    InstallPlotLayerActions();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("colormapfiles/");
  }
  void TearDown() override {
    // The last test makes replacement writes fail and does not undo it, so it is undone here
    // before another test writes a file.
    os::FailReplacementWritesAfter(-1);
    ResetMacroRecording();
    ResetContourActions();
    ResetColorMapFiles();
    ResetColorMaps();
    StopActions();
  }
};

TEST_F(ColorMapFilesTest, UserDefinedMapReadsBackAsWritten) {
  // This is a reference into GlobalStyle, so it follows the reset and the load further down, while
  // the copy named written keeps the old values.
  ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  spectrum.ContourColorMap = ColorMap_UserDef;
  spectrum.SurfaceRGBMin = {10, 20, 30};
  ColorMap_s &map = spectrum.UserDefined;
  map.NumControlPoints = 3;
  map.ControlPoint[0] = {0.0, {1, 2, 3}, {4, 5, 6}};
  // The fraction 0.625 is exact in binary, so it can be compared after the trip through text. The
  // lead and trail colours differ, as do their channels, so a swap would show.
  map.ControlPoint[1] = {0.625, {200, 0, 100}, {7, 8, 9}};
  map.ControlPoint[2] = {1.0, {255, 255, 0}, {0, 128, 255}};
  const ColorSpectrumStyle_s written = spectrum;
  const std::string path = Dir + "user.map";
  ASSERT_EQ(Run("$!WRITECOLORMAP '" + path + "'", true), std::vector<std::string>{});
  const std::string text = ReadFile(path);
  // Searching backwards from position 0 can match at the very start of the text and nowhere else,
  // which makes this a test for a prefix.
  EXPECT_EQ(text.rfind("#!MC 750\n", 0), 0u) << text;
  EXPECT_NE(text.find("$!COLORMAPCONTROL RESETTOFACTORY"), std::string::npos) << text;
  EXPECT_EQ(text.find("$!RAWCOLORMAP"), std::string::npos) << text;
  EXPECT_EQ(text.find("SMRAINBOW\n"), std::string::npos) << "only the base map:\n" << text;

  // The style goes back to factory first, so a load that did nothing would fail the comparisons
  // below.
  GlobalStyle = FactoryGlobalStyle;
  ASSERT_EQ(Run("$!LOADCOLORMAP '" + path + "'", true), std::vector<std::string>{});
  EXPECT_EQ(spectrum.ContourColorMap, ColorMap_UserDef);
  EXPECT_TRUE(SameRGB(spectrum.SurfaceRGBMin, written.SurfaceRGBMin));
  EXPECT_TRUE(SameRGB(spectrum.SurfaceRGBMax, written.SurfaceRGBMax));
  ExpectSameMap(spectrum.UserDefined, written.UserDefined);
  // Loading also marks the style base as the configuration and remembers the file name, which the
  // next line checks.
  EXPECT_EQ(StyleBase, StyleBase_Config);
  EXPECT_EQ(std::string(CurrentColorMapFileName()), path);
}

TEST_F(ColorMapFilesTest, RawMapIsWrittenWithItsEntriesOnlyAndReadsBack) {
  // The count of 800 goes past 256, so the entries have to wrap round, and 3 is a very small map.
  // For i = 300 the entry is 44, 52, 211; entry 0 is 0, 0, 255, the first colour expected in the
  // file.
  for (const int32_t count : {800, 3}) {
    std::vector<RGB_s> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++)
      entries[size_t(i)] = {int16_t(i % 256), int16_t((i * 7) % 256), int16_t(255 - i % 256)};
    ASSERT_TRUE(InstallRawColorMap(count, entries.data()));
    GlobalStyle.ColorSpectrum.ContourColorMap = ColorMap_RawUserDef;
    const std::string path = Dir + "raw" + std::to_string(count) + ".map";
    ASSERT_TRUE(WriteColorMapFile(path.c_str()));
    const std::string text = ReadFile(path);
    // The raw map has to come straight after the header, with its count and then one colour per
    // line.
    EXPECT_EQ(
        text.rfind("#!MC 750\n$!RAWCOLORMAP \n  RAWDATA\n" + std::to_string(count) + "\n0 0 255\n",
                   0),
        0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find("$!COLORSPECTRUM \n  CONTOURCOLORMAP = RAWUSERDEF"), std::string::npos);
    EXPECT_EQ(text.find("CONTROLPOINT"), std::string::npos) << count;
    EXPECT_EQ(text.find("RESETTOFACTORY"), std::string::npos) << count;

    // Stale entries of a bigger map stay behind the count and are not read.
    const std::vector<RGB_s> other(MaxRawColorMapEntries, RGB_s{9, 9, 9});
    ASSERT_TRUE(InstallRawColorMap(MaxRawColorMapEntries, other.data()));
    // Another map is selected before the load, so the file itself has to switch back to the raw
    // map.
    GlobalStyle.ColorSpectrum.ContourColorMap = ColorMap_SmRainbow;
    ASSERT_TRUE(LoadColorMapFile(path.c_str()));
    EXPECT_EQ(GlobalStyle.ColorSpectrum.ContourColorMap, ColorMap_RawUserDef);
    // The count has to shrink from the maximum to the file's own; the loop below then checks the
    // entries in use and no others.
    ASSERT_EQ(RawColorMapCount, count);
    for (int32_t i = 0; i < count; i++)
      ASSERT_TRUE(SameRGB(RawColorMap[i], entries[size_t(i)])) << i;
  }
}

TEST_F(ColorMapFilesTest, LoadingRunsOnlyColorMapCommands) {
  const std::string path = Dir + "mixed.map";
  std::ofstream(path) << "#!MC 750\n$!FRAMELAYOUT SHOWBORDER = NO\n"
                         "$!COLORSPECTRUM CONTOURCOLORMAP = MODERN\n$!REDRAWALL\n";
  // The file tries to turn the border off, so the border has to be on beforehand for the later
  // check to mean anything.
  ASSERT_TRUE(CurFrame->FrameLayout.ShowBorder);
  // The frame and redraw commands around the colour command are passed over without an error, so a
  // mixed file still loads.
  EXPECT_EQ(Run("$!LOADCOLORMAP '" + path + "'", true), std::vector<std::string>{});
  EXPECT_EQ(GlobalStyle.ColorSpectrum.ContourColorMap, ColorMap_Modern);
  EXPECT_TRUE(CurFrame->FrameLayout.ShowBorder);

  // The inner file does not exist. The nested load is refused as such, with one message and no
  // complaint about a missing file.
  std::ofstream(path) << "#!MC 750\n$!LOADCOLORMAP 'other.map'\n";
  EXPECT_EQ(Run("$!LOADCOLORMAP '" + path + "'", false),
            std::vector<std::string>{
                "$!OPENLAYOUT, $!READSTYLESHEET, and $!LOADCOLORMAP cannot call one-another."});
}

TEST_F(ColorMapFilesTest, BadNamesAndFailedWritesChangeNothing) {
  MessageRecorder recorder;
  EXPECT_FALSE(LoadColorMapFile(""));
  EXPECT_FALSE(WriteColorMapFile(nullptr));
  // Set to factory so that the change made by the failed load can be seen.
  StyleBase = StyleBase_Factory;
  EXPECT_FALSE(LoadColorMapFile((Dir + "missing.map").c_str()));
  EXPECT_EQ(StyleBase, StyleBase_Config) << "set whether the file was read or not";
  // Three calls, three boxes; the ASSERT protects the indexing below.
  ASSERT_EQ(recorder.Boxes.size(), 3u);
  EXPECT_EQ(recorder.Boxes[0].Text, "Invalid file name for loading color map");
  EXPECT_EQ(recorder.Boxes[1].Text, "Invalid file name for writing color map");
  EXPECT_EQ(recorder.Boxes[2].Text, "Cannot Find: " + Dir + "missing.map");

  const std::string path = Dir + "kept.map";
  // The file has to exist already, since that is what brings up the overwrite question answered
  // with no below.
  std::ofstream(path) << "#!MC 750\n";
  recorder.Answer({false});
  EXPECT_FALSE(WriteColorMapFile(path.c_str())) << "the overwrite is declined";
  EXPECT_EQ(recorder.Boxes.back().Text, "The file you selected to write to exists.  Are you sure "
                                        "you want to overwrite it?");
  // Makes the write break off part way, to show that the target is replaced by a finished file or
  // not at all.
  os::FailReplacementWritesAfter(20);
  EXPECT_FALSE(WriteColorMapFile(path.c_str()));
  EXPECT_EQ(ReadFile(path), "#!MC 750\n") << "the old file stays whole";
}

} // namespace
