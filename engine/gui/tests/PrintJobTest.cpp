// The print and export job: what it writes, what it leaves as it was, and
// how a spool command gets the print file.
#include "engine/gui/PrintJob.h"

#include "GuiFixture.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/ScreenDriver.h"
#include "platform/gdi/Gdi.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a factory style, its own temporary folder and an export name inside it. Tests
// that need pixels also install a back buffer as the work area.
class PrintJobTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    ComputeColorTableSizes();
    UpdateColorTableBases();
    SetStandardColors();
    char pattern[] = "/tmp/zyn_printjob_XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    Name = (Root / "out.ps").string();
    // The style holds a bare pointer into Name. Name must not be changed while the style is in
    // use, and TearDown drops the pointer before the member is destroyed.
    GlobalStyle.ExportSetup.ExportFName = Name.data();
    GlobalStyle.ExportSetup.BitDumpRegion = 2; // WORKAREA
  }
  // A work-area back buffer of 40 x 30 white pixels with a black square.
  void BackBuffer() {
    auto surface = std::make_shared<gdi::Surface>(40, 30, gdi::RGB(255, 255, 255));
    // The square covers 5 to 9 in both directions, so (5,5) is its first black pixel and (0,0) is
    // white; the raster tests read these two.
    for (int y = 5; y < 10; y++)
      for (int x = 5; x < 10; x++)
        surface->SetPixel(x, y, gdi::RGB(0, 0, 0));
    UseBackBuffer(surface);
  }
  // A black and white checkerboard of 300 x 200 pixels: no image format
  // packs it into a few kilobytes.
  void CheckeredBackBuffer() {
    auto surface = std::make_shared<gdi::Surface>(300, 200, gdi::RGB(255, 255, 255));
    for (int y = 0; y < 200; y++)
      for (int x = (y % 2); x < 300; x += 2)
        surface->SetPixel(x, y, gdi::RGB(0, 0, 0));
    UseBackBuffer(surface);
  }
  void UseBackBuffer(std::shared_ptr<gdi::Surface> Surface) {
    ScreenTargets_s t;
    // Dc remembers one device context for TearDown to delete, so install only one back buffer in a
    // test.
    t.BackBuffer = Dc = gdi::CreateSurfaceDC(Surface);
    MSWinSetDrawingTargets(t);
  }
  void TearDown() override {
    // The driver lets go of the device context before it is deleted.
    MSWinSetDrawingTargets(ScreenTargets_s());
    if (Dc)
      gdi::DeleteDC(Dc);
    // The names point into the test; the temporary folder was the job's.
    std::free(GlobalStyle.TempDirectory);
    // The reset clears the pointers into the test's own buffers. It has to follow the free above,
    // because it also overwrites the only pointer to the temporary folder's name.
    GlobalStyle = GlobalStyle_s();
    BatchModeFlag = false;
    fs::remove_all(Root);
    GuiTest::TearDown();
  }
  static std::string Read(const fs::path &Path) {
    // A file that cannot be opened reads as an empty string, so comparing with "old" also proves
    // that the file is still there.
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path Root;
  std::string Name;
  gdi::HDC Dc;
};

TEST_F(PrintJobTest, ExportToPostScriptLeavesThePrintSetUpAsItWas) {
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_PS;
  PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  char printName[] = "printer.out";
  // The values are chosen to differ from what a PostScript export to Name needs, so a setting that
  // the job changes and does not put back shows up below.
  p.PrintFName = printName;
  p.SendPrintToFile = false;
  p.Driver = PrintDriver_HPGL;
  p.Palette = 2 /* COLOR */;
  p.Precision = 4;
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  const Boolean_t portrait = GlobalStyle.Paper.OrientPortrait;

  ASSERT_TRUE(ExportPicture(false));
  // rfind with position 0 can match only at the start, which makes this a test for a prefix.
  EXPECT_EQ(Read(Name).rfind("%!PS-Adobe-2.0\n", 0), 0u);
  EXPECT_EQ(p.PrintFName, printName);
  EXPECT_FALSE(p.SendPrintToFile);
  EXPECT_EQ(p.Driver, PrintDriver_HPGL);
  EXPECT_EQ(p.Palette, 2 /* COLOR */);
  EXPECT_EQ(p.Precision, 4);
  EXPECT_FALSE(GlobalStyle.Interface.UseZynarisPrintDrivers);
  EXPECT_EQ(GlobalStyle.Paper.OrientPortrait, portrait);
}

TEST_F(PrintJobTest, PlotterExportsWriteTheirDriversStartAndEnd) {
  struct Case {
    int32_t Format;
    std::string Start, End;
  };
  const Case cases[] = {
      {ExportFormat_HPGL, "IN;PS10RO0IPIW;LT;PUSP1;VS28", "SP0;PG;"},
      {ExportFormat_HPGL2, "IN;SC0,1,0,1,2;TR0RO90IPIW;LT2,1,1;LT\nPUSP1", "SP0;PG;"},
      {ExportFormat_LaserGraphics, "!ELL !RESET C: 0 0 0\n", "!PRI !DLL\n"},
  };
  for (const Case &c : cases) {
    GlobalStyle.ExportSetup.ExportFormat = c.Format;
    ASSERT_TRUE(ExportPicture(false)) << c.Format;
    const std::string out = Read(Name);
    EXPECT_EQ(out.rfind(c.Start, 0), 0u) << c.Format << ": " << out.substr(0, 80);
    // Compares the tail only: "SP0;PG;" is 7 characters, so the last 7 of the output are taken.
    // Output shorter than the expected end would make substr throw.
    EXPECT_EQ(out.substr(out.size() - c.End.size()), c.End) << c.Format;
    EXPECT_EQ(GlobalStyle.PrintSetup.Driver, PrintDriver_PS);
  }
}

TEST_F(PrintJobTest, BatchEpsWithoutPreviewIsWrittenUnrotated) {
  BatchModeFlag = true;
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_EPS;
  GlobalStyle.ExportSetup.EPSPreviewImage.ImageType = 0; // NONE
  GlobalStyle.Paper.OrientPortrait = false;
  // Copied by value, because a kept pointer could end up comparing the entry with itself after the
  // export.
  const PaperSizeInfo_s size = *PaperSizeInfoOf(GlobalStyle.Paper, GlobalStyle.Paper.PaperSize);
  ASSERT_TRUE(ExportPicture(false));
  const std::string eps = Read(Name);
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n", 0), 0u);
  EXPECT_EQ(eps.find("90 rotate"), std::string::npos);
  EXPECT_FALSE(GlobalStyle.Paper.OrientPortrait);
  const PaperSizeInfo_s after = *PaperSizeInfoOf(GlobalStyle.Paper, GlobalStyle.Paper.PaperSize);
  EXPECT_EQ(after.Width, size.Width);
  EXPECT_EQ(after.Height, size.Height);
}

TEST_F(PrintJobTest, EpsPreviewWithoutFramesOnTheWorkAreaFailsAndKeepsTheOldFile) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // export begins.
  std::ofstream(Name) << "old";
  BackBuffer();
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_EPS;
  GlobalStyle.ExportSetup.EPSPreviewImage.ImageType = 2; // EPSIV2
  EXPECT_FALSE(ExportPicture(false));
  EXPECT_EQ(Read(Name), "old");
}

TEST_F(PrintJobTest, FailedJobKeepsTheOldFile) {
  std::ofstream(Name) << "old";
  MessageRecorder boxes;
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_PS;
  char setup[] = "^300";
  GlobalStyle.PrintSetup.JobControl[6] = setup;
  EXPECT_FALSE(ExportPicture(false));
  // The set-up string is a local array, so the style must not keep pointing to it after the test.
  GlobalStyle.PrintSetup.JobControl[6] = nullptr;
  EXPECT_EQ(Read(Name), "old");
  // One entry means that only the old file is left: the failed job removed whatever it had written
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Root), fs::directory_iterator()), 1);
}

TEST_F(PrintJobTest, RefusedExportsWriteNoFile) {
  struct Case {
    int32_t Format;
    Boolean_t Append, Batch;
    std::vector<std::string> Messages;
  };
  const Case cases[] = {
      {ExportFormat_SGI, false, false, {"This export format is not available"}},
      {ExportFormat_TIFF,
       true,
       false,
       {"Only allowed to append when export format is Raster Metafile"}},
      {ExportFormat_TIFF, false, true, {"Cannot perform bit dump when in Batch Operation"}},
      {ExportFormat_EPS,
       false,
       true,
       {"Cannot write EPS output with an embedded preview image when in batch mode"}},
  };
  // With a work area in place, a refusal cannot come from an export region that lies outside it.
  BackBuffer();
  for (const Case &c : cases) {
    // A new recorder for each case keeps the messages of one refusal out of the next comparison.
    MessageRecorder boxes;
    BatchModeFlag = c.Batch;
    GlobalStyle.ExportSetup.ExportFormat = c.Format;
    EXPECT_FALSE(ExportPicture(c.Append)) << c.Format;
    EXPECT_EQ(boxes.Texts(), c.Messages) << c.Format;
    EXPECT_FALSE(fs::exists(Name)) << c.Format;
  }
}

TEST_F(PrintJobTest, RasterExportWithAZeroScaleFactorIsRefused) {
  BackBuffer();
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_TIFF;
  GlobalStyle.ExportSetup.ExportScaleFactor = 0.0;
  MessageRecorder boxes;
  EXPECT_FALSE(ExportPicture(false));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Export scale factor must be greater than zero"});
  EXPECT_FALSE(fs::exists(Name));
}

TEST_F(PrintJobTest, RasterExportReadsTheWorkAreaBackBuffer) {
  BackBuffer();
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_SunView;
  GlobalStyle.ExportSetup.SunRasterFormat = 1; // STANDARD
  ASSERT_TRUE(ExportPicture(false));
  const std::string sun = Read(Name);
  // A Sun raster file has a 32-byte header, then a colour map of 3 x 256 = 768 bytes, together
  // 800. The pixels take a byte each, and rows of 40 need no padding to an even length, so the
  // file is 2000 bytes.
  ASSERT_EQ(sun.size(), 800u + 40 * 30);
  const auto pixel = [&](int X, int Y) {
    return static_cast<unsigned char>(sun[800 + 40 * Y + X]);
  };
  const int black = BasicColorBase, white = BasicColorBase + 7;
  // Colour indices from 128 up are written one higher: 127 stays 127, while 128 becomes 129.
  EXPECT_EQ(pixel(5, 5), black < 128 ? black : black + 1);
  EXPECT_EQ(pixel(0, 0), white < 128 ? white : white + 1);

  // Without a work area there is no region to export.
  MSWinSetDrawingTargets(ScreenTargets_s());
  MessageRecorder boxes;
  EXPECT_FALSE(ExportPicture(false));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "Region selected to process is not completely contained inside of the workarea"});
}

TEST_F(PrintJobTest, XWindowDumpAndPostScriptImageHoldTheWorkArea) {
  BackBuffer();
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_XWindows;
  ASSERT_TRUE(ExportPicture(false));
  const std::string dump = Read(Name);
  // 100 header bytes, the window name, 256 colours of 12 bytes, a byte a
  // pixel.
  ASSERT_EQ(dump.size(), 100u + 8 + 256 * 12 + 40 * 30);
  const auto word = [&](size_t At) {
    uint32_t w = 0;
    for (size_t i = 0; i < 4; i++)
      w = (w << 8) | static_cast<unsigned char>(dump[At + i]);
    return w;
  };
  // The header size counts the window name: 100 + 8. The words at 16 and 20 are the width and
  // height in pixels.
  EXPECT_EQ(word(0), 108u);
  EXPECT_EQ(word(16), 40u);
  EXPECT_EQ(word(20), 30u);
  const size_t pixels = 100 + 8 + 256 * 12;
  // Row 5, column 5 lies at 40 * 5 + 5 = 205 bytes into the pixels. Here the indices are stored as
  // they are, without the shift that the Sun raster has from 128 up.
  EXPECT_EQ(static_cast<unsigned char>(dump[pixels + 40 * 5 + 5]), BasicColorBase);
  EXPECT_EQ(static_cast<unsigned char>(dump[pixels]), BasicColorBase + 7);

  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_PSImage;
  ASSERT_TRUE(ExportPicture(false));
  const std::string image = Read(Name);
  EXPECT_EQ(image.rfind("%!PS-Adobe-2.0\n%%BoundingBox: 18 18 ", 0), 0u) << image.substr(0, 60);
  EXPECT_NE(image.find("/ipixels 40 def\n/jpixels 30 def\n"), std::string::npos);
  EXPECT_NE(image.find("showpage\n%%Trailer"), std::string::npos);
}

// A file-size limit stops an image half-way: the export says so once and
// the old file stays.
TEST_F(PrintJobTest, RasterExportThatCannotBeWrittenKeepsTheOldFileAndSaysSo) {
  CheckeredBackBuffer();
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limit = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again.
  limit.rlim_cur = 2048;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the export can report.
  void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  for (int32_t format : {ExportFormat_SunView, ExportFormat_XWindows, ExportFormat_TIFF,
                         ExportFormat_RasterMetafile, ExportFormat_PSImage}) {
    std::ofstream(Name) << "old";
    GlobalStyle.ExportSetup.ExportFormat = format;
    MessageRecorder boxes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const Boolean_t exported = ExportPicture(false);
    // Lifted straight after the export and before any check, so that the limit covers the job
    // alone and not the test's own output or the next "old" file.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(exported) << format;
    // The first message is the overwrite question, asked because the old file exists; the write
    // error must follow once and not again for each failed write.
    const std::vector<std::string> messages = {
        "The file you selected to write to exists.  Are you sure you want to overwrite it?",
        "I/O Error while writing to file"};
    EXPECT_EQ(boxes.Texts(), messages) << format;
    // A plain comparison keeps a failure from printing a whole binary image.
    EXPECT_TRUE(Read(Name) == "old") << format;
    EXPECT_EQ(std::distance(fs::directory_iterator(Root), fs::directory_iterator()), 1) << format;
  }
  std::signal(SIGXFSZ, savedHandler);
}

TEST_F(PrintJobTest, MetafileToADeviceIsRefused) {
  PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  char device[] = "lpt1:";
  p.PrintFName = device;
  p.SendPrintToFile = true;
  p.Driver = PrintDriver_WindowsMetafile;
  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  MessageRecorder boxes;
  EXPECT_FALSE(RunPrintJob());
  // The name is a local array, so the pointer is cleared before the test ends.
  p.PrintFName = nullptr;
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Cannot write Metafile output to the NULL device or to a port"});
}

TEST_F(PrintJobTest, SpoolCommandGetsTheFileAsOneArgumentWhereverItsSignStands) {
  // The command is split at blanks before the sign is replaced. The blank and the semicolon in the
  // file name therefore stay inside one word, and the two blanks before x give no empty word.
  EXPECT_EQ(SpoolCommandWords("lpr -o @ --title=@  x", "/tmp/a b;rm"),
            (std::vector<std::string>{"lpr", "-o", "/tmp/a b;rm", "--title=/tmp/a b;rm", "x"}));
}

TEST_F(PrintJobTest, SpooledJobIsHandedToTheCommandAndItsFileRemoved) {
  const fs::path temp = Root / "tmp";
  fs::create_directory(temp);
  // Sends the job's temporary file into an empty folder of the test's own, so that the check at
  // the end can tell whether it was removed.
  setenv("TMPDIR", temp.c_str(), 1);
  const std::string copy = (Root / "spooled.ps").string();
  std::string command = "cp @ " + copy;
  PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  p.SendPrintToFile = false;
  p.Driver = PrintDriver_PS;
  p.Spooler[3] = command.data();
  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  EXPECT_TRUE(RunPrintJob());
  p.Spooler[3] = nullptr;
  // Read as soon as RunPrintJob returns, so the job has to wait for the command. The copy is the
  // only trace of the output, as the spooled file itself is gone by then.
  EXPECT_EQ(Read(copy).rfind("%!PS-Adobe-2.0\n", 0), 0u);
  EXPECT_TRUE(fs::is_empty(temp));
}

TEST(PrintDevices, DeviceNamesIgnoreCase) {
  EXPECT_TRUE(IsDeviceName("lpt1:"));
  EXPECT_TRUE(IsDeviceName("Prn"));
  // Looking like a port is not enough: this one counts as an ordinary file name.
  EXPECT_FALSE(IsDeviceName("lpt3"));
  EXPECT_FALSE(IsDeviceName("out.ps"));
}

} // namespace
