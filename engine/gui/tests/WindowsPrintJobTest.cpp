// Printing on the system's printer and metafile export through the print
// job: a frame printed to the File Printer renders (pdftoppm) as the screen
// driver draws it, and a metafile export holds the frames' box.
#include "engine/gui/PrintJob.h"

#include "GuiFixture.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Metafile.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/graphics/WindowsPrint.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/DialogWindows.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/MainMenu.h"
#include "platform/gdi/Png.h"
#include "platform/os/Os.h"
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr double ScreenDpi = 96.0;

// Draws a picture of filled and outlined shapes inside the frame, in paper
// inches while printing and in pixels of a 96-dpi paper on the screen.
class PictureRenderer : public FrameRenderer {
public:
  Boolean_t ComputeAxisDataRanges(Frame_s *) override { return true; }
  void ResetAxisTickSpacing(Frame_s *) override {}
  Boolean_t PerformThreeDSort(Frame_s *) override { return true; }
  void DrawFrameBackground(Frame_s *, Boolean_t) override {}
  void DrawFrameBorder(Frame_s *, int16_t) override {}
  void DrawFrameHeader(Frame_s *, Boolean_t) override {}
  Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t, Boolean_t) override {
    const Rect_s &r = Frame->FrameLayout.Position; // Y1 is the bottom
    Draw(r.X1, r.Y2, r.X2, r.Y1);
    return true;
  }
  static double D(double Inches) { return PrintFlag ? Inches : Inches * ScreenDpi; }
  static ColorIndex_t Basic(int32_t C) { return static_cast<ColorIndex_t>(BasicColorBase + C); }
  static void Draw(double X1, double Y1, double X2, double Y2) {
    GrResetAttributes();
    GrSetLineStyle(D(0.04), LinePattern_Solid, 0, 0, 0);
    GrDrawRectangle(D(X1), D(Y1), D(X2), D(Y2), true, Basic(Black_C), true, Basic(Cyan_C), false);
    GrBeginPolygon();
    GrAddPolygonPoint(D(X1 + 0.5), D(Y2 - 0.5));
    GrAddPolygonPoint(D(X1 + 2.0), D(Y1 + 0.5));
    GrAddPolygonPoint(D(X1 + 3.0), D(Y2 - 0.5));
    GrAddPolygonPoint(D(X1 + 0.5), D(Y2 - 0.5));
    GrEndPolygon(true, Basic(Red_C), true, Basic(Blue_C), false);
    GrDrawEllipse(D(X2 - 1.0), D((Y1 + Y2) / 2), D(0.6), D(0.6), 0, 72, false, Basic(Black_C), true,
                  Basic(Green_C), false);
    GrSetColor(Basic(Purple_C), Purple_C, false);
    GrMoveTo(D(X1 + 0.3), D(Y1 + 0.3));
    GrLineTo(D(X2 - 0.3), D(Y1 + 0.3));
  }
};

// Draws as PictureRenderer and notes whether the Please Wait dialog (111)
// was up while the page went to a print driver.
class WaitWatchingRenderer : public PictureRenderer {
public:
  Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t Full, Boolean_t Quick) override {
    if (win::HWND wait = ControlWindow(MakeControlId(111, 0, 0)); PrintFlag && wait) {
      SawPleaseWait = true;
      // What the dialog shows meanwhile: its face and its message's text.
      if (std::shared_ptr<gdi::Surface> shown = win::GetWindowSurface(wait)) {
        const std::vector<gdi::COLORREF> &pixels = shown->Pixels();
        FacePixels = std::count(pixels.begin(), pixels.end(), gdi::RGB(192, 192, 192));
        TextPixels = std::count(pixels.begin(), pixels.end(), gdi::RGB(0, 0, 0));
        ShownPixels = pixels.size();
      }
    }
    return PictureRenderer::DrawFrameByMode(Frame, Full, Quick);
  }
  Boolean_t SawPleaseWait = false;
  size_t FacePixels = 0, TextPixels = 0, ShownPixels = 0;
};

class WindowsPrintJobTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    GlobalStyle.Paper.OrientPortrait = true;
    ComputeColorTableSizes();
    UpdateColorTableBases();
    SetStandardColors();
    PolylineScratchSize = 100;
    MSWinCreateStockObjects();
    ResetWindowsPrint();
    ResetMetafile();
    char pattern[] = "/tmp/zyn_winprint_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    win::WNDCLASS wc;
    wc.lpszClassName = "MainStandIn";
    wc.lpfnWndProc = win::DefWindowProc;
    win::RegisterClass(&wc);
    MainWindow = win::CreateWindowEx(0, "MainStandIn", "Zynaris", 0, 0, 0, 100, 100, win::HWND(), 0,
                                     win::HINSTANCE(), nullptr);
    Rect_s rect{1.0, 4.0, 5.0, 1.5};
    ASSERT_TRUE(CreateNewFrame(&rect, false));
    InstallFrameRenderer(&Renderer);
  }
  void TearDown() override {
    InstallFrameRenderer(nullptr);
    DeleteAllFrames();
    ResetWindowsPrint();
    ResetMetafile();
    ResetScreenDriver();
    MainWindow = win::HWND();
    // The temporary folder a job set is the test's to free.
    std::free(GlobalStyle.TempDirectory);
    GlobalStyle = GlobalStyle_s();
    fs::remove_all(Root);
    GuiTest::TearDown();
  }
  // The picture as the screen driver draws it on a white 96-dpi paper.
  std::shared_ptr<gdi::Surface> ScreenPicture() {
    auto paper = std::make_shared<gdi::Surface>(816, 1056, gdi::RGB(255, 255, 255));
    gdi::HDC dc = gdi::CreateSurfaceDC(paper);
    ScreenTargets_s t;
    t.Window = dc;
    t.OutputToWindow = true;
    MSWinSetDrawingTargets(t);
    const Rect_s &r = FrameStack[0]->FrameLayout.Position;
    PictureRenderer::Draw(r.X1, r.Y2, r.X2, r.Y1);
    MSWinSetDrawingTargets(ScreenTargets_s());
    gdi::DeleteDC(dc);
    return paper;
  }
  // A binary PPM (P6) file as a surface.
  static std::shared_ptr<gdi::Surface> ReadPpm(const fs::path &Path) {
    std::ifstream in(Path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255)
      return nullptr;
    auto s = std::make_shared<gdi::Surface>(width, height);
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char *>(rgb), 3);
        s->SetPixel(x, y, gdi::RGB(rgb[0], rgb[1], rgb[2]));
      }
    return in ? s : nullptr;
  }
  // Pixels of A whose colour is not within B's colours nearby: each channel
  // must lie in the range (widened by 64) of that channel over B's pixels
  // within two pixels, so that edges blended by the renderer still match
  // (the printer draws at 600 dots a inch, the page is rendered at 96).
  static int Mismatches(const gdi::Surface &A, const gdi::Surface &B) {
    int count = 0;
    for (int y = 0; y < A.Height(); y++)
      for (int x = 0; x < A.Width(); x++) {
        bool inside = true;
        for (int shift : {0, 8, 16}) {
          int low = 255, high = 0;
          for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) {
              const int bx = x + dx, by = y + dy;
              if (bx < 0 || by < 0 || bx >= B.Width() || by >= B.Height())
                continue;
              const int v = static_cast<int>((B.Pixel(bx, by) >> shift) & 0xFF);
              low = std::min(low, v);
              high = std::max(high, v);
            }
          const int v = static_cast<int>((A.Pixel(x, y) >> shift) & 0xFF);
          inside = inside && v >= low - 64 && v <= high + 64;
        }
        count += inside ? 0 : 1;
      }
    return count;
  }

  // Prints the frame to the File Printer and renders the PDF's page at 96 dpi.
  void PrintToFilePrinter(std::shared_ptr<gdi::Surface> *Page) {
    const std::string pdf = (Root / "frame.pdf").string();
    GlobalStyle.Interface.UseZynarisPrintDrivers = false;
    GlobalStyle.PrintSetup.SendPrintToFile = true;
    GlobalStyle.PrintSetup.PrintFName = const_cast<char *>(pdf.c_str());
    MessageRecorder boxes;
    const Boolean_t printed = RunPrintJob();
    GlobalStyle.PrintSetup.PrintFName = nullptr;
    ASSERT_TRUE(printed) << (boxes.Texts().empty() ? "" : boxes.Texts().front());
    ASSERT_TRUE(fs::exists(pdf));
    const std::optional<int> status =
        os::RunProcess({"pdftoppm", "-r", "96", "-singlefile", pdf, (Root / "page").string()});
    ASSERT_TRUE(status && *status == 0) << "pdftoppm (poppler-utils) must be installed";
    *Page = ReadPpm(Root / "page.ppm");
    ASSERT_TRUE(*Page);
  }

  PictureRenderer Renderer;
  fs::path Root;
};

TEST_F(WindowsPrintJobTest, FramePrintedToTheFilePrinterRendersAsTheScreenDrawsIt) {
  std::shared_ptr<gdi::Surface> page;
  ASSERT_NO_FATAL_FAILURE(PrintToFilePrinter(&page));
  EXPECT_EQ(PrintScaleX, 1.0); // the job's transform is put back
  std::shared_ptr<gdi::Surface> screen = ScreenPicture();
  std::string error;
  // For people to look at, in the build folder.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  const fs::path out = build ? fs::path(build) : Root;
  gdi::SavePng(*screen, (out / "windows-print-screen.png").string(), &error);
  gdi::SavePng(*page, (out / "windows-print-page.png").string(), &error);
  ASSERT_EQ(page->Width(), screen->Width());
  ASSERT_EQ(page->Height(), screen->Height());
  int ink = 0;
  for (int y = 0; y < screen->Height(); y++)
    for (int x = 0; x < screen->Width(); x++)
      ink += (screen->Pixel(x, y) & 0xFFFFFF) != gdi::RGB(255, 255, 255);
  EXPECT_GT(ink, 80000);
  EXPECT_LT(Mismatches(*screen, *page), 40);
  EXPECT_LT(Mismatches(*page, *screen), 40);
}

TEST_F(WindowsPrintJobTest, ColourToMonoMappingPrintsTheFrameInTheLineMapsGreys) {
  PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  p.WinPrintersMapColorToMono = true;
  for (double &level : p.MonoLineAndTextMap)
    level = 0.0;
  p.MonoLineAndTextMap[Cyan_C] = 0.5;
  p.MonoLineAndTextMap[Green_C] = 0.75;
  p.MonoFloodMap[Cyan_C] = 1.0; // the printer's colours come from the line map only
  std::shared_ptr<gdi::Surface> page;
  ASSERT_NO_FATAL_FAILURE(PrintToFilePrinter(&page));
  int coloured = 0;
  for (int y = 0; y < page->Height(); y++)
    for (int x = 0; x < page->Width(); x++) {
      const gdi::COLORREF c = page->Pixel(x, y);
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      coloured += std::max({r, g, b}) - std::min({r, g, b}) > 2;
    }
  EXPECT_EQ(coloured, 0);
  // Inside the cyan rectangle clear of the other shapes, inside the green
  // circle, on the purple line, and the paper around the frame (the PDF's
  // colours come back within one step).
  const struct {
    int X, Y, Grey;
  } spots[] = {{115, 365, 128}, {384, 264, 191}, {200, 173, 0}, {20, 20, 255}};
  for (const auto &spot : spots)
    EXPECT_NEAR(static_cast<int>(page->Pixel(spot.X, spot.Y) & 0xFF), spot.Grey, 1)
        << spot.X << "," << spot.Y;
}

TEST_F(WindowsPrintJobTest, PrintingWithoutAnOwnerWindowFails) {
  MainWindow = win::HWND();
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  GlobalStyle.PrintSetup.SendPrintToFile = false;
  MessageRecorder boxes;
  EXPECT_FALSE(RunPrintJob());
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Cannot initialize Windows printing system."}));
}

TEST_F(WindowsPrintJobTest, MetafileExportWritesThePlaceableFileOfTheFrames) {
  const std::string name = (Root / "frames.wmf").string();
  GlobalStyle.ExportSetup.ExportFName = const_cast<char *>(name.c_str());
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_WindowsMetafile;
  GlobalStyle.ExportSetup.WindowsMetafileFormat = 1; // EMF: the same file
  const Boolean_t exported = ExportPicture(false);
  GlobalStyle.ExportSetup.ExportFName = nullptr;
  ASSERT_TRUE(exported);
  std::ifstream in(name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  const std::vector<uint8_t> header = PlaceableMetafileHeader({1.0, 1.5, 5.0, 4.0});
  ASSERT_GT(bytes.size(), header.size() + 18);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  // Only the exported file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(Root), fs::directory_iterator()), 1);
}

TEST_F(WindowsPrintJobTest, ClipboardCopyHoldsTheFramesMetafilePicture) {
  // The copy itself, and the Edit menu's "Copy &Layout to Clipboard".
  const std::function<Boolean_t()> copies[] = {CopyPictureToClipboard,
                                               [] { return RunMainMenuCommand(3190); }};
  for (const auto &copy : copies) {
    win::ResetClipboard();
    MessageRecorder boxes;
    ASSERT_TRUE(copy());
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_TRUE(win::OpenClipboard(win::HWND()));
    std::optional<std::string> data = win::GetClipboardData(win::CF_METAFILEPICT);
    win::CloseClipboard();
    win::ResetClipboard();
    ASSERT_TRUE(data);
    MetafilePicture_s picture;
    ASSERT_TRUE(ParseMetafilePicture(*data, &picture));
    EXPECT_EQ(picture.Width, 10160);
    EXPECT_EQ(picture.Height, 6350);
    EXPECT_GT(picture.Metafile.size(), 100u);
  }
}

TEST_F(WindowsPrintJobTest, PleaseWaitIsUpWhileThePrintCommandsAreGenerated) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  win::RegisterResources("libzyn", std::move(table));
  WaitWatchingRenderer watcher;
  InstallFrameRenderer(&watcher);
  const std::string name = (Root / "out.ps").string();
  PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  p.PrintFName = const_cast<char *>(name.c_str());
  p.SendPrintToFile = true;
  p.Driver = PrintDriver_PS;
  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  EXPECT_TRUE(RunPrintJob());
  p.PrintFName = nullptr;
  InstallFrameRenderer(&Renderer);
  EXPECT_TRUE(watcher.SawPleaseWait);
  // It was painted before the work started: not a blank rectangle.
  EXPECT_GT(watcher.FacePixels, watcher.ShownPixels / 2);
  EXPECT_GT(watcher.TextPixels, 100u);
  EXPECT_LT(watcher.TextPixels, watcher.ShownPixels / 4);
  EXPECT_FALSE(ControlWindow(MakeControlId(111, 0, 0)));
  EXPECT_TRUE(fs::exists(name));
}

} // namespace
