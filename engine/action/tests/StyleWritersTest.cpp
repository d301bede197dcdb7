// The style writers: what each writes for records that differ from their
// base, and what it leaves out.
#include "engine/action/ActionCommandWriters.h"
#include "engine/action/FrameStyleWriter.h"
#include "engine/action/GlobalStyleWriters.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/data/FieldData.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/startup/Startup.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the macro text that the style writers produce from style records. Written hands a writer
// a temporary file and returns what landed in it, and Expanded does the same for a compressed
// command by way of FlushStyleCommand. The usual pattern is to change a copy of a factory record,
// or GlobalStyle or CurFrame directly, and compare it with the factory values, so that the
// expected text holds the differences. ConfigurationWriterTest builds on this fixture to write a
// real configuration file and read it back with ProcessMacroFile. GlobalStyle is shared, which is
// why SetUp puts the factory values back before it makes the frame.
class StyleWritersTest : public ActionTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    GlobalStyle = FactoryGlobalStyle;
    InstallStyleSetValue();
    InitValueRangeSpecs();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }
  void TearDown() override { StopActions(); }

  // What Write puts into a file.
  static std::string Written(const std::function<Boolean_t(FILE *)> &Write,
                             Boolean_t Expected = true) {
    // A file from tmpfile starts empty and vanishes when closed, so no two calls see each other's
    // text.
    FILE *file = std::tmpfile();
    // A wrong result is reported but the text is still returned, so a caller can also check what a
    // failing writer left in the file.
    EXPECT_EQ(Write(file), Expected);
    std::string text;
    // C requires a repositioning call between writing and reading on the same stream.
    std::rewind(file);
    // The character is held in an int because EOF lies outside the range of the characters fgetc
    // returns.
    for (int c; (c = std::fgetc(file)) != EOF;)
      text += char(c);
    std::fclose(file);
    return text;
  }

  // The expanded text of a command (freed).
  static std::string Expanded(CompressedMacroCommand_t Command) {
    // The command is used up by the flush, so callers build a new one for each call. Written
    // expects true here, also for a command that gives no text.
    return Written([&](FILE *File) { return FlushStyleCommand(File, Command, false); });
  }
};

TEST_F(StyleWritersTest, ActionCommandsCarryTheirRawData) {
  const double levels[] = {0.5, 1, 1.5};
  // The first line of the raw data is the number of entries, and the values follow.
  EXPECT_EQ(Written([&](FILE *F) { return WriteContourLevels(F, 3, levels, false); }),
            "$!CONTOURLEVELS NEW\n  RAWDATA\n3\n0.5\n1\n1.5\n");
  // No levels at all is a failure: the writer returns false and leaves the file empty. A
  // termination line that is too short, in the next test, is skipped with a true result instead.
  EXPECT_EQ(Written([&](FILE *F) { return WriteContourLevels(F, 0, levels, false); }, false), "");
  const RGB_s entries[] = {{255, 0, 0}, {0, 0, 255}};
  EXPECT_EQ(Written([&](FILE *F) { return WriteRawColorMap(F, entries, 2, false); }),
            "$!RAWCOLORMAP \n  RAWDATA\n2\n255 0 0\n0 0 255\n");
  EXPECT_EQ(Written([&](FILE *F) { return WriteViewFitCommand(F, false); }), "$!VIEW FIT\n");
  EXPECT_EQ(Written([&](FILE *F) { return WriteStyleBaseCommand(F, StyleBase_Factory, false); }),
            "$!SETSTYLEBASE FACTORY\n");
  // The variable name is passed bare and the writer puts the bars around it.
  EXPECT_EQ(Written([&](FILE *F) { return WriteRemoveVarCommand("LFBD", F, false); }),
            "$!REMOVEVAR |LFBD|\n");
}

TEST_F(StyleWritersTest, StreamtracesAndLabelsWriteWhatDiffersFromTheirDefaults) {
  // The first stream equals its default and still needs a command, since the command is what
  // creates the stream; only its type is written. The second differs in direction and in X. Its Y
  // of 0 is left out, and so is its Z of 7, which a two-dimensional stream does not write.
  const StreamTraceDefault_s twoD[] = {FactoryGlobalStyle.FrameSetup.Default2DStreamTrace,
                                       {5, 1, {0.5, 0, 7}, {1, 1, 1}}};
  // For a volume line Z counts, so the 3 is written and the two zeros before it are left out.
  const StreamTraceDefault_s threeD[] = {{2, 0, {0, 0, 3}, {1, 1, 1}}};
  const XY_s line[] = {{0, 0}, {1, 2}};
  // The order is fixed: the 2D streams, the 3D streams, then the termination line with its point
  // count.
  EXPECT_EQ(
      Written([&](FILE *F) { return WriteStreamtraces(F, twoD, 2, threeD, 1, line, 2, false); }),
      "$!STREAMTRACE ADD\n  STREAMTYPE = TWODLINE\n"
      "$!STREAMTRACE ADD\n  STREAMTYPE = TWODLINE\n  DIRECTION = REVERSE\n"
      "  STARTPOS\n    {\n    X = 0.5\n    }\n"
      "$!STREAMTRACE ADD\n  STREAMTYPE = VOLUMELINE\n  STARTPOS\n    {\n    Z = 3\n    }\n"
      "$!STREAMTRACE SETTERMINATIONLINE\n  RAWDATA\n2\n0 0\n1 2\n");
  // A termination line of one point is not written.
  EXPECT_EQ(Written([&](FILE *F) { return WriteTerminationLine(F, line, 1, false); }), "");
  // The last member is the alignment. True is left out and false gives ISALIGNED = NO, while the
  // position is written in full, including the Z of 0 in the first label.
  const ContourLabelPosition_s labels[] = {{1, 2, 0, true}, {3, 4, 5, false}};
  EXPECT_EQ(Written([&](FILE *F) { return WriteContourLabels(F, labels, 2, false); }),
            "$!CONTOURLABELS ADD\n  XYZPOS\n    {\n    X = 1\n    Y = 2\n    Z = 0\n    }\n"
            "$!CONTOURLABELS ADD\n  ISALIGNED = NO\n  XYZPOS\n    {\n    X = 3\n    Y = 4\n"
            "    Z = 5\n    }\n");
}

TEST_F(StyleWritersTest, TextPositionIsWrittenInTheScaleOfItsCoordinateSystem) {
  // Works on a copy, because the factory record is also the base of the comparison.
  DefaultTextStyle_s text = FactoryGlobalStyle.DefaultText;
  // In the default coordinate system positions are held as fractions and written as percentages:
  // 0.25 becomes 25 and 0.5 becomes 50.
  text.X = 0.25;
  text.Y = 0.5;
  EXPECT_EQ(
      Expanded(MakeAttachTextCommand(text, nullptr, "It's", FactoryGlobalStyle.DefaultText, false)),
      "$!ATTACHTEXT \n  XYPOS\n    {\n    X = 25\n    Y = 50\n    }\n  TEXT = 'It\\'s'\n");
  // Grid positions are written as they are held. Y is still the 0.5 set above and now comes out as
  // 0.5, not 50.
  text.PositionCoordSys = 0; // GRID
  text.X = 3.5;
  EXPECT_EQ(Expanded(MakeAttachTextCommand(text, nullptr, nullptr, FactoryGlobalStyle.DefaultText,
                                           false)),
            "$!ATTACHTEXT \n  POSITIONCOORDSYS = GRID\n  XYPOS\n    {\n    X = 3.5\n"
            "    Y = 0.5\n    }\n");
  // An empty text is never written, not even when forced.
  EXPECT_EQ(Expanded(MakeAttachTextCommand(FactoryGlobalStyle.DefaultText, nullptr, "",
                                           FactoryGlobalStyle.DefaultText, false)),
            "");
  DefaultGeomStyle_s geom = FactoryGlobalStyle.DefaultGeom;
  // Z is set to 3 but does not appear in the first command, because the default geometry type
  // writes X and Y only.
  geom.Position = {1, 2, 3};
  EXPECT_EQ(Expanded(MakeAttachGeomCommand(geom, nullptr, FactoryGlobalStyle.DefaultGeom, false)),
            "$!ATTACHGEOM \n  XYZPOS\n    {\n    X = 1\n    Y = 2\n    }\n");
  // With a 3D type the same position writes its Z too.
  geom.GeomType = 5; // LINESEGS3D
  EXPECT_EQ(Expanded(MakeAttachGeomCommand(geom, nullptr, FactoryGlobalStyle.DefaultGeom, false)),
            "$!ATTACHGEOM \n  XYZPOS\n    {\n    X = 1\n    Y = 2\n    Z = 3\n    }\n"
            "  GEOMTYPE = LINESEGS3D\n");
}

TEST_F(StyleWritersTest, GeometryCarriesItsPointsInItsRawData) {
  // Two line segments share one pair of arrays: the first takes points 0 and 1, the second takes
  // point 2. The sum of NumSegPts must match the three values allocated.
  RawGeometry_s shape{};
  shape.GeomType = RawGeom_LineSegs;
  shape.NumGeoSegments = 2;
  shape.NumSegPts[0] = 2;
  shape.NumSegPts[1] = 1;
  shape.X = AllocFieldData(3, FieldDataType_Double, false);
  shape.Y = AllocFieldData(3, FieldDataType_Double, false);
  const double xs[] = {0.1, 0.2, 0.3}, ys[] = {0.5, 0.25, 1};
  for (int32_t i = 0; i < 3; i++) {
    SetFieldDataValue(shape.X, i, xs[i]);
    SetFieldDataValue(shape.Y, i, ys[i]);
  }
  DefaultGeomStyle_s geom = FactoryGlobalStyle.DefaultGeom;
  // Frame coordinates scale the points as well as the position, so 0.1 and 0.5 become the pair 10
  // and 50.
  geom.PositionCoordSys = 1; // FRAME
  // The raw data gives the number of segments, then for each one its point count and its points:
  // 2, then 2 with two pairs, then 1 with one pair.
  EXPECT_EQ(Written([&](FILE *F) {
              return WriteAttachGeomCommand(geom, nullptr, shape, F, false, false);
            }),
            "$!ATTACHGEOM \n  POSITIONCOORDSYS = FRAME\n  DATATYPE = DOUBLE\n  RAWDATA\n2\n2\n"
            "10 50 \n20 25 \n1\n"
            "30 100 \n");
  // The writer only reads the arrays; they still belong to the test, which frees them.
  DeallocPtr(&shape.X);
  DeallocPtr(&shape.Y);
  // A text equal to the default text in everything still makes a command.
  EXPECT_EQ(Written([&](FILE *F) {
              // The null text matters here. The Make call of the test before this one, given an
              // empty string, produced nothing at all, while this call writes the bare command
              // line.
              return WriteAttachTextCommand(FactoryGlobalStyle.DefaultText, nullptr, nullptr, F,
                                            false, false);
            }),
            "$!ATTACHTEXT \n");
}

TEST_F(StyleWritersTest, GroupsLeaveOutWhatEqualsTheirBase) {
  TextBox_s box;
  // A group in which nothing differs is a null pointer, not an empty pair of braces.
  EXPECT_EQ(MakeTextBoxGroup(box, box, MacroOption_BOX, false), nullptr);
  StyleCommandBuilder command(MacroOption_GLOBALCONTOUR, false, StyleCommandBuilder::Command);
  // Append accepts the null group, and a builder that has received nothing else finishes as null.
  // Callers can therefore append groups without testing them first, and no bare command header
  // results.
  command.Append(MakeTextBoxGroup(box, box, MacroOption_BOX, false));
  EXPECT_EQ(command.Finish(), nullptr);
  // The comparison is exact, and the value written reads back as the one
  // held.
  TextBox_s near = box;
  // The margin is written as a percentage, 0.2000001 * 100 = 20.00001, with enough digits that the
  // small difference is not rounded away.
  near.Margin = 0.2000001;
  // A group expanded on its own has no $! line; the text starts with the line break that would
  // follow the command name.
  EXPECT_EQ(Expanded(MakeTextBoxGroup(near, box, MacroOption_BOX, false)),
            "\n  BOX\n    {\n    MARGIN = 20.00001\n    }\n");
}

TEST_F(StyleWritersTest, ShadesArePercentAndAnglesDegrees) {
  // Index 1 of the map is the red entry, and 0.15 is written as 15 percent.
  GlobalStyle.PrintSetup.MonoLineAndTextMap[1] = 0.15;
  EXPECT_EQ(Expanded(MakePrintPenMapsCommand(GlobalStyle.PrintSetup, FactoryGlobalStyle.PrintSetup,
                                             false, false)),
            "$!PRINTSETUP \n  MONOLINEANDTEXTMAP\n    {\n    REDSHADE = 15\n    }\n");
  // Angles are held in radians. Dividing by DegreeScale and having the writer multiply again must
  // give a plain 5, without a rounding tail.
  GlobalStyle.Interface.Rotation.SmallAngle = 5 / DegreeScale;
  EXPECT_EQ(Expanded(MakeInterfaceCommand(GlobalStyle.Interface, FactoryGlobalStyle.Interface,
                                          MacroOption_INTERFACE, false)),
            "$!INTERFACE \n  ROTATION\n    {\n    SMALLANGLE = 5\n    }\n");
  // This is 5 degrees in radians cut to ten decimals, so it is not quite the same number. The
  // writer must show the difference and not tidy it to 5, or the value would change when read
  // back.
  GlobalStyle.Interface.Rotation.SmallAngle = 0.0872664626;
  EXPECT_EQ(Expanded(MakeInterfaceCommand(GlobalStyle.Interface, FactoryGlobalStyle.Interface,
                                          MacroOption_INTERFACE, false)),
            "$!INTERFACE \n  ROTATION\n    {\n    SMALLANGLE = 5.000000000016245\n    }\n");
}

TEST_F(StyleWritersTest, LayoutPaperCarriesItsAlwaysValuesAndTheCurrentSize) {
  GlobalStyle.Paper.PaperSize = Paper_A4;
  // The last argument asks for the layout form. It brings the block of the A4 size although the
  // dimensions of that size were not changed.
  const std::string text = Expanded(MakePaperCommand(GlobalStyle.Paper, FactoryGlobalStyle.Paper,
                                                     MacroOption_PAPER, false, true));
  EXPECT_NE(text.find("PAPERSIZE = A4"), std::string::npos) << text;
  EXPECT_NE(text.find("    A4\n"), std::string::npos) << text;
  // Only the selected size gets a block, so no other size name may turn up.
  EXPECT_EQ(text.find("LETTER"), std::string::npos) << text;
  // The same call without the layout form, on equal records, writes nothing.
  EXPECT_EQ(Expanded(MakePaperCommand(FactoryGlobalStyle.Paper, FactoryGlobalStyle.Paper,
                                      MacroOption_PAPER, false, false)),
            "");
}

// The command words of the $! lines of Text, in order.
std::vector<std::string> Commands(const std::string &Text) {
  std::vector<std::string> words;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) {
    // Option lines, braces and raw data do not start with $!, so only command headers pass.
    if (line.compare(0, 2, "$!") != 0)
      continue;
    // The word ends at the first blank: for "$!VIEW FIT" the blank is at 6, and 6 - 2 = 4
    // characters from position 2 give VIEW. Without a blank the rest of the line is taken, as for
    // the marker lines written by the stub writers below.
    const size_t end = line.find(' ');
    words.push_back(line.substr(2, end == std::string::npos ? end : end - 2));
  }
  return words;
}

TEST_F(StyleWritersTest, FrameStyleOrderByMode) {
  StyleWriteOptions options;
  CurFrame->FrameMode = Frame_ThreeD;
  std::string text =
      Written([&](FILE *F) { return WriteFrameStyle(F, CurFrame, FactoryFrameTemplate, options); });
  // Without changed axis variables there is no first THREEDAXIS and no fit;
  // the second carries the always values.
  EXPECT_EQ(Commands(text), (std::vector<std::string>{"FRAMELAYOUT", "FRAMEMODE", "FRAMENAME",
                                                      "THREEDAXIS", "GLOBALTHREED"}))
      << text;
  // These three options are in the text although nothing on the axes was changed.
  EXPECT_NE(text.find("AXISSCALEFACT"), std::string::npos);
  EXPECT_NE(text.find("ROTATEORIGIN"), std::string::npos);
  EXPECT_NE(text.find("  AXISMODE = "), std::string::npos);

  // A changed axis variable adds a THREEDAXIS and a VIEW ahead of the THREEDAXIS that is there
  // anyway.
  CurFrame->ThreeDAxis.XVar = 1;
  // The colour map override gets a GLOBALCONTOUR command of its own, which makes two of them in
  // the list below.
  CurFrame->GlobalContour.ColorMapFilter.ColorMapOverrideActive = true;
  CurFrame->GlobalContour.Var = 0;
  // The single level is what CONTOURLEVELS writes; the command comes after both GLOBALCONTOUR
  // commands.
  CurFrame->LevelValues = {0.5};
  text =
      Written([&](FILE *F) { return WriteFrameStyle(F, CurFrame, FactoryFrameTemplate, options); });
  EXPECT_EQ(Commands(text),
            (std::vector<std::string>{"FRAMELAYOUT", "FRAMEMODE", "FRAMENAME", "GLOBALCONTOUR",
                                      "GLOBALCONTOUR", "CONTOURLEVELS", "THREEDAXIS", "VIEW",
                                      "THREEDAXIS", "GLOBALTHREED"}))
      << text;
  EXPECT_NE(text.find("$!GLOBALCONTOUR \n  COLORMAPFILTER\n    {\n"
                      "    COLORMAPOVERRIDEACTIVE = YES\n    }\n"),
            std::string::npos)
      << text;

  // Without the plot style: the frame layout and the levels only.
  options.Flags[StyleWrite_IncludePlotStyle] = false;
  text =
      Written([&](FILE *F) { return WriteFrameStyle(F, CurFrame, FactoryFrameTemplate, options); });
  EXPECT_EQ(Commands(text), (std::vector<std::string>{"FRAMELAYOUT", "CONTOURLEVELS"})) << text;
}

TEST_F(StyleWritersTest, FrameObjectsComeAtTheirPlaceInTheContourAndStreamParts) {
  FrameObjectWriters_s writers;
  // The stubs write one marker line each, so the test sees where the callbacks are called and not
  // what real labels or streams look like. fputs returns a negative value on failure, which is
  // turned into the false a writer returns.
  writers.WriteFrameContourLabels = [](FILE *F, Frame_s *, Boolean_t) {
    return Boolean_t(std::fputs("$!LABELS\n", F) >= 0);
  };
  writers.WriteFrameStreamtraces = [](FILE *F, Frame_s *, Boolean_t) {
    return Boolean_t(std::fputs("$!STREAMS\n", F) >= 0);
  };
  InstallFrameObjectWriters(writers);
  CurFrame->FrameMode = Frame_TwoD;
  CurFrame->GlobalContour.Labels.GenerateAutoLabels = false;
  CurFrame->GlobalContour.Var = 0;
  CurFrame->LevelValues = {1};
  // Streamtraces are switched off, yet STREAMS is still written: hiding the streams must not lose
  // them.
  CurFrame->GlobalStream.Show = false;
  StyleWriteOptions options;
  std::string text =
      Written([&](FILE *F) { return WriteFrameStyle(F, CurFrame, FactoryFrameTemplate, options); });
  EXPECT_EQ(Commands(text), (std::vector<std::string>{"FRAMELAYOUT", "FRAMEMODE", "FRAMENAME",
                                                      "GLOBALCONTOUR", "LABELS", "CONTOURLEVELS",
                                                      "STREAMS", "GLOBALSTREAM", "TWODAXIS"}))
      << text;
  // Without the plot style the streamtraces still come when asked for.
  options.Flags[StyleWrite_IncludePlotStyle] = false;
  text =
      Written([&](FILE *F) { return WriteFrameStyle(F, CurFrame, FactoryFrameTemplate, options); });
  // STREAMS now comes ahead of CONTOURLEVELS, the reverse of the full style, and the labels are
  // gone.
  EXPECT_EQ(Commands(text), (std::vector<std::string>{"FRAMELAYOUT", "STREAMS", "CONTOURLEVELS"}));
  // The writers are installed for the whole program and TearDown does not remove them, so the test
  // does it here.
  InstallFrameObjectWriters({});
}

TEST_F(StyleWritersTest, XYFrameWritesEveryMapAndTheAxesTheMapsUse) {
  CurFrame->FrameMode = Frame_XY;
  // The vector and NumXYMaps have to grow together, since the count is stored apart from the
  // vector.
  for (int32_t map = 0; map < 2; map++) {
    CurFrame->XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
    CurFrame->NumXYMaps++;
  }
  // Axes are held from zero and written from one: XAxis 1 is XDETAIL 2 and YAxis 2 is YDETAIL 3.
  // The first map keeps its default axes, XDETAIL 1 and YDETAIL 1.
  CurFrame->XYMapAttributes[1]->Assign.XAxis = 1;
  CurFrame->XYMapAttributes[1]->Assign.YAxis = 2;
  // The skip mode decides the scale of Skipping. By frame units, 0.05 is a fraction and is written
  // as 5; the second map keeps the default mode, where 2 is written as 2.
  CurFrame->XYMapAttributes[0]->Symbols.SkipMode = 1; // BYFRAMEUNITS
  CurFrame->XYMapAttributes[0]->Symbols.Skipping = 0.05;
  CurFrame->XYMapAttributes[1]->Symbols.Skipping = 2;
  StyleWriteOptions options;
  const std::string text =
      Written([&](FILE *F) { return WriteFrameStyle(F, CurFrame, FactoryFrameTemplate, options); });
  EXPECT_EQ(Commands(text),
            (std::vector<std::string>{"FRAMELAYOUT", "FRAMEMODE", "FRAMENAME", "DELETEXYMAPS",
                                      "GLOBALXY", "XYMAP", "XYMAP", "XYAXIS", "XYAXIS", "XYAXIS",
                                      "XYAXIS", "XYAXIS"}))
      << text;
  const size_t x1 = text.find("  XDETAIL 1\n"), x2 = text.find("  XDETAIL 2\n"),
               y1 = text.find("  YDETAIL 1\n"), y3 = text.find("  YDETAIL 3\n");
  // A search that finds nothing gives npos, the largest size_t. With y3 known to be found, the
  // three comparisons below also prove that the other headings are there.
  ASSERT_NE(y3, std::string::npos) << text;
  EXPECT_LT(x1, x2);
  EXPECT_LT(x2, y1);
  EXPECT_LT(y1, y3);
  EXPECT_NE(text.find("    SKIPPING = 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    SKIPPING = 2\n"), std::string::npos) << text;
  // An error-bar group without a variable writes no VAR.
  EXPECT_EQ(text.find("    VAR ="), std::string::npos) << text;
}

TEST_F(StyleWritersTest, IndexRangesAreWrittenFromOne) {
  // The minimum, the maximum and the skip are all held one lower than written: 0, 9 and 0 become
  // 1, 10 and 1. MIN and SKIP equal the base and appear because the last argument forces the whole
  // group.
  const IndexRange_t live = {0, 9, 0}, base = {0, -1, 0};
  EXPECT_EQ(Expanded(MakeIndexRangeCommand(live, base, MacroOption_IRANGE, true)),
            "\n  IRANGE\n    {\n    MIN = 1\n    MAX = 10\n    SKIP = 1\n    }\n");
}

TEST_F(StyleWritersTest, UserColorMapWritesItsControlPointsAgainstTheFactory) {
  ColorMap_s &map = GlobalStyle.ColorSpectrum.UserDefined;
  // The factory map uses five points; points 6 and 7 compare with the
  // unused ones behind them.
  map.NumControlPoints = 7;
  // Index 5 is CONTROLPOINT 6. Its black colours equal those of the unused factory points, so only
  // the fraction is written.
  map.ControlPoint[5] = {0.75, {0, 0, 0}, {0, 0, 0}};
  map.ControlPoint[6] = {1, {0, 0, 0}, {0, 0, 0}};
  const std::string text = Written([&](FILE *F) {
    return WriteColorSpectrum(F, GlobalStyle.ColorSpectrum, FactoryGlobalStyle.ColorSpectrum, false,
                              false, false);
  });
  EXPECT_NE(text.find("$!COLORSPECTRUM \n  USERDEFINED\n    {\n    NUMCONTROLPOINTS = 7\n"
                      "    CONTROLPOINT 6\n      {\n      COLORMAPFRACTION = 0.75\n      }\n"
                      "    CONTROLPOINT 7\n      {\n      COLORMAPFRACTION = 1\n      }\n    }\n"),
            std::string::npos)
      << text;
}

TEST_F(StyleWritersTest, LayoutPrintMapsFollowThePalette) {
  // Both kinds of map differ from the factory in every case below, so whatever is missing from the
  // text was left out because of the palette.
  GlobalStyle.PrintSetup.PlotterPenMap[0] = 3;
  GlobalStyle.PrintSetup.MonoFloodMap[2] = 0.5;
  struct Case {
    // Palette 2 writes neither map, 1 the plotter pens and 0 the shades.
    int32_t Palette;
    Boolean_t Pens, Shades;
  } cases[] = {{2, false, false}, {1, true, false}, {0, false, true}};
  for (const Case &c : cases) {
    GlobalStyle.PrintSetup.Palette = c.Palette;
    const std::string text = Expanded(MakePrintPenMapsCommand(
        GlobalStyle.PrintSetup, FactoryGlobalStyle.PrintSetup, true, false));
    EXPECT_EQ(text.find("PLOTTERPENMAP") != std::string::npos, c.Pens) << text;
    EXPECT_EQ(text.find("MONOFLOODMAP") != std::string::npos, c.Shades) << text;
  }
  // The engine's own print drivers off: the Windows printer setting only.
  GlobalStyle.PrintSetup.Driver = 1;
  // Palette, pens and shades are still changed from the cases above, and none of them may appear.
  GlobalStyle.PrintSetup.WinPrintersMapColorToMono = true;
  EXPECT_EQ(Expanded(MakePrintSetupCommand(GlobalStyle.PrintSetup, FactoryGlobalStyle.PrintSetup,
                                           MacroOption_PRINTSETUP, false)),
            "$!PRINTSETUP \n  WINPRINTERSMAPCOLORTOMONO = YES\n");
}

// Points the configuration writer at a file in the test's temporary directory. The file is removed
// before and after each test, because a file that is already there makes the writer ask about
// merging.
class ConfigurationWriterTest : public StyleWritersTest {
protected:
  void SetUp() override {
    StyleWritersTest::SetUp();
    Path = testing::TempDir() + "zynaris-test.cfg";
    std::remove(Path.c_str());
    StartupNames.ConfigFileName = Path;
  }
  void TearDown() override {
    StartupNames = StartupNames_s();
    std::remove(Path.c_str());
    StyleWritersTest::TearDown();
  }
  std::string Path;
};

using testsupport::ReadFile;

TEST_F(ConfigurationWriterTest, FactoryValuesWriteOnlyTheFramePosition) {
  ASSERT_TRUE(WriteConfigurationFile(false));
  // The frame rectangle is written even though nothing was changed.
  EXPECT_EQ(ReadFile(Path), "#!MC 750\n"
                            "$!FRAMELAYOUT \n  XYPOS\n    {\n    X = 1\n    Y = 0.25\n    }\n"
                            "  WIDTH = 9\n  HEIGHT = 8\n");
  // Without this the second write would be a merge and would bring up a question.
  std::remove(Path.c_str());
  // The cast is needed because the field is a plain char pointer. A literal must not be freed or
  // changed, so the field goes back to null as soon as the file is written.
  GlobalStyle.Interface.UnixHelpBrowserCmd = const_cast<char *>("firefox");
  ASSERT_TRUE(WriteConfigurationFile(false));
  GlobalStyle.Interface.UnixHelpBrowserCmd = nullptr;
  EXPECT_NE(ReadFile(Path).find("$!INTERFACE \n  UNIXHELPBROWSERCMD = 'firefox'\n"),
            std::string::npos);
}

// A written configuration reads back the paper sizes it was given: the
// factory A4 (29.7 cm, not 29.7002) and sizes entered in centimetres.
TEST_F(ConfigurationWriterTest, PaperSizesReadBackAsGiven) {
  PaperSizeInfo_s &custom = GlobalStyle.Paper.PaperSizeInfo[4];
  custom.Width = 21.0 / 2.54;
  custom.Height = 29.7 / 2.54;
  custom.LeftHardClipOffset = 0.5 / 2.54;
  // A full copy taken before the sizes are overwritten below; it is what the read values are
  // compared with.
  const PaperStyle_s given = GlobalStyle.Paper;
  // True writes everything, so the untouched factory sizes are in the file as well as the custom
  // one.
  ASSERT_TRUE(WriteConfigurationFile(true));
  const std::string text = ReadFile(Path);
  // The text has eight decimals: 21 / 2.54 = 8.26771654 and 29.7 / 2.54 = 11.69291339.
  EXPECT_NE(text.find("    A4\n      {\n      WIDTH = 8.26771654\n      HEIGHT = 11.69291339\n"),
            std::string::npos)
      << text;
  // Whole sizes stay whole numbers: the factory CUSTOM2 is 8 by 10 inches.
  EXPECT_NE(text.find("    CUSTOM2\n      {\n      WIDTH = 8\n      HEIGHT = 10\n"),
            std::string::npos)
      << text;

  // Every size is spoiled first, so one that the file fails to restore shows up as 1 by 1.
  for (PaperSizeInfo_s &size : GlobalStyle.Paper.PaperSizeInfo)
    size = {1, 1, 0, 0, 0, 0};
  ASSERT_TRUE(ProcessMacroFile(Path.c_str(), false));
  for (int32_t i = 0; i < NumPaperSizes; i++) {
    const PaperSizeInfo_s &read = GlobalStyle.Paper.PaperSizeInfo[i],
                          &want = given.PaperSizeInfo[i];
    // The comparison is exact, not within a tolerance: writing and reading again must not move a
    // size by even the last bit.
    EXPECT_EQ(read.Width, want.Width) << i;
    EXPECT_EQ(read.Height, want.Height) << i;
    EXPECT_EQ(read.LeftHardClipOffset, want.LeftHardClipOffset) << i;
    EXPECT_EQ(read.RightHardClipOffset, want.RightHardClipOffset) << i;
    EXPECT_EQ(read.TopHardClipOffset, want.TopHardClipOffset) << i;
    EXPECT_EQ(read.BottomHardClipOffset, want.BottomHardClipOffset) << i;
  }
}

// The plotter's units per inch read back as set, whether the command is
// written whole or as a change from the factory setting.
TEST_F(ConfigurationWriterTest, PlotterUnitsPerInchReadBackAsSet) {
  // The last argument forces the command to be written whole, so the factory value of 1016 appears
  // although it equals its base.
  EXPECT_NE(Expanded(MakePrintSetupCommand(GlobalStyle.PrintSetup, FactoryGlobalStyle.PrintSetup,
                                           MacroOption_PRINTSETUP, true))
                .find("  PLOTTERUNITSPERINCH = 1016\n"),
            std::string::npos);
  // The values cover a long fraction, a short one, and one so small that a fixed number of
  // decimals could print it as zero.
  for (const double units : {1234.5678, 40.64, 1e-7}) {
    GlobalStyle.PrintSetup.PlotterUnitsPerInch = units;
    // The file of the previous round has to go, or this write would become a merge.
    std::remove(Path.c_str());
    ASSERT_TRUE(WriteConfigurationFile(false));
    // Set to another value first, so the match below can only come from reading the file.
    GlobalStyle.PrintSetup.PlotterUnitsPerInch = 1016;
    ASSERT_TRUE(ProcessMacroFile(Path.c_str(), false));
    EXPECT_EQ(GlobalStyle.PrintSetup.PlotterUnitsPerInch, units) << ReadFile(Path);
  }
}

TEST_F(ConfigurationWriterTest, MergingKeepsOtherMajorsAndDropsActions) {
  // The old file holds one command of each kind: LIMITS, which must survive, a PAPER option, and
  // REDRAW, which acts and sets nothing.
  std::ofstream(Path) << "#!MC 750\n$!LIMITS MAXPTSINALINE = 5000\n$!PAPER SHOWGRID = NO\n"
                         "$!REDRAW\n";
  // The recorder takes the message box in place of a user, and with no answer prepared the merge
  // goes ahead.
  MessageRecorder recorder;
  ASSERT_TRUE(WriteConfigurationFile(false));
  const std::string text = ReadFile(Path);
  // The command is written again in the writer's own layout, one option to a line, and not copied
  // as it stood.
  EXPECT_NE(text.find("$!LIMITS \n  MAXPTSINALINE = 5000\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("SHOWGRID"), std::string::npos) << text;
  EXPECT_EQ(text.find("REDRAW"), std::string::npos) << text;
  ASSERT_EQ(recorder.Boxes.size(), 1u);
  EXPECT_EQ(recorder.Boxes[0].Text, "The configuration file you selected exists.  Press Ok to "
                                    "merge the new configuration details into the existing file.");
}

TEST_F(ConfigurationWriterTest, DecliningTheMergeKeepsTheOldFile) {
  const std::string old = "#!MC 750\n$!PAPER SHOWGRID = NO\n";
  std::ofstream(Path) << old;
  MessageRecorder recorder;
  // The prepared answer refuses the merge. The writer then returns false and the file must be
  // unchanged to the last character.
  recorder.Answer({false});
  EXPECT_FALSE(WriteConfigurationFile(false));
  EXPECT_EQ(ReadFile(Path), old);
}

} // namespace
