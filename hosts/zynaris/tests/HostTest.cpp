// The host: the engine's load checks seen from a host of its own (this test
// exports the host procedures), and the zynaris executable run as a separate
// process in batch mode.
#include "hosts/zynaris/ZynHost.h"

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "PictureFiles.h"
#include "PlotPicture.h"
#include "TestSupport.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "platform/win/WinTypes.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

int InfoResult = 3;
struct Box {
  std::string Text, Caption;
  unsigned Style;
};
std::vector<Box> Boxes;

// How long one run of the executable may take on a loaded machine.
constexpr std::chrono::minutes RunLimit{5};

using zynaristest::BuildDir;

using testsupport::ReadFile;

} // namespace

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  host::HostInfo(ShowCommand, Argc, Argv);
  return InfoResult;
}

extern "C" __attribute__((visibility("default"))) int
QzMsgBoxProc(win::HWND, const char *Text, const char *Caption, unsigned Style) {
  Boxes.push_back({Text, Caption, Style});
  return 1;
}

namespace {

TEST(HostLoad, InfoProcedureWithAWrongResultFailsTheLoad) {
  static char program[] = "zynaris", batch[] = "-b", macro[] = "x.mcr";
  static char *argv[] = {program, batch, macro, nullptr};
  host::SetHostCommandLine(3, argv, 1);
  InfoResult = 2;
  Boxes.clear();
  EXPECT_EQ(host::RunEngineHost(BuildDir() + "/lib/zynaris/libzyn.so"), 1);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, "Zynaris Load Error");
  EXPECT_EQ(Boxes[0].Text,
            "Zynaris loader's information procedure returned invalid values to the Zynaris "
            "library.");
  EXPECT_EQ(Boxes[0].Style, 0x10u);
  InfoResult = 3;
}

TEST(HostLoad, MissingLibraryEndsWithStatusOne) {
  EXPECT_EQ(host::RunEngineHost(BuildDir() + "/lib/zynaris/no-such-libzyn.so"), 1);
}

// The executable in batch mode, each run in a fresh folder.
class BatchRun : public zynaristest::BatchFolderTest {
protected:
  BatchRun() : BatchFolderTest("zyn_batchrun") {}
  std::optional<int> Run(const std::string &Macro) { return RunBatch("run.mcr", Macro, RunLimit); }
};

TEST_F(BatchRun, MacroRunsAndTheEngineQuitsWithStatusZero) {
  EXPECT_EQ(Run("#!MC 750\n$!VARSET |A| = 1\n"), 0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_EQ(log.rfind("Zynaris 7.5-1-2 Batch Log\n", 0), 0u) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  // The build puts the factory configuration into the engine home, and it
  // reads back without a complaint.
  EXPECT_EQ(log.find("onfiguration"), std::string::npos) << log;
  const std::string config = ReadFile(fs::path(BuildDir()) / "share/zynaris/zynaris.cfg");
  EXPECT_EQ(config.rfind("#!MC 750\n$!PAPER", 0), 0u);
  // Paper sizes are written as given (CUSTOM2 is 8 by 10 inches).
  EXPECT_NE(config.find("      WIDTH = 8\n      HEIGHT = 10\n"), std::string::npos);
  EXPECT_EQ(config.find("HEIGHT = 1E+01"), std::string::npos);
}

TEST_F(BatchRun, MacroErrorIsLoggedAndEndsWithAFailureStatus) {
  const std::optional<int> status = Run("#!MC 750\n$!NOSUCHCOMMAND\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Unknown major command."), std::string::npos) << log;
  EXPECT_NE(log.find("$!NOSUCHCOMMAND"), std::string::npos) << log;
}

// Printing and export from a batch macro. The print and export set-ups of
// the macro send PostScript and EPS to files in the run's folder.
constexpr const char *PostScriptSetUp = "#!MC 750\n"
                                        "$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n"
                                        "$!PRINTSETUP PRINTFNAME = 'out.ps'\n"
                                        "$!PRINTSETUP SENDPRINTTOFILE = YES\n"
                                        "$!PRINTSETUP DRIVER = PS\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                                        "$!EXPORTSETUP EXPORTFNAME = 'out.eps'\n";

TEST_F(BatchRun, PrintAndExportWritePostScriptFiles) {
  EXPECT_EQ(Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                               "$!PRINT\n"
                                               "$!EXPORT\n"),
            0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  EXPECT_NE(log.find("Action_Print\nPrinting to : out.ps\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Action_Export\n"), std::string::npos) << log;
  const std::string ps = ReadFile(Root / "out.ps");
  EXPECT_EQ(ps.rfind("%!PS-Adobe-2.0\n%%Creator: ZYNARIS\n", 0), 0u) << ps.substr(0, 80);
  const std::string eps = ReadFile(Root / "out.eps");
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: ZYNARIS\n", 0), 0u) << eps.substr(0, 80);
}

// A print to a file recorded through the Print dialog with the system's
// printer: the dialog wrote the copies and the file name but not the
// print-to-file flag, since the printer's port "FILE:" decides it. Replayed
// in batch, where the platform's only printer is the File Printer on that
// port, the page goes to the file; without a file name the run fails.
TEST_F(BatchRun, ARecordedPrintToFileReplaysToTheFile) {
  std::ofstream(Root / "line.dat") << "VARIABLES = \"X\", \"Y\"\nZONE I=3\n0 0\n1 2\n2 4\n";
  const auto recorded = [](const std::string &FileName) {
    return "#!MC 750\n"
           "$!READDATASET '\"line.dat\"'\n"
           "$!INTERFACE USEZYNARISPRINTDRIVERS = NO\n"
           "$!PRINTSETUP SENDPRINTTOFILE = NO\n"
           "$!PRINTSETUP NUMHARDCOPYCOPIES = 1\n"
           "$!PRINTSETUP PRINTFNAME = \"" +
           FileName + "\"\n$!PRINT\n";
  };
  EXPECT_EQ(Run(recorded("page.pdf")), 0) << ReadFile(Root / "batch.log");
  std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Action_Print\nPrinting to : page.pdf\n"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(Root / "page.pdf").rfind("%PDF-", 0), 0u);

  const std::optional<int> unnamed = Run(recorded(""));
  ASSERT_TRUE(unnamed.has_value());
  EXPECT_NE(*unnamed, 0);
  log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Err: Cannot initialize Windows printing system."), std::string::npos) << log;
}

// A data file of a cone on a 10 x 10 grid, read by a macro that floods its
// contours and exports the plot: the frame takes the 2D mode and its
// variables from the data, and the EPS holds the band polygons.
// Data files named on the command line are read into the first frame
// before the macro plays; one that cannot be read fails the run.
TEST_F(BatchRun, DataFilesOfTheCommandLineAreReadBeforeTheMacro) {
  std::ofstream(Root / "line.dat") << "VARIABLES = \"X\", \"Y\"\nZONE I=3\n0 0\n1 2\n2 4\n";
  std::ofstream(Root / "run.mcr") << "#!MC 750\n$!WRITEDATASET 'copy.dat'\n  BINARY = NO\n";
  const auto run = [&](const std::string &DataFile) {
    return testsupport::RunChild({BuildDir() + "/bin/zynaris", "-b", DataFile, "run.mcr"},
                                 {.WorkingDirectory = Root.string()}, RunLimit);
  };
  EXPECT_EQ(run("line.dat"), 0) << ReadFile(Root / "batch.log");
  EXPECT_NE(ReadFile(Root / "copy.dat").find("ZONE"), std::string::npos);

  fs::remove(Root / "copy.dat");
  const std::optional<int> missing = run("missing.dat");
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(*missing, 0);
  EXPECT_NE(ReadFile(Root / "batch.log").find("missing.dat"), std::string::npos)
      << ReadFile(Root / "batch.log");
}

TEST_F(BatchRun, FloodedContoursOfADataFileAreExported) {
  std::ofstream data(Root / "cone.dat");
  data << "TITLE = \"cone\"\nVARIABLES = \"X\", \"Y\", \"C\"\nZONE I=10, J=10\n";
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i)
      data << i << " " << j << " " << std::hypot(i - 4.5, j - 4.5) << "\n";
  data.close();
  EXPECT_EQ(Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                               "$!READDATASET 'cone.dat'\n"
                                               "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                                               "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"
                                               "$!EXPORT\n"),
            0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  const std::string eps = ReadFile(Root / "out.eps");
  // Filled polygons end in "f" (grey, the export's monochrome palette) or
  // "fc" (colour).
  size_t polygons = 0;
  std::istringstream lines(eps);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 3 && (line.ends_with(" f") || line.ends_with(" fc")))
      ++polygons;
  EXPECT_GE(polygons, 81u) << "every cell flooded";
}

TEST_F(BatchRun, RefusedExportKeepsTheOldFileAndFailsTheRun) {
  std::ofstream(Root / "out.eps") << "old picture\n";
  const std::optional<int> status =
      Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = TIFF}\n"
                                         "$!EXPORT\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(ReadFile(Root / "out.eps"), "old picture\n");
  const std::string log = ReadFile(Root / "batch.log");
  // The log wraps long messages.
  EXPECT_NE(log.find("Err: Cannot write EPS output with an embedded preview image when\n"
                     "in batch mode"),
            std::string::npos)
      << log;
}

TEST_F(BatchRun, RasterExportIsRefusedInBatchMode) {
  const std::optional<int> status = Run("#!MC 750\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n"
                                        "$!EXPORTSETUP EXPORTFNAME = 'out.ras'\n"
                                        "$!EXPORT\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_FALSE(fs::exists(Root / "out.ras"));
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Err: Cannot perform bit dump when in Batch Operation"), std::string::npos)
      << log;
}

// A Sun raster file of the standard form (8-bit indices with a colour map)
// read back as a picture; none when it is not one.
std::optional<gdi::Surface> ReadSunRaster(const fs::path &Path) {
  const std::string bytes = ReadFile(Path);
  auto word = [&](size_t At) {
    uint32_t w = 0;
    for (size_t i = 0; i < 4; i++)
      w = (w << 8) | static_cast<uint8_t>(bytes[At + i]);
    return w;
  };
  constexpr size_t HeaderSize = 32, MapSize = 768;
  if (bytes.size() < HeaderSize + MapSize || word(0) != 0x59A66A95u || word(12) != 8 ||
      word(20) != 1 || word(24) != 1 || word(28) != MapSize)
    return std::nullopt;
  const int width = static_cast<int>(word(4)), height = static_cast<int>(word(8));
  const size_t rowBytes = static_cast<size_t>(width + width % 2);
  if (!gdi::Surface::SizeAllowed(width, height) ||
      bytes.size() < HeaderSize + MapSize + rowBytes * static_cast<size_t>(height))
    return std::nullopt;
  gdi::Surface picture(width, height);
  const char *map = bytes.data() + HeaderSize;
  const char *data = map + MapSize;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const auto v = static_cast<uint8_t>(data[static_cast<size_t>(y) * rowBytes + x]);
      picture.SetPixel(x, y,
                       gdi::RGB(static_cast<uint8_t>(map[v]), static_cast<uint8_t>(map[256 + v]),
                                static_cast<uint8_t>(map[512 + v])));
    }
  return picture;
}

// A raster export needs the screen's picture: an interactive run on the
// headless display (a separate process, ended by the macro) writes the
// current frame as the work area shows it.
TEST_F(BatchRun, RasterExportOfAHeadlessInteractiveRunHoldsThePlot) {
  fs::copy_file(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow" / "HEAD.PLT", Root / "head.plt");
  std::ofstream(Root / "export.mcr") << "#!MC 750\n"
                                        "$!READDATASET '\"head.plt\"'\n"
                                        "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                                        "$!FIELD [1] CONTOUR{COLOR = BLUE}\n"
                                        "$!REDRAW\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n"
                                        "$!EXPORTSETUP SUNRASTERFORMAT = STANDARD\n"
                                        "$!EXPORTSETUP EXPORTFNAME = 'plot.ras'\n"
                                        "$!EXPORT\n"
                                        "$!QUIT\n";
  const std::optional<int> status = testsupport::RunChild(
      {BuildDir() + "/bin/zynaris", "-p", "export.mcr"},
      {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}}, RunLimit);
  EXPECT_EQ(status, 0);
  const std::optional<gdi::Surface> picture = ReadSunRaster(Root / "plot.ras");
  ASSERT_TRUE(picture.has_value()) << "no Sun raster image";
  std::string error;
  EXPECT_TRUE(plottest::KeepScreenshot(*picture, "zynaris-headless-export-sunraster.png", &error))
      << error;
  // The frame's picture: paper-white with blue contour lines spread over
  // its grid area and the black grid-area border among them.
  const plottest::PlotPicture plot = plottest::ReadPlotPicture(*picture);
  EXPECT_GT(picture->Width(), 400);
  EXPECT_GT(picture->Height(), 300);
  EXPECT_GT(plot.White, long(picture->Width()) * picture->Height() / 4);
  EXPECT_GT(plot.Blue, 2000);
  EXPECT_GT(plot.BoxWidth(), picture->Width() / 3);
  EXPECT_GT(plot.BoxHeight(), picture->Height() / 3);
  EXPECT_GT(plot.BlackAmongBlue, 600);
}

// The work area after a zoom into the paper's top left quarter and Redraw
// All, exported from a headless interactive run: the strip of paper left of
// the frame is blank paper, with nothing left of the page as it was shown
// before the zoom (its frame border, its paper edge).
TEST_F(BatchRun, RedrawAllAfterAZoomLeavesNothingOfTheOldPage) {
  std::ofstream(Root / "zoom.mcr") << "#!MC 750\n"
                                      "$!REDRAWALL\n"
                                      "$!WORKSPACEVIEW ZOOM X1 = 0 Y1 = 0 X2 = 5.5 Y2 = 4.25\n"
                                      "$!REDRAWALL\n"
                                      "$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n"
                                      "$!EXPORTSETUP SUNRASTERFORMAT = STANDARD\n"
                                      "$!EXPORTSETUP BITDUMPREGION = WORKAREA\n"
                                      "$!EXPORTSETUP EXPORTFNAME = 'page.ras'\n"
                                      "$!EXPORT\n"
                                      "$!QUIT\n";
  const std::optional<int> status = testsupport::RunChild(
      {BuildDir() + "/bin/zynaris", "-p", "zoom.mcr"},
      {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}}, RunLimit);
  EXPECT_EQ(status, 0);
  const std::optional<gdi::Surface> picture = ReadSunRaster(Root / "page.ras");
  ASSERT_TRUE(picture.has_value()) << "no Sun raster image";
  std::string error;
  EXPECT_TRUE(plottest::KeepScreenshot(*picture, "zynaris-zoomed-page.png", &error)) << error;
  // The frame (1 inch from the paper's left edge) starts about a fifth of
  // the way across; before the zoom the paper's edge and the frame's border
  // lay within the first tenth.
  const int w = picture->Width(), h = picture->Height();
  long stale = 0, paper = 0;
  for (int y = h / 10; y < h / 2; y++)
    for (int x = w / 50; x < w * 3 / 20; x++) {
      const gdi::COLORREF c = picture->Pixel(x, y);
      stale += c == gdi::RGB(0, 0, 0) || c == gdi::RGB(128, 128, 128);
      paper += c == gdi::RGB(255, 255, 255);
    }
  EXPECT_EQ(stale, 0);
  EXPECT_GT(paper, long(w) * h / 40);
}

// Compares an exported picture with the reference image Name kept beside
// the tests (ZYN_UPDATE_REFERENCE=1 writes a new one); the picture is also
// kept in the build folder's screenshots for a look.
void ExpectReferencePicture(const gdi::Surface &Picture, const std::string &Name) {
  std::string error;
  EXPECT_TRUE(plottest::KeepScreenshot(Picture, "zynaris-" + Name, &error)) << error;
  const fs::path reference = fs::path(testsupport::FixtureDir()) / Name;
  if (std::getenv("ZYN_UPDATE_REFERENCE")) {
    ASSERT_TRUE(gdi::SavePng(Picture, reference, &error)) << error;
  }
  const std::optional<gdi::Surface> expected = plottest::ReadPngPicture(reference);
  ASSERT_TRUE(expected.has_value()) << reference;
  EXPECT_EQ(expected->Width(), Picture.Width());
  EXPECT_EQ(expected->Height(), Picture.Height());
  EXPECT_TRUE(expected->Pixels() == Picture.Pixels())
      << "compare screenshots/zynaris-" << Name << " in the build folder with " << reference;
}

// Runs Macro (written as text.mcr) interactively on the headless display in
// Root; the exit status, or none when it did not end in time.
std::optional<int> RunHeadless(const fs::path &Root, const std::string &Macro) {
  std::ofstream(Root / "run-headless.mcr", std::ios::binary) << Macro;
  return testsupport::RunChild(
      {BuildDir() + "/bin/zynaris", "-p", "run-headless.mcr"},
      {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}}, RunLimit);
}

// The frame header shows the date by default: pictures compared with a
// kept reference show the frame's name only, so they are the same every day.
constexpr const char *DatelessHeader = "$!GLOBALFRAME FRAMEHEADERFORMAT = '&(FrameName)'\n";
// The references show the texts in the engine's stroke fonts, which the
// screen uses only when asked (device fonts by default).
constexpr const char *StrokeFontScreen = "$!INTERFACE USESTROKEFONTSONSCREEN = YES\n";

std::string ColourTiffExport(const std::string &FileName) {
  return "$!REDRAW\n"
         "$!EXPORTSETUP EXPORTFORMAT = TIFF\n"
         "$!EXPORTSETUP PALETTE = COLOR\n"
         "$!EXPORTSETUP EXPORTFNAME = '" +
         FileName + "'\n$!EXPORT\n";
}

// Characters above 127 of the four text fonts in a raster export: the
// degree sign by its code and accented letters typed into the text.
TEST_F(BatchRun, RasterExportShowsTheLatinCharactersOfTheTextFonts) {
  std::string macro = std::string("#!MC 750\n") + DatelessHeader + StrokeFontScreen;
  int y = 80;
  for (const char *font : {"HELV", "TIMES", "TIMESITALIC", "COURIER"}) {
    macro += "$!ATTACHTEXT XYPOS{X=5 Y=" + std::to_string(y) + "} TEXTSHAPE{FONT=" + font +
             " HEIGHT=14} TEXT='45\\176 \xE9 \xFC \xF1'\n";
    y -= 20;
  }
  EXPECT_EQ(RunHeadless(Root, macro + ColourTiffExport("text.tif") + "$!QUIT\n"), 0);
  const std::optional<gdi::Surface> picture = plottest::ReadPaletteTiff(Root / "text.tif");
  ASSERT_TRUE(picture.has_value()) << "no colour TIFF";
  ExpectReferencePicture(*picture, "latin-text.png");
}

// A raw colour map draws the flood whichever comes first, the map or the
// choice of RAWUSERDEF, and a layout saved with it opens to the same
// picture (the layout writes the map first).
TEST_F(BatchRun, RawColorMapDrawsTheSameInEitherOrderAndAfterALayout) {
  fs::copy_file(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow" / "HEAD.PLT", Root / "head.plt");
  const std::string redGreenBlue = "$!RAWCOLORMAP RAWDATA\n3\n255 0 0\n0 255 0\n0 0 255\n";
  const std::string macro = std::string("#!MC 750\n") + DatelessHeader + StrokeFontScreen +
                            "$!READDATASET '\"head.plt\"'\n"
                            "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                            "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n" +
                            redGreenBlue + "$!COLORSPECTRUM CONTOURCOLORMAP = RAWUSERDEF\n" +
                            ColourTiffExport("map-first.tif") + "$!SAVELAYOUT 'raw.lay'\n" +
                            // The other order, from another raw map and the rainbow.
                            "$!RAWCOLORMAP RAWDATA\n2\n9 9 9\n200 200 200\n"
                            "$!COLORSPECTRUM CONTOURCOLORMAP = SMRAINBOW\n"
                            "$!COLORSPECTRUM CONTOURCOLORMAP = RAWUSERDEF\n" +
                            redGreenBlue + ColourTiffExport("choice-first.tif") +
                            "$!COLORSPECTRUM CONTOURCOLORMAP = SMRAINBOW\n"
                            "$!OPENLAYOUT 'raw.lay'\n" +
                            ColourTiffExport("layout.tif") + "$!QUIT\n";
  EXPECT_EQ(RunHeadless(Root, macro), 0);
  const std::optional<gdi::Surface> mapFirst = plottest::ReadPaletteTiff(Root / "map-first.tif");
  ASSERT_TRUE(mapFirst.has_value()) << "no colour TIFF";
  ExpectReferencePicture(*mapFirst, "raw-color-map.png");
  for (const char *name : {"choice-first.tif", "layout.tif"}) {
    const std::optional<gdi::Surface> picture = plottest::ReadPaletteTiff(Root / name);
    ASSERT_TRUE(picture.has_value()) << name;
    EXPECT_TRUE(picture->Pixels() == mapFirst->Pixels()) << name;
  }
  // The layout holds the map's own entries, not the whole table.
  EXPECT_NE(ReadFile(Root / "raw.lay").find("$!RAWCOLORMAP \n  RAWDATA\n3\n255 0 0\n"),
            std::string::npos);
}

// The contour legend's header over short level values: "Level" and the
// variable's name side by side above their columns, inside the box.
TEST_F(BatchRun, ContourLegendHeaderFitsAboveItsColumns) {
  fs::copy_file(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow" / "HEAD.PLT", Root / "head.plt");
  const std::string macro = std::string("#!MC 750\n") + DatelessHeader + StrokeFontScreen +
                            "$!READDATASET '\"head.plt\"'\n"
                            "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                            "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"
                            "$!CONTOURLEVELS NEW RAWDATA\n6\n97\n98\n99\n100\n101\n102\n"
                            "$!GLOBALCONTOUR LEGEND{SHOW = YES XYPOS{X = 70 Y = 80}}\n"
                            "$!GLOBALCONTOUR LABELS{SHOW = YES LABELWITHVALUE = NO}\n" +
                            ColourTiffExport("legend.tif") + "$!QUIT\n";
  EXPECT_EQ(RunHeadless(Root, macro), 0);
  const std::optional<gdi::Surface> picture = plottest::ReadPaletteTiff(Root / "legend.tif");
  ASSERT_TRUE(picture.has_value()) << "no colour TIFF";
  ExpectReferencePicture(*picture, "contour-legend-header.png");
}

TEST_F(BatchRun, ExportScaleFactorOfZeroIsRefused) {
  const std::optional<int> status = Run("#!MC 750\n$!EXPORTSETUP EXPORTSCALEFACTOR = 0\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Err: \"EXPORTSCALEFACTOR\" Value Out of Range."), std::string::npos) << log;
}

// A 10 x 10 grid of a cone (C) with a swirl around its centre (U, V).
void WriteSwirl(const fs::path &Path) {
  std::ofstream data(Path);
  data << "TITLE = \"swirl\"\nVARIABLES = \"X\", \"Y\", \"C\", \"U\", \"V\"\nZONE I=10, J=10\n";
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i)
      data << i << " " << j << " " << std::hypot(i - 4.5, j - 4.5) << " " << -(j - 4.5) << " "
           << (i - 4.5) << "\n";
}

size_t Count(const std::string &Text, const std::string &What) {
  size_t n = 0;
  for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
    ++n;
  return n;
}

// Choosing the contour variable is a matter of style: the data set stays
// as its file holds it, so the layout saves, and opening and saving it
// again writes the same file.
TEST_F(BatchRun, LayoutOfAContourPlotSavesAndOpensBackToTheSameFile) {
  WriteSwirl(Root / "swirl.dat");
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET 'swirl.dat'\n"
                "$!GLOBALCONTOUR VAR = 3\n"
                "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                "$!SAVELAYOUT 'first.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  ASSERT_EQ(Run("#!MC 750\n"
                "$!OPENLAYOUT 'first.lay'\n"
                "$!SAVELAYOUT 'second.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  const std::string first = ReadFile(Root / "first.lay");
  EXPECT_NE(first.find("$!READDATASET"), std::string::npos) << first;
  EXPECT_EQ(ReadFile(Root / "second.lay"), first);
}

// A layout opened with an alternate list reads the listed data file in
// place of its own; a list given twice or one that cannot be read stops
// the run with its message.
TEST_F(BatchRun, LayoutOpensWithAnAlternateDataFileAndRefusesBadLists) {
  WriteSwirl(Root / "swirl.dat");
  WriteSwirl(Root / "other.dat");
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET 'swirl.dat'\n"
                "$!SAVELAYOUT 'first.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  ASSERT_EQ(Run("#!MC 750\n"
                "$!OPENLAYOUT 'first.lay' ALTDATALOADINSTRUCTIONS = '\"other.dat\"'\n"
                "$!SAVELAYOUT 'second.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  const std::string second = ReadFile(Root / "second.lay");
  EXPECT_NE(second.find("other.dat"), std::string::npos) << second;
  EXPECT_EQ(second.find("swirl.dat"), std::string::npos) << second;

  struct Case {
    const char *Options, *Message;
  } cases[] = {
      {"ALTDATALOADINSTRUCTIONS = '\"other.dat\"' ALTPLOTFNAMES = '\"swirl.dat\"'",
       "Alternate list of data load instructions already specified"},
      {"ALTPLOTFNAMES = ''", "Invalid syntax for alternate list of plot filenames."},
  };
  for (const Case &c : cases) {
    const std::optional<int> status =
        Run(std::string("#!MC 750\n$!OPENLAYOUT 'first.lay' ") + c.Options + "\n");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0) << c.Options;
    const std::string log = ReadFile(Root / "batch.log");
    EXPECT_NE(log.find(c.Message), std::string::npos) << log;
  }
}

// A macro cannot answer the question for a file name that saving a
// changed data set asks: the save is refused with a message, whichever
// edit changed the data set.
TEST_F(BatchRun, LayoutOfAChangedDataSetIsRefused) {
  WriteSwirl(Root / "swirl.dat");
  for (const char *edit : {"$!RENAMEDATASETVAR VAR = 3 NAME = 'D'",
                           "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 5 FIELDVALUE = 42",
                           "$!DUPLICATEZONE SOURCEZONE = 1"}) {
    const std::optional<int> status = Run(std::string("#!MC 750\n"
                                                      "$!READDATASET 'swirl.dat'\n") +
                                          edit + "\n$!SAVELAYOUT 'changed.lay'\n");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0) << edit;
    EXPECT_FALSE(fs::exists(Root / "changed.lay")) << edit;
    const std::string log = ReadFile(Root / "batch.log");
    EXPECT_NE(log.find("Err: One or more datasets have been modified."), std::string::npos)
        << edit << "\n"
        << log;
    EXPECT_NE(log.find("the user did not choose to save modified"), std::string::npos) << log;
  }
}

// The reset vector length makes the largest arrow of the swirl (6.364)
// span 0.02 of the Y axis (0 to 9.0009).
TEST_F(BatchRun, ResetVectorLengthSizesTheLargestVectorByTheYAxis) {
  WriteSwirl(Root / "swirl.dat");
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET 'swirl.dat'\n"
                "$!GLOBALTWODVECTOR UVAR = 4\n"
                "$!GLOBALTWODVECTOR VVAR = 5\n"
                "$!REDRAW\n"
                "$!RESETVECTORLENGTH\n"
                "$!SAVELAYOUT 'vectors.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  const std::string layout = ReadFile(Root / "vectors.lay");
  EXPECT_NE(layout.find("$!GLOBALTWODVECTOR \n"
                        "  UVAR = 4\n"
                        "  VVAR = 5\n"
                        "  RELATIVELENGTH = 0.028287099674586647\n"),
            std::string::npos)
      << layout;
}

// Streamtraces belong to their frame: a new layout starts without them,
// and rounds of opening a layout and reading a stylesheet of the same
// frame keep their number.
TEST_F(BatchRun, StreamtracesGoWithTheirFrame) {
  WriteSwirl(Root / "swirl.dat");
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET 'swirl.dat'\n"
                "$!FRAMEMODE = TWOD\n"
                "$!STREAMTRACE ADD STREAMTYPE = TWODLINE NUMPTS = 4\n"
                "  STARTPOS { X = 1 Y = 4.5 } ALTSTARTPOS { X = 4 Y = 4.5 }\n"
                "$!SAVELAYOUT 'streams.lay'\n"
                "$!WRITESTYLESHEET 'streams.sty'\n"
                "$!NEWLAYOUT\n"
                "$!READDATASET 'swirl.dat'\n"
                "$!FRAMEMODE = TWOD\n"
                "$!SAVELAYOUT 'fresh.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  EXPECT_EQ(Count(ReadFile(Root / "streams.lay"), "$!STREAMTRACE ADD"), 4u);
  EXPECT_EQ(Count(ReadFile(Root / "fresh.lay"), "$!STREAMTRACE"), 0u);
  std::string rounds = "#!MC 750\n";
  for (int i = 0; i < 3; i++)
    rounds += "$!OPENLAYOUT 'streams.lay'\n$!READSTYLESHEET 'streams.sty'\n"
              "$!SAVELAYOUT 'streams.lay'\n";
  ASSERT_EQ(Run(rounds), 0) << ReadFile(Root / "batch.log");
  EXPECT_EQ(Count(ReadFile(Root / "streams.lay"), "$!STREAMTRACE ADD"), 4u);
}

// A new layout returns to the paper the engine started with.
TEST_F(BatchRun, NewLayoutRestoresTheStartupPaper) {
  ASSERT_EQ(Run("#!MC 750\n"
                "$!PAPER PAPERSIZE = A4\n"
                "$!PAPER SHOWGRID = NO\n"
                "$!SAVELAYOUT 'changed.lay'\n"
                "$!NEWLAYOUT\n"
                "$!SAVELAYOUT 'new.lay'\n"),
            0)
      << ReadFile(Root / "batch.log");
  const std::string changed = ReadFile(Root / "changed.lay");
  EXPECT_NE(changed.find("PAPERSIZE = A4"), std::string::npos) << changed;
  EXPECT_NE(changed.find("SHOWGRID = NO"), std::string::npos) << changed;
  const std::string fresh = ReadFile(Root / "new.lay");
  EXPECT_NE(fresh.find("PAPERSIZE = LETTER"), std::string::npos) << fresh;
  EXPECT_EQ(fresh.find("SHOWGRID"), std::string::npos) << fresh;
}

// A full disk or a file-size limit during an export: the old file stays,
// the log says why, and the run fails. The limit is the child's (spawned
// processes inherit it, and the ignored SIGXFSZ turns it into a failed
// write).
TEST_F(BatchRun, ExportThatCannotBeWrittenKeepsTheOldFileAndSaysSo) {
  WriteSwirl(Root / "swirl.dat");
  std::ofstream(Root / "out.eps") << "old picture\n";
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limit = saved;
  limit.rlim_cur = 16384;
  void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const std::optional<int> status =
      Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                         "$!READDATASET 'swirl.dat'\n"
                                         "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                                         "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"
                                         "$!EXPORT\n");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(ReadFile(Root / "out.eps"), "old picture\n");
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Err: I/O Error while writing to file"), std::string::npos) << log;
}

// The system printer's print to a file and the metafile export under a
// file-size limit: each says why it failed, ends the run with a failure
// status and leaves the old file as it was (and no raw metafile behind).
TEST_F(BatchRun, PrinterAndMetafileOutputThatCannotBeWrittenSaySo) {
  WriteSwirl(Root / "swirl.dat");
  const std::string plot = "#!MC 750\n"
                           "$!READDATASET 'swirl.dat'\n"
                           "$!GLOBALCONTOUR VAR = 3\n"
                           "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                           "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n";
  struct Case {
    const char *File;
    std::string Output;
  } cases[] = {{"out.pdf", "$!INTERFACE USEZYNARISPRINTDRIVERS = NO\n"
                           "$!PRINTSETUP PRINTFNAME = 'out.pdf'\n"
                           "$!PRINTSETUP SENDPRINTTOFILE = YES\n"
                           "$!PRINT\n"},
               {"out.wmf", "$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n"
                           "$!EXPORTSETUP EXPORTFORMAT = WINDOWSMETAFILE\n"
                           "$!EXPORTSETUP EXPORTFNAME = 'out.wmf'\n"
                           "$!EXPORT\n"}};
  const fs::path temp = Root / "temp";
  fs::create_directory(temp);
  setenv("TEMP", temp.c_str(), 1);
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limit = saved;
  limit.rlim_cur = 8192;
  void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  for (const Case &c : cases) {
    std::ofstream(Root / c.File) << "old\n";
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::optional<int> status = Run(plot + c.Output);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(status, 1) << c.File;
    EXPECT_EQ(ReadFile(Root / c.File), "old\n") << c.File;
    const std::string log = ReadFile(Root / "batch.log");
    EXPECT_NE(log.find("Err: I/O Error while writing to file"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_empty(temp)) << c.File;
  }
  signal(SIGXFSZ, savedHandler);
  unsetenv("TEMP");
}

// A line geometry reaching to 1e38 in grid units, exported by every vector
// writer: no number written lies beyond the device's limit, none wraps
// round, and the line, cut a few clip rectangles out (off the page), keeps
// its direction.
TEST_F(BatchRun, VectorWritersKeepFarCoordinatesWithinTheirRange) {
  std::string macro = "#!MC 750\n"
                      "$!FRAMEMODE = SKETCH\n"
                      "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS\n"
                      "RAWDATA\n1\n3\n0 0\n1e38 1e38\n1 -1e38\n"
                      "$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n"
                      "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
  const std::vector<std::pair<std::string, std::string>> outputs = {{"EPS", "far.eps"},
                                                                    {"HPGL", "far.hpgl"},
                                                                    {"HPGL2", "far.hpgl2"},
                                                                    {"LASERGRAPHICS", "far.lg"},
                                                                    {"WINDOWSMETAFILE", "far.wmf"}};
  for (const auto &[format, name] : outputs)
    macro += "$!EXPORTSETUP EXPORTFORMAT = " + format + "\n$!EXPORTSETUP EXPORTFNAME = '" + name +
             "'\n$!EXPORT\n";
  ASSERT_EQ(Run(macro), 0) << ReadFile(Root / "batch.log");
  EXPECT_EQ(ReadFile(Root / "batch.log").find("Err"), std::string::npos);
  for (const auto &[format, name] : outputs) {
    const std::string text = ReadFile(Root / name);
    ASSERT_FALSE(text.empty()) << name;
    if (format == "WINDOWSMETAFILE")
      continue;
    // Every run of digits, with its sign: none beyond the limit.
    for (size_t at = text.find_first_of("0123456789"); at != std::string::npos;
         at = text.find_first_of("0123456789", at)) {
      const size_t end = text.find_first_not_of("0123456789", at);
      const std::string digits = text.substr(at, end - at);
      EXPECT_LE(digits.size(), 10u) << name << ": " << text.substr(at > 20 ? at - 20 : 0, 60);
      at = end;
    }
  }
  // HP-GL writes the line from its first point as a relative step: the far
  // point lies on the diagonal, so the step is as long in x as in y, and
  // it ends off the page (11 inches of 1016 units).
  const std::string hpgl = ReadFile(Root / "far.hpgl");
  const size_t step = hpgl.find("PDPR");
  ASSERT_NE(step, std::string::npos) << hpgl;
  std::istringstream in(hpgl.substr(step + 4));
  long dx = 0, dy = 0;
  in >> dx >> dy;
  EXPECT_GT(dx, 11 * 1016);
  EXPECT_NEAR(double(dx), double(dy), 2.0);
}

// The curve information of an XY map's fit from a macro: its points and
// coefficients, and the command's errors.
TEST_F(BatchRun, CurveInformationIsWrittenForAnActiveMap) {
  std::ofstream(Root / "xy.dat") << "VARIABLES = X Y\nZONE I=3\n0 1\n1 4\n2 9\n";
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET 'xy.dat'\n"
                "$!FRAMEMODE = XY\n"
                "$!XYMAP [1] LINES{FORM = CURVFIT}\n"
                "$!WRITECURVEINFO 'points.txt' SOURCEMAP = 1 CURVEINFOMODE = CURVEPOINTS\n"
                "$!WRITECURVEINFO 'details.txt' SOURCEMAP = 1\n"),
            0)
      << ReadFile(Root / "batch.log");
  // The points lie on (x + 1)^2.
  const std::string points = ReadFile(Root / "points.txt");
  EXPECT_EQ(points.rfind("\nTITLE=\"POLYNOMIAL FIT DATAPOINTS:\"\nVARIABLES = \"X\",\"Y\"\n", 0),
            0u)
      << points;
  const std::string details = ReadFile(Root / "details.txt");
  EXPECT_NE(details.find("Pwr,Coef\n 0 |    1.000000000000E+00 \n 1 |    2.000000000000E+00 \n"
                         " 2 |    1.000000000000E+00"),
            std::string::npos)
      << details;

  struct Case {
    std::string Command, Message;
  } cases[] = {
      {"$!WRITECURVEINFO 'bad.txt' SOURCEMAP = 7",
       "Err: Invalid XYMap used in request to write out curve information"},
      {"$!WRITECURVEINFO 'bad.txt' CURVEINFOMODE = CURVEPOINTS", "Missing SOURCEMAP= sub-option"},
  };
  for (const Case &c : cases) {
    const std::optional<int> status =
        Run("#!MC 750\n$!READDATASET 'xy.dat'\n$!FRAMEMODE = XY\n" + c.Command + "\n");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0) << c.Command;
    EXPECT_FALSE(fs::exists(Root / "bad.txt")) << c.Command;
    const std::string log = ReadFile(Root / "batch.log");
    EXPECT_NE(log.find(c.Message), std::string::npos) << log;
  }
}

// What a written curve information file gives at X: the polynomial, the
// spline piece or the exponential it states, in powers of X itself or of
// the offset from the value it names.
double NumberAfter(const std::string &Text, const std::string &Mark, size_t From = 0) {
  const size_t at = Text.find(Mark, From);
  return at == std::string::npos ? NAN : std::strtod(Text.c_str() + at + Mark.size(), nullptr);
}

double WrittenCurveAt(const std::string &Text, double X) {
  if (Text.find("POLYNOMIAL FIT DATA") != std::string::npos) {
    const bool centred = Text.find("Powers of U = (X - C) / S") != std::string::npos;
    const double u = centred ? (X - NumberAfter(Text, "\nC = ")) / NumberAfter(Text, "\nS = ") : X;
    std::vector<double> co;
    std::istringstream in(Text.substr(Text.find("Pwr,Coef\n") + 9));
    for (std::string line; std::getline(in, line) && line.find('|') != std::string::npos;)
      co.push_back(std::strtod(line.substr(line.find('|') + 1).c_str(), nullptr));
    double sum = 0.0;
    for (size_t k = co.size(); k-- > 0;)
      sum = sum * u + co[k];
    return sum;
  }
  if (Text.find("SPLINE DATA") != std::string::npos) {
    // The last piece that starts at or before X.
    size_t piece = Text.find("\nN=");
    for (size_t next = piece; next != std::string::npos; next = Text.find("\nN=", next + 1))
      if (NumberAfter(Text, "DIST=", next) <= X)
        piece = next;
    const double dist = NumberAfter(Text, "DIST=", piece);
    const double s = Text.find("Powers of (X - DIST)") != std::string::npos ? X - dist : X;
    return NumberAfter(Text, "A=", piece) +
           s * (NumberAfter(Text, "B=", piece) +
                s * (NumberAfter(Text, "C=", piece) + s * NumberAfter(Text, "D=", piece)));
  }
  const double a = NumberAfter(Text, "Y = "), b = NumberAfter(Text, "*e^(");
  const size_t about = Text.find("*(X - ");
  return a * std::exp(b * (about == std::string::npos ? X : X - NumberAfter(Text, "*(X - ")));
}

// The points of a written curve-points file.
std::vector<std::pair<double, double>> WrittenPoints(const std::string &Text) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream values(line);
    double x, y;
    if (values >> x >> y)
      points.push_back({x, y});
  }
  return points;
}

// Fits of data far from 0 (a short span next to a large offset): the
// coefficients written give back the curve drawn, whose points the points
// file holds to every digit.
TEST_F(BatchRun, CurveInformationOfDataFarFromZeroGivesBackTheDrawnCurve) {
  const struct {
    const char *Form;
    double Offset, Span;
  } cases[] = {{"CURVFIT", 4.5e6, 10}, {"CURVFIT", 1e6, 10},   {"CURVFIT", 500000, 0.001},
               {"SPLINE", 4.5e6, 10},  {"ETORFIT", 4.5e6, 10}, {"CURVFIT", 0, 10}};
  for (const auto &c : cases) {
    // A cubic of height 2 (the exponential 2 e^(2 t)), t from 0 to 1.
    const bool exponential = std::string(c.Form) == "ETORFIT";
    std::ofstream data(Root / "far.dat");
    data << "VARIABLES = X Y\nZONE I=11 DT=(DOUBLE DOUBLE)\n";
    data.precision(17);
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      data << c.Offset + t * c.Span << " "
           << (exponential ? 2 * std::exp(2 * t) : 2 * t * t * t - t + 1) << "\n";
    }
    data.close();
    const std::string what =
        std::string(c.Form) + " at " + std::to_string(c.Offset) + " over " + std::to_string(c.Span);
    ASSERT_EQ(Run(std::string("#!MC 750\n$!READDATASET 'far.dat'\n$!FRAMEMODE = XY\n") +
                  "$!XYMAP [1] LINES{FORM = " + c.Form + "}\n$!XYMAP [1] CURVES{POLYORDER = 3}\n" +
                  "$!VIEW FIT\n$!WRITECURVEINFO 'details.txt' SOURCEMAP = 1\n" +
                  "$!WRITECURVEINFO 'points.txt' SOURCEMAP = 1 CURVEINFOMODE = CURVEPOINTS\n"),
              0)
        << what << "\n"
        << ReadFile(Root / "batch.log");
    const std::string details = ReadFile(Root / "details.txt");
    const auto points = WrittenPoints(ReadFile(Root / "points.txt"));
    ASSERT_GE(points.size(), 10u) << what;
    double lowest = points.front().first, highest = lowest;
    for (const auto &[x, y] : points) {
      lowest = std::min(lowest, x), highest = std::max(highest, x);
      const double slope = 20.0 / c.Span; // at most
      EXPECT_NEAR(WrittenCurveAt(details, x), y,
                  1e-9 * std::fabs(y) + 8 * slope * std::fabs(std::nextafter(x, 0) - x))
          << what << " at x = " << x << "\n"
          << details;
    }
    EXPECT_GT(highest - lowest, 0.9 * c.Span) << what << ": points spread over the data";
  }
}

// A fit that cannot be made is reported, fails the run and leaves the files
// it would have written as they were.
TEST_F(BatchRun, CurveInformationOfAFitThatCannotBeMadeKeepsTheOldFile) {
  const struct {
    const char *Data, *Form, *Message;
  } cases[] = {{"1 1\n1 2\n1 3\n", "CURVFIT", "Cannot Determine Curve Coefficients"},
               {"1 1\n2 0\n3 2\n4 3\n", "ETORFIT",
                "Exponential fit error: Y values must be all > 0 or all < 0"},
               {"1 1\n2 3\n", "SPLINE", "Not enought unique points to create a spline."}};
  for (const auto &c : cases) {
    std::ofstream(Root / "xy.dat") << "VARIABLES = X Y\nZONE\n" << c.Data;
    for (const char *name : {"curve.txt", "points.txt"})
      std::ofstream(Root / name) << "the earlier file\n";
    const std::optional<int> status =
        Run(std::string("#!MC 750\n$!READDATASET 'xy.dat'\n$!FRAMEMODE = XY\n") +
            "$!XYMAP [1] LINES{FORM = " + c.Form + "}\n" +
            "$!WRITECURVEINFO \"curve.txt\" SOURCEMAP = 1\n" +
            "$!WRITECURVEINFO \"points.txt\" SOURCEMAP = 1 CURVEINFOMODE = CURVEPOINTS\n");
    ASSERT_TRUE(status.has_value()) << c.Form;
    EXPECT_NE(*status, 0) << c.Form;
    const std::string log = ReadFile(Root / "batch.log");
    EXPECT_NE(log.find(std::string("Err: ") + c.Message), std::string::npos) << log;
    for (const char *name : {"curve.txt", "points.txt"})
      EXPECT_EQ(ReadFile(Root / name), "the earlier file\n") << c.Form << ": " << name;
  }
}

// Names that come in as UTF-8 bytes (Δ, Ä, ß, €: bytes 128 to 159 among
// them) or as Windows-1252 (the euro sign 0x80), written into binary and
// ASCII data files and read back, come back as written: every string
// record (title, variable and zone names, text, custom labels) of the file
// read back writes the very bytes again.
TEST_F(BatchRun, NamesWrittenIntoDataFilesReadBackAsWritten) {
  const std::string delta = "\xCE\x94", umlaut = "\xC3\x84", sharp = "\xC3\x9F",
                    euro = "\xE2\x82\xAC", euro1252 = "\x80";
  // The custom labels come from an ASCII file that marks its bytes 128 to
  // 159, as the engine's writer does.
  std::ofstream(Root / "plain.dat")
      << "TITLE = \"t\"\nVARIABLES = X Y\nCUSTOMLABELS \"a\\\x94\" \"\\\x80 5\"\n"
      << "ZONE I=2 J=2\n0 0\n1 0\n0 1\n1 1\n";
  std::string macro = "#!MC 750\n$!READDATASET 'plain.dat'\n$!FRAMEMODE = TWOD\n"
                      "$!SETDATASETTITLE '" +
                      umlaut + "rger " + euro +
                      "'\n"
                      "$!RENAMEDATASETVAR VAR = 2 NAME = '" +
                      delta +
                      "h'\n"
                      "$!RENAMEDATASETZONE ZONE = 1 NAME = 'Stra" +
                      sharp + "e " + euro1252 +
                      "'\n"
                      "$!ATTACHTEXT XYPOS {X = 10 Y = 10} TEXT = '" +
                      delta + " " + euro + "'\n";
  for (const char *n : {"1", "2"}) {
    const std::string n1 = n;
    macro += "$!WRITEDATASET \"d" + n1 + ".plt\"\n$!WRITEDATASET \"d" + n1 +
             ".dat\" BINARY = NO PRECISION = 16\n$!NEWLAYOUT\n$!READDATASET '\"d" + n1 +
             (n1 == "1" ? ".plt" : ".dat") + "\"'\n$!FRAMEMODE = TWOD\n";
  }
  macro += "$!WRITEDATASET \"d3.plt\"\n";
  ASSERT_EQ(Run(macro), 0) << ReadFile(Root / "batch.log");
  const std::string binary = ReadFile(Root / "d1.plt"), ascii = ReadFile(Root / "d1.dat");
  for (const std::string &name : {delta + "h", "Stra" + sharp + "e " + euro1252})
    EXPECT_NE(ascii.find(name.substr(0, 1)), std::string::npos) << name;
  EXPECT_EQ(ReadFile(Root / "d2.plt"), binary) << "the binary file read back";
  EXPECT_EQ(ReadFile(Root / "d2.dat"), ascii) << "the binary file read back, written as text";
  EXPECT_EQ(ReadFile(Root / "d3.plt"), binary) << "the ASCII file read back";
  // The bytes themselves, one int32 each in the binary file.
  std::string codes;
  for (unsigned char c : delta + "h")
    codes += std::string(1, char(c)) + std::string(3, '\0');
  EXPECT_NE(binary.find(codes), std::string::npos);
}

TEST_F(BatchRun, BatchWithoutAMacroFailsTheStart) {
  const std::optional<int> status = testsupport::RunChild(
      {BuildDir() + "/bin/zynaris", "-b"}, {.WorkingDirectory = Root.string()}, RunLimit);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
}

} // namespace

namespace {

// The text of the block "  <Section>\n    {" that follows the line Head,
// up to its closing brace.
std::string StyleBlock(const std::string &Text, const std::string &Head,
                       const std::string &Section) {
  const std::string start = "\n  " + Section + "\n    {\n";
  const size_t head = Text.find(Head + "\n");
  const size_t at = head == std::string::npos ? head : Text.find(start, head);
  if (at == std::string::npos)
    return "";
  const size_t end = Text.find("    }", at + start.size());
  return Text.substr(at + start.size(), end - at - start.size());
}

// The lines the Plot Attributes sheet records for "Red" under "Mesh\Color"
// on zones 1 and 3, and for "Distance=2%" under "Symb\Spacing" on mappings
// 1 and 2 (engine/dialogs/plotattr/tests), replayed in batch mode: the
// styles written back are the ones the sheet set.
TEST_F(BatchRun, LinesRecordedByThePlotAttributesSheetReplayToTheSameStyles) {
  std::ofstream data(Root / "zones.dat");
  data << "TITLE = \"z\"\nVARIABLES = \"X\" \"Y\"\n";
  for (const char *zone : {"a", "b", "c"})
    data << "ZONE T=\"" << zone << "\" I=2 J=2 F=POINT\n0 0\n1 0\n0 1\n1 1\n";
  data.close();
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET 'zones.dat'\n"
                "$!FRAMEMODE = TWOD\n"
                "$!FIELD [1,3]  MESH{COLOR = RED}\n"
                "$!WRITESTYLESHEET 'field.sty'\n"
                "$!FRAMEMODE = XY\n"
                "$!XYMAP [1-2]  SYMBOLS{SKIPMODE = BYFRAMEUNITS}\n"
                "$!XYMAP [1-2]  SYMBOLS{SKIPPING = 2}\n"
                "$!WRITESTYLESHEET 'xy.sty'\n"),
            0)
      << ReadFile(Root / "batch.log");
  const std::string field = ReadFile(Root / "field.sty");
  EXPECT_NE(StyleBlock(field, "$!FIELD  [1]", "MESH").find("COLOR = RED"), std::string::npos);
  EXPECT_EQ(StyleBlock(field, "$!FIELD  [2]", "MESH").find("COLOR = RED"), std::string::npos);
  EXPECT_NE(StyleBlock(field, "$!FIELD  [3]", "MESH").find("COLOR = RED"), std::string::npos);
  const std::string xy = ReadFile(Root / "xy.sty");
  for (const char *map : {"$!XYMAP  [1]", "$!XYMAP  [2]"}) {
    SCOPED_TRACE(map);
    const std::string symbols = StyleBlock(xy, map, "SYMBOLS");
    EXPECT_NE(symbols.find("SKIPMODE = BYFRAMEUNITS\n    SKIPPING = 2\n"), std::string::npos)
        << symbols;
  }
}

} // namespace
