// A frame's placed contour labels and streamtraces as layouts and
// stylesheets write them, read back by the macro reader.
#include "engine/action/PlotLayerActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionCommandWriters.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ContourActions.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/Streamtraces.h"
#include "engine/settings/StyleCore.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// Writes a frame's contour labels and streamtraces to a macro file, clears them from the frame,
// runs the file and expects the same objects back. Labels and StreamFields turn the objects into
// plain values that can be compared with ==, taken once before the write and again after the read.
// Write puts the macro header in front of what the two frame writers produce. The frame has to be
// emptied between writing and reading, or the objects already there would spoil the comparison.
std::vector<std::vector<double>> Labels() {
  std::vector<std::vector<double>> out;
  for (const ContourLabel *l = ContourLabelList(CurFrame); l; l = l->Next.get())
    out.push_back({l->X, l->Y, l->Z, double(l->IsAligned)});
  return out;
}

class PlotLayerActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    GlobalStyle = FactoryGlobalStyle;
    InstallFrameCoreAccess();
    // Needed before the test can load c.dat, which is an ASCII data file.
    ASSERT_NO_FATAL_FAILURE(RegisterAsciiReader());
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("plotlayeractions/");
    // A 2 by 2 zone with C = 0, 10, 20 and 40 at its corners. The unnamed stream closes at the end
    // of the statement, so the file is complete before it is read.
    std::ofstream(Dir + "c.dat") << "VARIABLES = X Y C\nZONE I=2, J=2, F=POINT\n0 0 0\n1 0 10\n"
                                    "0 1 20\n1 1 40\n";
  }
  void TearDown() override {
    // The test installs a text writer that refers to one of its local variables, so it must not
    // stay installed.
    InstallFrameObjectWriters({});
    ResetContourActions();
    ResetContourLabels();
    ResetStreamtraces();
    StopActions();
  }

  // Writes the frame's labels and streams as its layout would.
  std::string Write() {
    const std::string path = Dir + "objects.mcr";
    FILE *file = std::fopen(path.c_str(), "w");
    EXPECT_NE(file, nullptr);
    // The frame writers add commands only; the header that opens a macro file has to come first.
    std::fputs("#!MC 750\n", file);
    EXPECT_TRUE(WriteFrameContourLabels(file, CurFrame, false));
    EXPECT_TRUE(WriteFrameStreamtraces(file, CurFrame, false));
    // Closing flushes the buffer, so the caller can read the file by its path at once.
    std::fclose(file);
    return path;
  }
};

TEST_F(PlotLayerActionsTest, PlacedLabelsAndStreamsReadBackAsWritten) {
  int textWrites = 0;
  FrameObjectWriters_s texts;
  texts.WriteFrameTexts = [&](FILE *, Frame_s *, Boolean_t, Boolean_t) {
    textWrites++;
    return Boolean_t(true);
  };
  // Installed before InstallPlotLayerActions, to show that the latter adds its own writers without
  // dropping this one.
  InstallFrameObjectWriters(texts);
  InstallPlotLayerActions();
  // A null file is fine here because the counting writer ignores its arguments.
  ASSERT_TRUE(WriteFrameTexts(nullptr, CurFrame, false, false));
  EXPECT_EQ(textWrites, 1) << "the text writer installed before stays";

  MessageRecorder recorder;
  ASSERT_TRUE(ExecuteMacroCommandString(
      ("$!READDATASET '\"" + Dir + "c.dat\"' INITIALFRAMEMODE = TWOD").c_str()));
  SetContourVariable(2);
  // One aligned and one unaligned label, so both values of the flag make the round trip.
  ASSERT_TRUE(AddContourLabel(0.5, 0.25, 0, true));
  ASSERT_TRUE(AddContourLabel(0.75, 0.5, 0, false));
  FrameStreams_s &streams = GetFrameStreams(CurFrame);
  streams.TwoD.push_back({Stream_TwoDLine, StreamDir_Both, 0.5, 0.5, 0, 1, 1, 1});
  // Six different numbers, so two coordinates swapped on the way would show up.
  streams.ThreeD.push_back({Stream_VolumeRod, StreamDir_Forward, 1, 2, 3, 4, 5, 6});
  streams.TermLine = {{0, 0}, {1, 1}};
  // Taken before the frame is emptied; these are the values the read must restore.
  const auto labels = Labels();
  const auto twoD = StreamFields(streams.TwoD);
  const auto threeD = StreamFields(streams.ThreeD);

  const std::string path = Write();
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("$!CONTOURLABELS ADD"), std::string::npos) << text;
  EXPECT_NE(text.find("$!STREAMTRACE ADD"), std::string::npos) << text;
  EXPECT_NE(text.find("$!STREAMTRACE SETTERMINATIONLINE"), std::string::npos) << text;

  FreeContourLabels(CurFrame);
  // streams is a reference, so this empties the frame's own streams, termination line included.
  streams = FrameStreams_s{};
  ASSERT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_EQ(recorder.Boxes.size(), 0u) << (recorder.Boxes.empty() ? "" : recorder.Boxes[0].Text);
  EXPECT_EQ(Labels(), labels);
  EXPECT_EQ(StreamFields(GetFrameStreams(CurFrame).TwoD), twoD);
  EXPECT_EQ(StreamFields(GetFrameStreams(CurFrame).ThreeD), threeD);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(GetFrameStreams(CurFrame).TermLine, (std::vector<XY_s>{{0, 0}, {1, 1}}));
}

} // namespace
