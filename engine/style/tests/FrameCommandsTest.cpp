// The frame commands and the plot styles of the current frame: frame mode
// and data sharing, active zones and maps, frame layout, zone styles,
// contour, axis, 3D view and XY-map settings, and a macro of style commands
// run through the interpreter.
#include "StyleCommandTestSupport.h"

#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"

#include <cmath>

namespace {

using FrameCommandTest = StyleCommandTest;

// Sends style commands to the current frame and checks the return code, the message and the frame
// fields, including neighbouring fields that a command has to adjust. Most tests go through Set,
// which takes a real value, an integer value, the option path and an optional operator; the last
// ones run macro text through the interpreter. Commands act on CurFrame, so a frame is made or
// chosen before the first command. Where a rule depends on earlier state, the test writes that
// state straight into the frame instead of issuing commands for it.
constexpr int32_t Red = 1;
const ZoneDims Cube = {3, 3, 3};
// One K plane only, in contrast to Cube. Some rules below, such as the K skip and IJK blanking,
// depend on that difference.
const ZoneDims Sheet = {3, 3, 1};

TEST_F(FrameCommandTest, DatalessFrameTakesTheDataOfAFrameBelowToLeaveSketchMode) {
  Frame_s *below = FrameWithData(Frame_TwoD, {Sheet}, 3);
  Frame_s *top = NewFrame();
  // The value asked for depends on the mode the new frame starts in. The checks below expect TwoD,
  // so the frame has to start in sketch mode.
  EXPECT_EQ(SetValue_Ok, Set(0, Frame_Sketch == top->FrameMode ? Frame_TwoD : Frame_Sketch,
                             {MacroOption_FRAMEMODE}));
  // The data set is shared and not copied: both frames point to the same one.
  EXPECT_EQ(below->DataSet, top->DataSet);
  EXPECT_EQ(Frame_TwoD, top->FrameMode);

  // With the stack emptied there is no frame below to take data from, so the same request now
  // fails and the mode stays as it was.
  ResetFrameStack();
  NewFrame();
  EXPECT_EQ(SetValue_ContextError, Set(0, Frame_TwoD, {MacroOption_FRAMEMODE}));
  EXPECT_EQ("Cannot switch dataless frame to non-sketch frame mode", LastMessage());
  EXPECT_EQ(Frame_Sketch, CurFrame->FrameMode);
}

TEST_F(FrameCommandTest, ActiveZonesNeedOneZoneAndActiveMapsAreMadeAsNeeded) {
  Frame_s *frame = FrameWithData(Frame_TwoD, {Sheet, Sheet}, 3);
  EXPECT_EQ(SetValue_ContextError, Set(0, Members({}), {MacroOption_ACTIVEFIELDZONES}));
  EXPECT_EQ("Cannot deactivate all zones", LastMessage());
  // There are two zones, so member 5 names none and is dropped, while zone 1 remains and satisfies
  // the rule that one must be active.
  EXPECT_EQ(SetValue_Ok, Set(0, Members({1, 5}), {MacroOption_ACTIVEFIELDZONES}));
  EXPECT_FALSE(InSet(frame->ActiveFieldZones, 0));
  EXPECT_TRUE(InSet(frame->ActiveFieldZones, 1));
  EXPECT_FALSE(InSet(frame->ActiveFieldZones, 5));
  // The contour range depends on which zones are active, so changing them marks it for
  // recalculation.
  EXPECT_TRUE(frame->Marks.ContourVarRangeNeeded);

  for (int32_t i = 0; i < 3; i++)
    GetStyleCommandHooks().AddXYMapToFrame(frame);
  // Three maps exist and member 6 is the seventh, so the missing ones are created first: 6 + 1 = 7
  // maps.
  EXPECT_EQ(SetValue_Ok, Set(0, Members({6}), {MacroOption_ACTIVEXYMAPS}));
  EXPECT_EQ(7, frame->NumXYMaps);
  EXPECT_TRUE(InSet(frame->ActiveXYMaps, 6));
  EXPECT_EQ(SetValue_InvalidAssignOp,
            Set(0, Members({1}), {MacroOption_ACTIVEXYMAPS}, AssignOp_TimesEquals));

  // The mode is written directly, so the frame keeps its zones and data. The refusals that follow
  // come from the XY mode and not from missing data.
  frame->FrameMode = Frame_XY;
  EXPECT_EQ(SetValue_ContextError, Set(0, Members({0}), {MacroOption_ACTIVEFIELDZONES}));
  EXPECT_EQ(SetValue_ContextError, Set(0, 1, {MacroOption_FIELDLAYERS, MacroOption_SHOWCONTOUR}));
  EXPECT_EQ("Cannot turn on Contour layer.  Invalid frame mode or contour variable not assigned.",
            LastMessage());
}

TEST_F(FrameCommandTest, FrameLayoutMovesAndSizesWithinTheFramePositionLimits) {
  Frame_s *frame = NewFrame();
  frame->FrameLayout.Position = {1, 8, 9, 1};
  EXPECT_EQ(SetValue_ValueOutOfRange, Set(0.05, 0, {MacroOption_FRAMELAYOUT, MacroOption_WIDTH}));
  // Moving shifts both edges: X1 goes from 1 to 2 and X2 from 9 to 10, so the width stays 8.
  EXPECT_EQ(SetValue_Ok, Set(1, 0, {MacroOption_FRAMELAYOUT, MacroOption_XYPOS, MacroOption_X},
                             AssignOp_PlusEquals));
  EXPECT_DOUBLE_EQ(2, frame->FrameLayout.Position.X1);
  EXPECT_DOUBLE_EQ(10, frame->FrameLayout.Position.X2);
  // The height is measured from the edge at 1, which stays, so Y1 becomes 1 + 4 = 5.
  EXPECT_EQ(SetValue_Ok, Set(4, 0, {MacroOption_FRAMELAYOUT, MacroOption_HEIGHT}));
  EXPECT_DOUBLE_EQ(5, frame->FrameLayout.Position.Y1);
  // The place is the upper left corner and the size, each in its range
  // whatever the other holds, so a layout's values read back in any order:
  // the far corner may lie beyond the corner's limit.
  EXPECT_EQ(SetValue_Ok, Set(495, 0, {MacroOption_FRAMELAYOUT, MacroOption_XYPOS, MacroOption_X}));
  // The corner at 495 plus the width of 8 gives 503. Only the corner and the size are checked, not
  // this sum.
  EXPECT_DOUBLE_EQ(503, frame->FrameLayout.Position.X2);
  EXPECT_EQ(SetValue_Ok, Set(4, 0, {MacroOption_FRAMELAYOUT, MacroOption_WIDTH}));
  EXPECT_DOUBLE_EQ(499, frame->FrameLayout.Position.X2);
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(501, 0, {MacroOption_FRAMELAYOUT, MacroOption_XYPOS, MacroOption_X}));
  EXPECT_EQ(SetValue_ValueOutOfRange, Set(501, 0, {MacroOption_FRAMELAYOUT, MacroOption_WIDTH}));
  // Both refused commands must leave the position from the last accepted one, 495 to 499.
  EXPECT_DOUBLE_EQ(495, frame->FrameLayout.Position.X1);
  EXPECT_DOUBLE_EQ(499, frame->FrameLayout.Position.X2);
}

TEST_F(FrameCommandTest, ZoneStylesApplyPerZoneAndOfferTheLayer) {
  Frame_s *frame = FrameWithData(Frame_TwoD, {Sheet, Sheet, {4, 1, 1}}, 3);
  const ArbParam_t all = 0;
  EXPECT_EQ(
      SetValue_Ok,
      Set(0, Red, {MacroOption_FIELD, Members({0, 1, 2}), MacroOption_MESH, MacroOption_COLOR}));
  EXPECT_EQ(
      SetValue_DuplicateValue,
      Set(0, Red, {MacroOption_FIELD, Members({0, 1, 2}), MacroOption_MESH, MacroOption_COLOR}));
  // Zone 0 has a single K plane, so a K skip of 3 changes nothing there and comes back as a
  // duplicate instead of an error.
  EXPECT_EQ(SetValue_DuplicateValue, Set(0, 3,
                                         {MacroOption_FIELD, Members({0}), MacroOption_VECTOR,
                                          MacroOption_IJKSKIP, MacroOption_K}));
  EXPECT_EQ(SetValue_Ok, Set(0, 3,
                             {MacroOption_FIELD, Members({2}), MacroOption_VECTOR,
                              MacroOption_IJKSKIP, MacroOption_I}));
  EXPECT_EQ(3, frame->FieldAttributes[2]->Vector.IJKSkip[0]);
  EXPECT_EQ(SetValue_ContextError,
            Set(0, 1, {MacroOption_FIELD, all, MacroOption_SCATTER, MacroOption_SIZEBYVARIABLE}));
  EXPECT_EQ("Cannot size scatter symbols by variable.  Scatter sizing variable is undefined.",
            LastMessage());

  // Switched off first so that the command has something to change. Otherwise it would be a
  // duplicate.
  frame->FieldAttributes[0]->Contour.Show = false;
  EXPECT_EQ(SetValue_Ok,
            Set(0, 1, {MacroOption_FIELD, all, MacroOption_CONTOUR, MacroOption_SHOW}));
  // The default answer is No: the zone setting is applied all the same, and only the layer stays
  // off.
  EXPECT_EQ(std::vector<std::string>{"The Contour layer is not active.  Activate?"}, Questions);
  EXPECT_TRUE(frame->FieldAttributes[0]->Contour.Show);
  EXPECT_FALSE(frame->FieldLayers.ShowContour);

  // With Yes the layer is switched on first, as its own recorded command.
  AnswerYes = true;
  frame->FieldAttributes[0]->Scatter.Show = false;
  // Emptied so that the count below covers just the next two commands.
  RecordLines.clear();
  EXPECT_EQ(SetValue_Ok,
            Set(0, 1, {MacroOption_FIELD, Members({0}), MacroOption_SCATTER, MacroOption_SHOW}));
  EXPECT_EQ(SetValue_DuplicateValue,
            Set(0, 1, {MacroOption_FIELD, Members({0}), MacroOption_SCATTER, MacroOption_SHOW}));
  EXPECT_TRUE(frame->FieldLayers.ShowScatter);
  // One question came from the contour command and one from the first scatter command. The
  // repeated command is a duplicate and asks nothing.
  EXPECT_EQ(2u, Questions.size());
  // The layer command and the zone command make two lines. The layer comes first, so replaying the
  // record finds it already on. The duplicate adds no line.
  ASSERT_EQ(2u, RecordLines.size());
  EXPECT_EQ("$!FIELDLAYERS SHOWSCATTER = YES", RecordLines[0]);
}

TEST_F(FrameCommandTest, ContourCutoffAndOverrideLevelsStayOrdered) {
  Frame_s *frame = NewFrame();
  EXPECT_EQ(SetValue_NoAttachedDataSet, Set(0, 3, {MacroOption_GLOBALCONTOUR, MacroOption_VAR}));
  // With data attached the reason for refusal changes: of two variables, number 3 does not exist.
  AttachData(frame, {Sheet}, 2);
  EXPECT_EQ(SetValue_InvalidVarOrZone, Set(0, 3, {MacroOption_GLOBALCONTOUR, MacroOption_VAR}));

  auto &cutoff = frame->GlobalContour.FloodCutoff;
  cutoff.RangeMin = 0;
  cutoff.RangeMax = 5;
  // A minimum of 10 would pass the maximum of 5, so the maximum moves along and the old width of 5
  // is kept: 10 to 15.
  EXPECT_EQ(SetValue_Ok,
            Set(10, 0, {MacroOption_GLOBALCONTOUR, MacroOption_FLOODCUTOFF, MacroOption_RANGEMIN}));
  EXPECT_DOUBLE_EQ(10, cutoff.RangeMin);
  EXPECT_DOUBLE_EQ(15, cutoff.RangeMax);

  // Override entries are counted from one, so 0 is refused as well as 17.
  for (ArbParam_t index : {0, 17})
    EXPECT_EQ(SetValue_ContextError,
              Set(0, 1,
                  {MacroOption_GLOBALCONTOUR, MacroOption_COLORMAPFILTER,
                   MacroOption_COLORMAPOVERRIDE, index, MacroOption_INCLUDE}));
  EXPECT_EQ("Invalid colormap override index", LastMessage());
  // Entry 1 in a command is element 0 of the array.
  ColorMapOverride_s &entry = frame->GlobalContour.ColorMapFilter.ColorMapOverride[0];
  EXPECT_EQ(SetValue_Ok, Set(0, 10,
                             {MacroOption_GLOBALCONTOUR, MacroOption_COLORMAPFILTER,
                              MacroOption_COLORMAPOVERRIDE, 1, MacroOption_ENDLEVEL}));
  // Levels are given from one, so a start of 20 is stored as 19. That passes the old end, which
  // moves up to 20 to stay above it.
  EXPECT_EQ(SetValue_Ok, Set(0, 20,
                             {MacroOption_GLOBALCONTOUR, MacroOption_COLORMAPFILTER,
                              MacroOption_COLORMAPOVERRIDE, 1, MacroOption_STARTLEVEL}));
  EXPECT_EQ(19, entry.StartLevel);
  EXPECT_EQ(20, entry.EndLevel);
  // The rule also works the other way: an end of 5 lies below the stored start of 19, so the start
  // drops to 3.
  EXPECT_EQ(SetValue_Ok, Set(0, 5,
                             {MacroOption_GLOBALCONTOUR, MacroOption_COLORMAPFILTER,
                              MacroOption_COLORMAPOVERRIDE, 1, MacroOption_ENDLEVEL}));
  EXPECT_EQ(3, entry.StartLevel);
}

TEST_F(FrameCommandTest, AxisRangesKeepTheirWidthAndRefuseWhatTheModeForbids) {
  Frame_s *frame = FrameWithData(Frame_TwoD, {Sheet}, 3);
  AxisDetail_s &x = frame->TwoDAxes.XDetail[0];
  x.RangeMin = 0;
  x.RangeMax = 10;
  // A minimum of 20 lies beyond the maximum of 10, so the whole range shifts and keeps its width
  // of 10, ending at 30.
  EXPECT_EQ(SetValue_Ok,
            Set(20, 0, {MacroOption_TWODAXIS, MacroOption_XDETAIL, MacroOption_RANGEMIN}));
  EXPECT_DOUBLE_EQ(20, x.RangeMin);
  EXPECT_DOUBLE_EQ(30, x.RangeMax);
  // An empty range has no width to keep. The new maximum of 3 gets a width of 0.3, a tenth of it,
  // so the minimum becomes 2.7.
  x.RangeMin = x.RangeMax = 5;
  EXPECT_EQ(SetValue_Ok,
            Set(3, 0, {MacroOption_TWODAXIS, MacroOption_XDETAIL, MacroOption_RANGEMAX}));
  EXPECT_DOUBLE_EQ(2.7, x.RangeMin);
  EXPECT_DOUBLE_EQ(3, x.RangeMax);

  // The spacing checks need an ordinary range again: over 0 to 10 a spacing of 0.0005 is too fine,
  // while 100 passes although it is wider than the range.
  x.RangeMin = 0;
  x.RangeMax = 10;
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0.0005, 0, {MacroOption_TWODAXIS, MacroOption_XDETAIL, MacroOption_GRSPACING}));
  EXPECT_EQ(SetValue_Ok,
            Set(100, 0, {MacroOption_TWODAXIS, MacroOption_XDETAIL, MacroOption_GRSPACING}));

  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0, 0, {MacroOption_XYAXIS, MacroOption_XDETAIL, 6, MacroOption_RANGEMIN}));
  EXPECT_EQ("Invalid X-Axis selection.  Highest numbered X-Axis is 5.", LastMessage());
  // Local names for the raw setting values. Log and XYZDependent are both 1 but belong to
  // different options, COORDSCALE and AXISMODE.
  constexpr int32_t Log = 1, XYZDependent = 1, XYDependent = 2;
  // Independent axes are set explicitly, so the log scale is refused for the plot type and not for
  // a dependency between axes.
  frame->TwoDAxes.AxisMode = 0;
  EXPECT_EQ(SetValue_ContextError2,
            Set(0, Log, {MacroOption_TWODAXIS, MacroOption_XDETAIL, MacroOption_COORDSCALE}));
  EXPECT_EQ("Only allowed to use log scale on an axis when doing XY Plots.", LastMessage());
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0, XYZDependent, {MacroOption_TWODAXIS, MacroOption_AXISMODE}));
  EXPECT_EQ("Invalid Axis mode", LastMessage());

  // Log scale and dependent axes exclude each other in both directions. First an existing log axis
  // blocks dependent mode; then, with the scale reset and the mode written directly, the
  // dependency blocks the log scale.
  frame->FrameMode = Frame_XY;
  frame->XYAxes.XDetail[0].CoordScale = Log;
  EXPECT_EQ(SetValue_ContextError, Set(0, XYDependent, {MacroOption_XYAXIS, MacroOption_AXISMODE}));
  frame->XYAxes.XDetail[0].CoordScale = 0;
  frame->XYAxes.AxisMode = XYDependent;
  EXPECT_EQ(SetValue_ContextError,
            Set(0, Log, {MacroOption_XYAXIS, MacroOption_YDETAIL, 1, MacroOption_COORDSCALE}));

  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(-20000, 0, {MacroOption_THREEDAXIS, MacroOption_DEPXTOZRATIO}));
  EXPECT_EQ("Axis Ratio scale factor out of range.", LastMessage());
  // The 3D grid area takes no extents, so the path itself is invalid, whatever value is given.
  EXPECT_EQ(SetValue_InvalidCommand, Set(10, 0,
                                         {MacroOption_THREEDAXIS, MacroOption_GRIDAREA,
                                          MacroOption_EXTENTS, MacroOption_X1}));
  EXPECT_EQ(
      SetValue_InvalidCommand,
      Set(0, 1, {MacroOption_TWODAXIS, MacroOption_GRIDAREA, MacroOption_USELIGHTSOURCETOFILL}));
}

TEST_F(FrameCommandTest, AxisRangeRefusedByTheViewKeepsTheOldRange) {
  Frame_s *frame = FrameWithData(Frame_TwoD, {Sheet}, 3);
  // The current hooks are copied and only one is replaced, so the command keeps its other services
  // while the view refuses each new range.
  StyleCommandHooks_s hooks = GetStyleCommandHooks();
  hooks.SetAxisRange = [](AxisDetail_s *, char, int32_t, Boolean_t, double, double) {
    return AxisRange_BeyondScaleLimits;
  };
  InstallStyleCommandHooks(hooks);
  EXPECT_EQ(SetValue_ContextError,
            Set(20, 0, {MacroOption_TWODAXIS, MacroOption_YDETAIL, MacroOption_RANGEMIN}));
  EXPECT_EQ("Axis Range exceeds scale factor limits", LastMessage());
  // The hook refused the range, so the minimum must still be 0 and not the 20 that was asked for.
  EXPECT_DOUBLE_EQ(0, frame->TwoDAxes.YDetail[0].RangeMin);
}

TEST_F(FrameCommandTest, ThreeDViewNormalisesTheLightAndWrapsAngles) {
  Frame_s *frame = FrameWithData(Frame_ThreeD, {Cube}, 3);
  XYZ_s &light = frame->GlobalThreeD.LightSourceDirection;
  const ArbParam_t light3D = MacroOption_LIGHTSOURCEDIRECTION;
  // X is stored as given. The vector is not normalised until Z arrives, so the three parts must be
  // set in the order X, Y, Z.
  EXPECT_EQ(SetValue_Ok, Set(3, 0, {MacroOption_GLOBALTHREED, light3D, MacroOption_X}));
  EXPECT_DOUBLE_EQ(3, light.X);
  EXPECT_EQ(SetValue_Ok, Set(4, 0, {MacroOption_GLOBALTHREED, light3D, MacroOption_Y}));
  // Z completes the vector (3, 4, 0), whose length is 5, so it is stored as (0.6, 0.8, 0).
  EXPECT_EQ(SetValue_Ok, Set(0, 0, {MacroOption_GLOBALTHREED, light3D, MacroOption_Z}));
  EXPECT_DOUBLE_EQ(0.6, light.X);
  EXPECT_DOUBLE_EQ(0.8, light.Y);
  EXPECT_DOUBLE_EQ(0, light.Z);

  // Angles are given in degrees and stored in radians. 400 is accepted and wrapped to 40, but 1500
  // is outside the accepted range and is refused, not wrapped.
  EXPECT_EQ(SetValue_Ok, Set(400, 0, {MacroOption_GLOBALTHREED, MacroOption_PSIANGLE}));
  EXPECT_NEAR(40 * M_PI / 180, frame->GlobalThreeD.PsiAngle, 1e-12);
  EXPECT_TRUE(frame->Marks.ThreeDScratchNeeded);
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(1500, 0, {MacroOption_GLOBALTHREED, MacroOption_PSIANGLE}));
  EXPECT_EQ(SetValue_InvalidCommand, Set(0, 0, {MacroOption_GLOBALTHREED, MacroOption_EYEMIN}));

  // A preserved screen distance keeps the perspective factor the eye
  // distance had.
  GlobalThreeD_s &view = frame->GlobalThreeD;
  // The product of eye distance and ratio is what stays: 5 * 0.2 = 1, so at a distance of 10 the
  // ratio has to become 0.1.
  view.EyeDistance = 5, view.ScreenDistanceRatio = 0.2, view.PreserveScreenDistance = true;
  EXPECT_EQ(SetValue_Ok, Set(10, 0, {MacroOption_GLOBALTHREED, MacroOption_EYEDISTANCE}));
  EXPECT_DOUBLE_EQ(10, view.EyeDistance);
  EXPECT_DOUBLE_EQ(0.1, view.ScreenDistanceRatio);
}

TEST_F(FrameCommandTest, XYMapCommandsMakeTheMapsTheyName) {
  Frame_s *frame = FrameWithData(Frame_XY, {{10, 1, 1}}, 3);
  for (int32_t i = 0; i < 2; i++)
    GetStyleCommandHooks().AddXYMapToFrame(frame);
  // Member 4 is the fifth map, so the two existing maps are extended to five. Only the named map
  // takes the colour, and map 0 keeps its own.
  EXPECT_EQ(SetValue_Ok,
            Set(0, Red, {MacroOption_XYMAP, Members({4}), MacroOption_LINES, MacroOption_COLOR}));
  EXPECT_EQ(5, frame->NumXYMaps);
  EXPECT_EQ(Red, frame->XYMapAttributes[4]->Lines.Color);
  EXPECT_EQ(0, frame->XYMapAttributes[0]->Lines.Color);

  EXPECT_EQ(SetValue_ContextError,
            Set(0, 1, {MacroOption_XYMAP, Members({0}), MacroOption_ERRORBARS, MacroOption_SHOW}));
  EXPECT_EQ("Cannot turn on error bar when the error bar variable is undefined.", LastMessage());
  // A curve of one point is too few and one of 3001 points is too many.
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0, 1, {MacroOption_XYMAP, Members({0}), MacroOption_CURVES, MacroOption_NUMPTS}));
  EXPECT_EQ(
      SetValue_ValueOutOfRange,
      Set(0, 3001, {MacroOption_XYMAP, Members({0}), MacroOption_CURVES, MacroOption_NUMPTS}));

  constexpr int32_t ByFrameUnits = 1;
  // The limit on the skip depends on its mode: 500 is too large when measured in frame units but
  // accepted in mode 0, so the mode has to be set before the value.
  frame->XYMapAttributes[0]->Symbols.SkipMode = ByFrameUnits;
  EXPECT_EQ(
      SetValue_ValueOutOfRange,
      Set(500, 0, {MacroOption_XYMAP, Members({0}), MacroOption_SYMBOLS, MacroOption_SKIPPING}));
  frame->XYMapAttributes[0]->Symbols.SkipMode = 0;
  EXPECT_EQ(
      SetValue_Ok,
      Set(500, 0, {MacroOption_XYMAP, Members({0}), MacroOption_SYMBOLS, MacroOption_SKIPPING}));

  InSet(frame->ActiveXYMaps, 0);
  // Axis 3 is stored as index 2. Assigning a map to it also asks for that axis to be placed,
  // recorded as "X3". There are five X axes, so 6 is refused.
  EXPECT_EQ(SetValue_Ok,
            Set(0, 3, {MacroOption_XYMAP, Members({0}), MacroOption_ASSIGN, MacroOption_XAXIS}));
  EXPECT_EQ(2, frame->XYMapAttributes[0]->Assign.XAxis);
  EXPECT_EQ(std::vector<std::string>{"X3"}, PlacedAxes);
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0, 6, {MacroOption_XYMAP, Members({0}), MacroOption_ASSIGN, MacroOption_XAXIS}));
}

TEST_F(FrameCommandTest, ConfigurationTemplateRefusesDataBoundSettings) {
  // Commands go to CurFrame, so the template is made current for this test, and the earlier frame
  // is put back at the end.
  Frame_s *saved = CurFrame;
  CurFrame = ConfigFrameTemplate;
  EXPECT_EQ(SetValue_NotAllowedInConfigFile,
            Set(0, 1, {MacroOption_GLOBALCONTOUR, MacroOption_VAR}));
  EXPECT_EQ("Not allowed to assign the contouring variable in the configuration file",
            LastMessage());
  EXPECT_EQ(SetValue_NotAllowedInConfigFile,
            Set(0, 1, {MacroOption_GLOBALSCATTER, MacroOption_VAR}));
  // The zero stands for all maps. The template has no data, so a zone means nothing there, while
  // colours and borders below can be set.
  EXPECT_EQ(SetValue_NotAllowedInConfigFile,
            Set(0, 1, {MacroOption_XYMAP, 0, MacroOption_ASSIGN, MacroOption_ZONE}));
  EXPECT_EQ(SetValue_Ok, Set(0, Red, {MacroOption_XYMAP, 0, MacroOption_LINES, MacroOption_COLOR}));
  EXPECT_EQ(SetValue_Ok, Set(0, 0, {MacroOption_FRAMELAYOUT, MacroOption_SHOWBORDER}));
  EXPECT_FALSE(ConfigFrameTemplate->FrameLayout.ShowBorder);
  CurFrame = saved;
}

TEST_F(FrameCommandTest, MacroOfStyleCommandsChangesTheFrameAndAsksForARedraw) {
  Frame_s *frame = FrameWithData(Frame_ThreeD, {Cube}, 3);
  EXPECT_TRUE(ExecuteMacroCommandString("$!FRAMELAYOUT SHOWBORDER = NO"));
  EXPECT_TRUE(ExecuteMacroCommandString("$!GLOBALTHREED PSIANGLE = 30"));
  EXPECT_TRUE(ExecuteMacroCommandString("$!THREEDAXIS XDETAIL { SHOWAXIS = NO }"));
  EXPECT_TRUE(ExecuteMacroCommandString("$!PAPER SHOWGRID = NO"));
  // 1500 degrees is out of range, so this command fails and the angle stays at the 30 degrees set
  // earlier.
  EXPECT_FALSE(ExecuteMacroCommandString("$!GLOBALTHREED PSIANGLE = 1500"));
  EXPECT_FALSE(frame->FrameLayout.ShowBorder);
  EXPECT_NEAR(30 * M_PI / 180, frame->GlobalThreeD.PsiAngle, 1e-12);
  EXPECT_FALSE(frame->ThreeDAxes.XDetail[0].ShowAxis);
  EXPECT_FALSE(GlobalStyle.Paper.ShowGrid);
  // Four commands succeeded and one failed. A refused command must cause no redraw, no broadcast
  // and no record line, so each count is 4.
  EXPECT_EQ(4, RedrawMarks);
  EXPECT_EQ(4u, Broadcasts.size());
  EXPECT_EQ(4u, RecordLines.size());
}

// The commands of the site program's plot macros.
TEST_F(FrameCommandTest, SitePlotMacroCommandsAllApply) {
  Frame_s *frame = FrameWithData(Frame_TwoD, {{5, 4, 1}}, 5);
  // Stored variables count from zero, so the axes use the first two of the five.
  frame->TwoDAxis.XVar = 0;
  frame->TwoDAxis.YVar = 1;
  // The order matters: UVAR and VVAR are set before the vector layer is switched on, so the layer
  // has its variables. In the macro text variables and zones count from one.
  const char *lines[] = {"$!FRAMELAYOUT SHOWBORDER = YES",
                         "$!FIELDLAYERS SHOWMESH = NO",
                         "$!FIELDLAYERS SHOWCONTOUR = YES",
                         "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}",
                         "$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}",
                         "$!TWODAXIS YDETAIL{AXISPOSITION = 20}",
                         "$!TWODAXIS XDETAIL{TICKS{LINETHICKNESS = 0.1}}",
                         "$!TWODAXIS XDETAIL{RANGEMIN = 0}",
                         "$!TWODAXIS XDETAIL{RANGEMAX = 1200}",
                         "$!GLOBALFRAME PRESERVEAXISSCALE = YES",
                         "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
                         "$!TWODAXIS YDETAIL{TITLE{TITLEMODE = USETEXT}}",
                         "$!TWODAXIS YDETAIL{TITLE{TEXT = 'Y-Coordinate (m)'}}",
                         "$!GLOBALCONTOUR LABELS{NUMFORMAT{FORMATTING = FIXEDFLOAT}}",
                         "$!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}",
                         "$!FIELD [1]  BOUNDARY{LINETHICKNESS = 0.1}",
                         "$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}",
                         "$!GLOBALTWODVECTOR UVAR = 4",
                         "$!GLOBALTWODVECTOR VVAR = 5",
                         "$!FIELDLAYERS SHOWVECTOR = YES",
                         "$!FIELD [1]  VECTOR{IJKSKIP{J = 2}}",
                         "$!GLOBALTWODVECTOR REFVECTOR{XYPOS{Y = 47}}",
                         "$!GLOBALSTREAM COLOR = PURPLE"};
  for (const char *line : lines)
    EXPECT_TRUE(ExecuteMacroCommandString(line)) << line << ": " << LastMessage();
  EXPECT_TRUE(Messages.Texts().empty());
  EXPECT_TRUE(frame->FieldLayers.ShowContour);
  // No line names a contour variable. Switching the contour layer on leaves variable 2 assigned,
  // the first one the axes do not use.
  EXPECT_EQ(2, frame->GlobalContour.Var);
  EXPECT_TRUE(frame->FieldLayers.ShowVector);
  // Extents are given in percent and stored as a fraction of the frame: 20 becomes 0.2. The line
  // thickness and the reference vector position below are scaled by a hundred as well.
  EXPECT_DOUBLE_EQ(0.2, frame->TwoDAxes.GridArea.X1);
  EXPECT_DOUBLE_EQ(1200, frame->TwoDAxes.XDetail[0].RangeMax);
  EXPECT_STREQ("Y-Coordinate (m)", frame->TwoDAxes.YDetail[0].Title.Text);
  EXPECT_DOUBLE_EQ(0.001, frame->FieldAttributes[0]->Boundary.LineThickness);
  // J is the second of the three skips, hence index 1.
  EXPECT_EQ(2, frame->FieldAttributes[0]->Vector.IJKSkip[1]);
  EXPECT_DOUBLE_EQ(0.47, frame->GlobalTwoDVector.RefVector.XYPos.Y);
}

TEST_F(FrameCommandTest, BlankingAndStreamtraceRules) {
  Frame_s *frame = FrameWithData(Frame_ThreeD, {Sheet, {8, 4, 1, ZoneType_FETriangle}, Cube}, 3);
  auto &ijk = frame->Blanking.IJK;
  // No zone was chosen, so switching blanking on picks one: zone 2, the cube, since the sheet and
  // the triangle zone do not extend in I, J and K.
  EXPECT_EQ(SetValue_Ok, Set(0, 1, {MacroOption_BLANKING, MacroOption_IJK, MacroOption_INCLUDE}));
  EXPECT_EQ(2, ijk.Zone);
  // Zone 0 means none and is stored as -1. Without a zone there is nothing to blank, so Include is
  // switched off too.
  EXPECT_EQ(SetValue_Ok, Set(0, 0, {MacroOption_BLANKING, MacroOption_IJK, MacroOption_ZONE}));
  EXPECT_EQ(-1, ijk.Zone);
  EXPECT_FALSE(ijk.Include);

  ijk.IMaxFract = 0.5;
  // A minimum of 80 percent passes the maximum of 0.5, so the maximum is raised to the same 0.8.
  // The two may be equal.
  EXPECT_EQ(SetValue_Ok,
            Set(80, 0, {MacroOption_BLANKING, MacroOption_IJK, MacroOption_IMINFRACT}));
  EXPECT_DOUBLE_EQ(0.8, ijk.IMinFract);
  EXPECT_DOUBLE_EQ(0.8, ijk.IMaxFract);

  // Value blanking needs a variable, so switching it on with none chosen takes the first one,
  // index 0.
  EXPECT_EQ(SetValue_Ok, Set(0, 1, {MacroOption_BLANKING, MacroOption_VALUE, MacroOption_INCLUDE}));
  EXPECT_EQ(0, frame->Blanking.Value.Var);

  EXPECT_EQ(SetValue_ContextError,
            Set(0, 1, {MacroOption_GLOBALSTREAM, MacroOption_TERMLINE, MacroOption_ISACTIVE}));
  EXPECT_EQ("Cannot activate stream termination line.  Line is not defined.", LastMessage());
  EXPECT_FALSE(frame->GlobalStream.TermLine.IsActive);
  // A line with points can be switched on and off.
  frame->Streams.TermLine = {{0, 0}, {1, 2}};
  EXPECT_EQ(SetValue_Ok,
            Set(0, 1, {MacroOption_GLOBALSTREAM, MacroOption_TERMLINE, MacroOption_ISACTIVE}));
  EXPECT_TRUE(frame->GlobalStream.TermLine.IsActive);
  EXPECT_EQ(SetValue_Ok,
            Set(0, 0, {MacroOption_GLOBALSTREAM, MacroOption_TERMLINE, MacroOption_ISACTIVE}));
  EXPECT_FALSE(frame->GlobalStream.TermLine.IsActive);
  // Unlike the view angle, this one is not wrapped: 720 degrees is stored as two full turns, 4 *
  // pi.
  EXPECT_EQ(
      SetValue_Ok,
      Set(720, 0, {MacroOption_GLOBALTHREEDVECTOR, MacroOption_REFVECTOR, MacroOption_ANGLE}));
  EXPECT_DOUBLE_EQ(4 * M_PI, frame->GlobalThreeDVector.RefVector.Angle);
}

} // namespace
