// The global style commands and the text and geometry defaults: driver and
// palette rules, ruler spacing, the paper region, image depths, colour-map
// control points, values a restricted file may not set, and the position
// coordinate systems of the defaults.
#include "StyleCommandTestSupport.h"

#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"

#include <cmath>
#include <cstring>

namespace {

using GlobalCommandTest = StyleCommandTest;

// Driver and palette values are separate sets that share numbers: 0 is HPGL as a driver but
// Monochrome as a palette, so the keyword path decides the meaning.
constexpr int32_t HPGL = 0, PS = 2, Monochrome = 0, PenPlotter = 1;

TEST_F(GlobalCommandTest, PrintDriverSetsThePaletteAndThePaletteFollowsTheDriver) {
  // The fixture starts with the Zynaris drivers switched off, so the driver and the spooler
  // command are both refused until the flag is set below.
  EXPECT_EQ(SetValue_ContextError, Set(0, HPGL, {MacroOption_PRINTSETUP, MacroOption_DRIVER}));
  EXPECT_EQ("Cannot change driver for Zynaris print drivers when they are not active",
            LastMessage());
  EXPECT_EQ(SetValue_ContextError,
            Set(0, reinterpret_cast<ArbParam_t>("lpr"),
                {MacroOption_PRINTSETUP, MacroOption_SPOOLER, MacroOption_PSMONOSPOOLCMD}));
  EXPECT_EQ("Cannot change Zynaris spooler when Zynaris drivers are not active", LastMessage());

  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  // The driver change also moves the palette, since HPGL accepts no monochrome palette. Without
  // that step the record would hold a pair that the palette command itself refuses.
  EXPECT_EQ(SetValue_Ok, Set(0, HPGL, {MacroOption_PRINTSETUP, MacroOption_DRIVER}));
  EXPECT_EQ(PenPlotter, GlobalStyle.PrintSetup.Palette);
  EXPECT_EQ(SetValue_ContextError,
            Set(0, Monochrome, {MacroOption_PRINTSETUP, MacroOption_PALETTE}));
  EXPECT_EQ("Cannot assign mono palette when driver is HPGL or LASERG", LastMessage());
  EXPECT_EQ(PenPlotter, GlobalStyle.PrintSetup.Palette);

  // Leaving HPGL makes the pen plotter palette invalid, so the same command drops it to
  // Monochrome. The check after it covers the opposite refusal.
  EXPECT_EQ(SetValue_Ok, Set(0, PS, {MacroOption_PRINTSETUP, MacroOption_DRIVER}));
  EXPECT_EQ(Monochrome, GlobalStyle.PrintSetup.Palette);
  EXPECT_EQ(SetValue_ContextError,
            Set(0, PenPlotter, {MacroOption_PRINTSETUP, MacroOption_PALETTE}));
  EXPECT_EQ("Driver must be HPGL to assign pen plotter palette", LastMessage());
}

TEST_F(GlobalCommandTest, RulerSpacingTakesOnlyItsFiveSpacings) {
  constexpr int32_t HalfInch = 4, OneInch = 5, OneCentimeter = 1;
  // The rejected 4 lies between the accepted 1 and 5, so a plain range check is not enough for
  // this setting.
  EXPECT_EQ(SetValue_ContextError, Set(0, HalfInch, {MacroOption_PAPER, MacroOption_RULERSPACING}));
  EXPECT_EQ("Invalid selection for ruler spacing", LastMessage());
  // One inch is the spacing already in the record, so setting it again reports a duplicate instead
  // of a change.
  EXPECT_EQ(SetValue_DuplicateValue,
            Set(0, OneInch, {MacroOption_PAPER, MacroOption_RULERSPACING}));
  EXPECT_EQ(SetValue_Ok, Set(0, OneCentimeter, {MacroOption_PAPER, MacroOption_RULERSPACING}));
  EXPECT_EQ(OneCentimeter, GlobalStyle.Paper.RulerSpacing);
}

TEST_F(GlobalCommandTest, PaperRegionKeepsItsCornersAnInchApart) {
  Rect_s &region = GlobalStyle.Paper.RegionInWorkArea;
  region = {0, 0, 10, 8};
  // The value being set wins and the opposite corner gives way. With X1 at 0, an X2 of 0.5 leaves
  // less than an inch, so X1 moves to 0.5 - 1 = -0.5.
  EXPECT_EQ(SetValue_Ok,
            Set(0.5, 0, {MacroOption_PAPER, MacroOption_REGIONINWORKAREA, MacroOption_X2}));
  EXPECT_DOUBLE_EQ(0.5, region.X2);
  EXPECT_DOUBLE_EQ(-0.5, region.X1);
}

TEST_F(GlobalCommandTest, ImageDepthsArePowersOfTwoUpToEight) {
  int16_t &depth = GlobalStyle.ExportSetup.ImageDepth;
  // The value 3 lies within the limits but is no power of two. The depth must still be 1
  // afterwards, which shows that a refused value is not stored.
  EXPECT_EQ(SetValue_ValueOutOfRange, Set(0, 3, {MacroOption_EXPORTSETUP, MacroOption_IMAGEDEPTH}));
  EXPECT_EQ("Image depth must be 1, 2, 4, or 8", LastMessage());
  EXPECT_EQ(1, depth);
  // Zero is accepted and stored although the message lists only 1, 2, 4 and 8, so a stricter check
  // written from the message text would break this case.
  EXPECT_EQ(SetValue_Ok, Set(0, 0, {MacroOption_EXPORTSETUP, MacroOption_IMAGEDEPTH}));
  EXPECT_EQ(0, depth);
  EXPECT_EQ(SetValue_ValueOutOfRange, Set(0, 9, {MacroOption_EXPORTSETUP, MacroOption_IMAGEDEPTH}));
  // The EPS preview depth sits one keyword deeper and follows the same rule with its own message
  // text.
  EXPECT_EQ(
      SetValue_ValueOutOfRange,
      Set(0, 6, {MacroOption_EXPORTSETUP, MacroOption_EPSPREVIEWIMAGE, MacroOption_IMAGEDEPTH}));
  EXPECT_EQ("Preview image depth must be 1, 2, 4, or 8", LastMessage());
}

TEST_F(GlobalCommandTest, ControlPointsOfTheUserMapStayInOrderAndInRange) {
  ColorMap_s &user = GlobalStyle.ColorSpectrum.UserDefined;
  // The two-colour map is a standard map, so its point count is fixed; the changes further down
  // succeed because they address the user-defined map.
  EXPECT_EQ(
      SetValue_ContextError,
      Set(0, 4, {MacroOption_COLORSPECTRUM, MacroOption_TWOCOLOR, MacroOption_NUMCONTROLPOINTS}));
  EXPECT_EQ("Not allowed to change number of control points for standard colormaps.",
            LastMessage());
  // Writing the record directly gives a known start of 0, 0.25, 0.5, 0.75 and 1 without triggering
  // the rules under test.
  user.NumControlPoints = 5;
  for (int32_t i = 0; i < 5; i++)
    user.ControlPoint[i].ColorMapFraction = i * 0.25;
  // Control points are numbered from 1 in the command path, so 6 is the first number past the five
  // points.
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0.5, 0,
                {MacroOption_COLORSPECTRUM, MacroOption_USERDEFINED, MacroOption_CONTROLPOINT, 6,
                 MacroOption_COLORMAPFRACTION}));
  EXPECT_EQ("Invalid Control Point", LastMessage());

  // The count is taken just before the command so that only the rebuilds it causes are measured.
  const int32_t rebuilds = PaletteRebuilds;
  // Point 2 is array index 1. Raising it from 0.25 to 0.8 overtakes the points at 0.5 and 0.75,
  // which are pushed up to 0.8 so that the fractions never decrease. The last point is already
  // higher and stays at 1.
  EXPECT_EQ(SetValue_Ok, Set(0.8, 0,
                             {MacroOption_COLORSPECTRUM, MacroOption_USERDEFINED,
                              MacroOption_CONTROLPOINT, 2, MacroOption_COLORMAPFRACTION}));
  const double expected[] = {0.0, 0.8, 0.8, 0.8, 1.0};
  for (int32_t i = 0; i < 5; i++)
    EXPECT_DOUBLE_EQ(expected[i], user.ControlPoint[i].ColorMapFraction) << i;
  // Three fractions changed, yet the palette is rebuilt once for the whole command.
  EXPECT_EQ(rebuilds + 1, PaletteRebuilds);

  // Growing the map from five to seven points makes index 6 the new end, and its fraction must be
  // 1 so that the map still reaches the top of the range.
  EXPECT_EQ(SetValue_Ok, Set(0, 7,
                             {MacroOption_COLORSPECTRUM, MacroOption_USERDEFINED,
                              MacroOption_NUMCONTROLPOINTS}));
  EXPECT_DOUBLE_EQ(1.0, user.ControlPoint[6].ColorMapFraction);
}

TEST_F(GlobalCommandTest, SettingsWithTheirOwnRulesAndUnservedKeywords) {
  const Boolean_t conserve = GlobalStyle.Interface.ConserveInterfaceResources;
  // Sending back the value already held counts as a duplicate, not an error; only an attempt to
  // change it is refused.
  EXPECT_EQ(SetValue_DuplicateValue,
            Set(0, conserve, {MacroOption_INTERFACE, MacroOption_CONSERVEINTERFACERESOURCES}));
  EXPECT_EQ(SetValue_ContextError,
            Set(0, !conserve, {MacroOption_INTERFACE, MacroOption_CONSERVEINTERFACERESOURCES}));
  EXPECT_EQ("This setting is no longer available", LastMessage());

  // Snapping to the grid and to the paper exclude each other. The grid flag is set first so that
  // the check below can see it being cleared.
  GlobalStyle.GlobalFrame.SnapToGrid = true;
  EXPECT_EQ(SetValue_Ok, Set(0, 1, {MacroOption_GLOBALFRAME, MacroOption_SNAPTOPAPER}));
  EXPECT_FALSE(GlobalStyle.GlobalFrame.SnapToGrid);

  EXPECT_EQ(SetValue_ContextError, Set(0, 1,
                                       {MacroOption_FRAMESETUP, MacroOption_DEFAULT2DSTREAMTRACE,
                                        MacroOption_STREAMTYPE}));
  EXPECT_EQ("Not allowed to change 2D stream type", LastMessage());

  // The order of this table matters: the message checked after the loop belongs to its last entry.
  const ArbParam_t unserved[][2] = {{MacroOption_LIMITS, MacroOption_MAXSTREAMLINES},
                                    {MacroOption_PRINTSETUP, MacroOption_MAKEROUGHDRAFT},
                                    {MacroOption_INTERFACE, MacroOption_REMOVELEADINGZEROINFRACT}};
  for (const auto &path : unserved)
    EXPECT_EQ(SetValue_InvalidCommand, Set(0, 1, {path[0], path[1]}));
  EXPECT_EQ("Invalid option \"REMOVELEADINGZEROINFRACT\"\nfor command: \"INTERFACE\"",
            LastMessage());
}

TEST_F(GlobalCommandTest, ContourLevelDefaultsFollowTheLiveLimit) {
  GlobalStyle.Limits.MaxNumContourLevels = 50;
  // The limit was lowered to 50 just above, so the check must read the current limit on each call.
  // The limit itself is allowed: 60 fails and 50 passes.
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0, 60, {MacroOption_FRAMESETUP, MacroOption_DEFNUMLEVELS}));
  EXPECT_EQ(SetValue_Ok, Set(0, 50, {MacroOption_FRAMESETUP, MacroOption_DEFNUMLEVELS}));
}

// Command lines and paths the engine later runs or writes are not taken
// from a layout, stylesheet, colour map or paste buffer.
TEST_F(GlobalCommandTest, RestrictedFilesCannotPlantCommandsOrPaths) {
  // With the drivers off, the spooler command would be refused with a context error, and the loop
  // would not be testing the restriction.
  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  const ArbParam_t text = reinterpret_cast<ArbParam_t>("rm -rf x");
  const std::vector<std::vector<ArbParam_t>> paths = {
      {MacroOption_PRINTSETUP, MacroOption_SPOOLER, MacroOption_PSMONOSPOOLCMD},
      {MacroOption_INTERFACE, MacroOption_UNIXHELPBROWSERCMD},
      {MacroOption_DATASETUP, MacroOption_KELVOARGS},
      {MacroOption_FILECONFIG, MacroOption_TEMPFILEPATH},
      {MacroOption_PRINTSETUP, MacroOption_PRINTFNAME},
      {MacroOption_EXPORTSETUP, MacroOption_EXPORTFNAME}};
  // This flag is global and has to be cleared after the loop. The loop uses EXPECT, which lets a
  // failed check continue to that reset.
  ProcessingRestrictedFile = true;
  for (const auto &path : paths) {
    // SetValue takes a fixed number of path parameters, so the unused ones are filled with -1.
    ArbParam_t p[6] = {-1, -1, -1, -1, -1, -1};
    std::copy(path.begin(), path.end(), p);
    // A refused setting returns the same code as an unchanged value, so the result alone does not
    // show that nothing was stored. The fields are therefore checked after the loop.
    EXPECT_EQ(SetValue_DuplicateValue, SetValue(0, 0, text, AssignOp_Equals, int32_t(p[0]), p[1],
                                                p[2], p[3], p[4], p[5], true));
  }
  ProcessingRestrictedFile = false;
  EXPECT_EQ(nullptr, GlobalStyle.PrintSetup.Spooler[3]);
  EXPECT_EQ(nullptr, GlobalStyle.Interface.UnixHelpBrowserCmd);
  EXPECT_EQ(nullptr, GlobalStyle.DataSetup.KelvoArgs);
  EXPECT_EQ(nullptr, GlobalStyle.TempDirectory);
  EXPECT_STRNE("rm -rf x", GlobalStyle.PrintSetup.PrintFName);
  EXPECT_STRNE("rm -rf x", GlobalStyle.ExportSetup.ExportFName);

  // The same text is accepted once the flag is off, which shows that the restriction caused the
  // refusals and not the path or the text.
  EXPECT_EQ(SetValue_Ok, Set(0, text, {MacroOption_INTERFACE, MacroOption_UNIXHELPBROWSERCMD}));
  ASSERT_NE(nullptr, GlobalStyle.Interface.UnixHelpBrowserCmd);
  EXPECT_STREQ("rm -rf x", GlobalStyle.Interface.UnixHelpBrowserCmd);
}

TEST_F(GlobalCommandTest, DefaultTextKeepsItsShownPositionAcrossCoordinateSystems) {
  constexpr int32_t Grid = 0, Frame = 1, Paper = 3;
  DefaultTextStyle_s &text = GlobalStyle.DefaultText;
  text.PositionCoordSys = Grid;
  text.X = 50;
  text.Y = 20;
  // The numbers are converted with the system: grid 50 and 20 become frame fractions 0.5 and 0.2.
  // Changing the system without converting would move the text.
  EXPECT_EQ(SetValue_Ok, Set(0, Frame, {MacroOption_DEFAULTTEXT, MacroOption_POSITIONCOORDSYS}));
  EXPECT_DOUBLE_EQ(0.5, text.X);
  EXPECT_DOUBLE_EQ(0.2, text.Y);
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(0, Paper, {MacroOption_DEFAULTTEXT, MacroOption_POSITIONCOORDSYS}));
  EXPECT_EQ("Invalid Position coordinate system.", LastMessage());
  EXPECT_EQ(SetValue_ValueOutOfRange, Set(400, 0, {MacroOption_DEFAULTTEXT, MacroOption_ANGLE}));
  // A find result of 0 means that the message starts with this text; what follows it is left open.
  EXPECT_EQ(0u, LastMessage().find("\"ANGLE\" Value Out of Range."));
  // Angles are given in degrees but stored in radians, so 90 is kept as pi / 2.
  EXPECT_EQ(SetValue_Ok, Set(90, 0, {MacroOption_DEFAULTTEXT, MacroOption_ANGLE}));
  EXPECT_DOUBLE_EQ(M_PI / 2, text.Angle);
  // FRAME positions are percent of the frame: 120 is off it.
  EXPECT_EQ(SetValue_ValueOutOfRange,
            Set(120, 0, {MacroOption_DEFAULTTEXT, MacroOption_XYPOS, MacroOption_X}));
  // The command takes percent while the record keeps a fraction, so 30 is stored as 0.3.
  EXPECT_EQ(SetValue_Ok, Set(30, 0, {MacroOption_DEFAULTTEXT, MacroOption_XYPOS, MacroOption_X}));
  EXPECT_DOUBLE_EQ(0.3, text.X);
}

TEST_F(GlobalCommandTest, ThreeDGeometriesStayInGridCoordinates) {
  constexpr int32_t Grid = 0, Frame = 1, LineSegs3D = 5;
  DefaultGeomStyle_s &geom = GlobalStyle.DefaultGeom;
  geom.PositionCoordSys = Frame;
  geom.Position = {0.25, 0.5, 0};
  // Choosing a 3D geometry switches the coordinate system to Grid by itself. Unlike the default
  // text, the position is not rescaled: X stays 0.25.
  EXPECT_EQ(SetValue_Ok, Set(0, LineSegs3D, {MacroOption_DEFAULTGEOM, MacroOption_GEOMTYPE}));
  EXPECT_EQ(Grid, geom.PositionCoordSys);
  EXPECT_DOUBLE_EQ(0.25, geom.Position.X);
  // The refusal depends on the geometry type set above, which is still 3D here.
  EXPECT_EQ(SetValue_ContextError,
            Set(0, Frame, {MacroOption_DEFAULTGEOM, MacroOption_POSITIONCOORDSYS}));
  EXPECT_EQ("Only allowed to use GRID coordinate system with 3D geometries.", LastMessage());
}

} // namespace
