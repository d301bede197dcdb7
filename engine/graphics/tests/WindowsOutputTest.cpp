// Printing on the system's printers and metafiles: the printer's papers and
// the matching of the engine's paper, the placeable metafile header, the
// metafile's records and the clipboard's metafile picture.
#include "engine/graphics/Metafile.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/WindowsPrint.h"

#include "GraphicsFixture.h"
#include "engine/base/testing/MessageRecorder.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Win.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// ---- Papers --------------------------------------------------------------------------

TEST(PrinterPaper, LetterMatchesWithinOneInWidthAndLessThanTwoInHeight) {
  struct Case {
    int32_t Width, Height;
    bool Exact;
  };
  const Case cases[] = {{2159, 2794, true},
                        {2160, 2795, true},
                        {2159, 2796, false},
                        {2161, 2794, false},
                        {2158, 2793, true}};
  // The candidate sits between a far smaller and a far larger paper, so index 1 is expected in
  // each case and just the exact flag varies. 2160 x 2795 is one off both ways and still exact; a
  // height of 2796 or a width of 2161 is two off and only the nearest.
  for (const Case &c : cases) {
    const std::vector<PrinterPaper_s> papers = {
        {1000, 1000, "small", 70}, {c.Width, c.Height, "near", 71}, {5000, 5000, "large", 72}};
    Boolean_t exact = true;
    EXPECT_EQ(MatchPrinterPaper(papers, 2159, 2794, &exact), 1) << c.Width << "x" << c.Height;
    EXPECT_EQ(exact, c.Exact) << c.Width << "x" << c.Height;
  }
}

TEST(PrinterPaper, BuiltInTableHasTheFortyOneStandardPapersWithC3AndC4BeforeC5) {
  const std::vector<PrinterPaper_s> table = BuiltInPaperTable();
  ASSERT_EQ(table.size(), 41u);
  std::vector<int32_t> numbers;
  for (const PrinterPaper_s &p : table) {
    numbers.push_back(p.Number);
    EXPECT_EQ(p.Name, "");
  }
  // The table is not in numeric order here: number 28 sits at index 29, after 29 and 30. Code that
  // looks for a paper must therefore compare numbers and not compute an index from them.
  EXPECT_EQ(std::vector<int32_t>(numbers.begin() + 26, numbers.begin() + 31),
            (std::vector<int32_t>{27, 29, 30, 28, 31}));
  // Sizes are in tenths of a millimetre: 8.5 by 11 inches is 215.9 by 279.4 mm, hence 2159 and
  // 2794.
  EXPECT_EQ(table[0].Width, 2159);
  EXPECT_EQ(table[0].Height, 2794);
  EXPECT_EQ(table[8].Width, 2100);   // A4
  EXPECT_EQ(table[23].Height, 5588); // C sheet
}

// A driver with the papers the test gives.
struct FakePrinter {
  // Count is the answer to every query while Papers is what gets written out, so a test sets both
  // to the same length. A Count of 0 plays a printer that reports no papers.
  static inline int Count = 0;
  // Chooses 32-bit or 16-bit elements for the paper numbers. The return value is the same either
  // way, so nothing in it tells the caller which width was written.
  static inline bool WideNumbers = false;
  static inline std::vector<PrinterPaper_s> Papers;
  // With a null Output only the count is returned, which lets the caller size its buffer before
  // asking again. A query that is neither for sizes nor for names is answered with the paper
  // numbers.
  static int Capabilities(const char *, const char *, print::WORD What, void *Output,
                          const print::DEVMODE *) {
    if (Output)
      for (size_t i = 0; i < Papers.size(); i++) {
        const PrinterPaper_s &p = Papers[i];
        if (What == print::DC_PAPERSIZE)
          static_cast<gdi::POINT *>(Output)[i] = {p.Width, p.Height};
        else if (What == print::DC_PAPERNAMES)
          std::strncpy(static_cast<char *>(Output) + i * print::PaperNameLength, p.Name.c_str(),
                       print::PaperNameLength - 1);
        else if (WideNumbers)
          static_cast<uint32_t *>(Output)[i] = static_cast<uint32_t>(p.Number);
        else
          static_cast<print::WORD *>(Output)[i] = static_cast<print::WORD>(p.Number);
      }
    return Count;
  }
};

class WindowsPrintTest : public GraphicsTest {
protected:
  // The factory style is filled in first and then copied into GlobalStyle, so each test changes
  // just the settings it is about. The owner window is created after the window system was reset,
  // so it belongs to the fresh state.
  void SetUp() override {
    GraphicsTest::SetUp();
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    ResetWindowsPrint();
    win::ResetWindowSystem();
    // The fake's members are static and keep their values from one test to the next, so they are
    // emptied here.
    FakePrinter::Count = 0;
    FakePrinter::WideNumbers = false;
    FakePrinter::Papers.clear();
    win::WNDCLASS wc;
    wc.lpszClassName = "PrintOwner";
    wc.lpfnWndProc = win::DefWindowProc;
    win::RegisterClass(&wc);
    Owner = win::CreateWindowEx(0, "PrintOwner", "", 0, 0, 0, 10, 10, win::HWND(), 0,
                                win::HINSTANCE(), nullptr);
  }
  // The capabilities hook, the kept printer mode and GlobalStyle are shared by the whole process
  // and would otherwise carry over into the next test.
  void TearDown() override {
    SetDeviceCapabilitiesProc(nullptr);
    ResetWindowsPrint();
    win::ResetWindowSystem();
    GlobalStyle = GlobalStyle_s();
    GraphicsTest::TearDown();
  }
  win::HWND Owner;
};

TEST_F(WindowsPrintTest, PrinterWithoutPapersGetsTheBuiltInTable) {
  SetDeviceCapabilitiesProc(FakePrinter::Capabilities);
  std::vector<PrinterPaper_s> papers;
  ASSERT_TRUE(GetPrinterPaperSizes(print::DEVMODE(), &papers));
  ASSERT_EQ(papers.size(), 41u);
  EXPECT_EQ(papers[0].Name, "");
}

// The numbers are chosen to expose a wrong element width: the 32-bit array 9, 66, 1 read as 16-bit
// words begins 9, 0, 66. The first paper would look right in both readings, so the second and
// third are compared.
TEST_F(WindowsPrintTest, ThirtyTwoBitPaperNumbersAreReadAsSuch) {
  SetDeviceCapabilitiesProc(FakePrinter::Capabilities);
  FakePrinter::Papers = {{2100, 2970, "A4", 9}, {4200, 5940, "A2", 66}, {2159, 2794, "Letter", 1}};
  FakePrinter::Count = 3;
  for (bool wide : {false, true}) {
    FakePrinter::WideNumbers = wide;
    std::vector<PrinterPaper_s> papers;
    ASSERT_TRUE(GetPrinterPaperSizes(print::DEVMODE(), &papers));
    ASSERT_EQ(papers.size(), 3u);
    EXPECT_EQ(papers[1].Number, 66) << wide;
    EXPECT_EQ(papers[2].Number, 1) << wide;
    EXPECT_EQ(papers[2].Name, "Letter");
  }
}

// A matched paper raises no message, and OrientPortrait = false arrives as landscape. The last
// call differs only in its null owner window and has to give no printer.
TEST_F(WindowsPrintTest, EnginePaperIsWrittenIntoTheDefaultPrintersDeviceMode) {
  GlobalStyle.Paper.PaperSize = Paper_A4;
  GlobalStyle.Paper.OrientPortrait = false;
  MessageRecorder boxes;
  ASSERT_NE(InitWindowsPrinter(false, Owner, true), nullptr);
  const print::DEVMODE *mode = KeptPrinterDevMode();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->dmPaperSize, print::DMPAPER_A4);
  EXPECT_EQ(mode->dmOrientation, print::DMORIENT_LANDSCAPE);
  EXPECT_STREQ(mode->dmFormName, "A4");
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(InitWindowsPrinter(false, win::HWND(), true), nullptr);
}

TEST_F(WindowsPrintTest, UnmatchedPaperWarnsAndTakesTheNearest) {
  SetDeviceCapabilitiesProc(FakePrinter::Capabilities);
  // The second paper has neither a name nor a number, so the device mode has to carry its size in
  // dmPaperWidth and dmPaperLength with the field flag set. The mismatch is a warning only: the
  // printer is still returned.
  FakePrinter::Papers = {{2100, 2970, "A4", 9}, {2159, 2796, "", 0}};
  FakePrinter::Count = 2;
  MessageRecorder boxes;
  ASSERT_NE(InitWindowsPrinter(false, Owner, true), nullptr);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"The current printer does not support your paper settings.  "
                                      "Please change the paper size to one that your printer does "
                                      "support."}));
  const print::DEVMODE *mode = KeptPrinterDevMode();
  EXPECT_EQ(mode->dmPaperSize, 0);
  EXPECT_EQ(mode->dmPaperWidth, 2159);
  EXPECT_EQ(mode->dmPaperLength, 2796);
  EXPECT_TRUE(mode->dmFields & print::DM_PAPERLENGTH);
}

TEST_F(WindowsPrintTest, ColourToMonoMappingGivesThePrinterTheLineMapsGrey) {
  PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  p.MonoLineAndTextMap[Red_C] = 0.25;
  p.MonoFloodMap[Red_C] = 0.9; // never used for the printer's colours
  p.MonoLineAndTextMap[Cyan_C] = 0.5;
  const int32_t red = BasicColorBase + Red_C, cyan = BasicColorBase + Cyan_C;
  // Red is stored as 200 and not 255, so an expected 200 shows that the colour came from the
  // look-up table. The greys come from the line map: 0.25 * 255 = 63.75 gives 64 and 0.5 * 255 =
  // 127.5 gives 128. Modes 0 and 2 keep the colour although the mapping is on.
  SetLookUpTables(red, 200, 0, 0);
  struct Case {
    int32_t Mode;
    bool Map;
    int32_t Index;
    gdi::COLORREF Expected;
  };
  const Case cases[] = {
      {1, true, red, gdi::RGB(64, 64, 64)},   {1, true, cyan, gdi::RGB(128, 128, 128)},
      {1, false, red, gdi::RGB(200, 0, 0)},   {0, true, red, gdi::RGB(200, 0, 0)},
      {2, true, cyan, gdi::RGB(0, 255, 255)},
  };
  for (const Case &c : cases) {
    p.WinPrintersMapColorToMono = c.Map;
    MSWinSetOutputMode(c.Mode);
    EXPECT_EQ(MSWinPrinterColorOfIndex(c.Index), c.Expected)
        << "mode " << c.Mode << " map " << c.Map << " index " << c.Index;
  }
  // A colour-map shade becomes the grey of its table colour.
  p.WinPrintersMapColorToMono = true;
  MSWinSetOutputMode(1);
  SetLookUpTables(5, 200, 100, 0);
  EXPECT_EQ(MSWinPrinterColorOfIndex(5), gdi::RGB(119, 119, 119)); // 0.3 * 200 + 0.59 * 100
  MSWinSetOutputMode(0);
}

// ---- Metafiles ----------------------------------------------------------------------------

uint16_t WordAt(const std::vector<uint8_t> &Bytes, size_t At) {
  // Words are stored low byte first, so the bytes D7 CD read as 0xCDD7. At + 1 must still be an
  // index into Bytes.
  return static_cast<uint16_t>(Bytes[At] | Bytes[At + 1] << 8);
}

TEST(PlaceableMetafile, HeaderHoldsTheFramesBoxUnitsAndChecksum) {
  // The box is in inches and the header in 2540 units to the inch, widened by one unit on each
  // side: 1 * 2540 - 1 = 2539 for the minimums, 3 * 2540 + 1 = 7621 and 2 * 2540 + 1 = 5081 for
  // the maximums.
  const std::vector<uint8_t> h = PlaceableMetafileHeader({1, 1, 3, 2});
  ASSERT_EQ(h.size(), 22u);
  EXPECT_EQ(WordAt(h, 0) | WordAt(h, 2) << 16, 0x9AC6CDD7u);
  EXPECT_EQ(WordAt(h, 4), 0);
  EXPECT_EQ(WordAt(h, 6), 2539);
  EXPECT_EQ(WordAt(h, 8), 2539);
  EXPECT_EQ(WordAt(h, 10), 7621);
  EXPECT_EQ(WordAt(h, 12), 5081);
  EXPECT_EQ(WordAt(h, 14), 2540);
  EXPECT_EQ(WordAt(h, 16) | WordAt(h, 18), 0);
  // The checksum is the exclusive or of the ten words before it, so it is worked out again from
  // bytes 0 to 19 and compared with the word at 20.
  uint16_t checksum = 0;
  for (size_t i = 0; i < 20; i += 2)
    checksum ^= WordAt(h, i);
  EXPECT_EQ(WordAt(h, 20), checksum);
}

class MetafileTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ResetMetafile();
    win::ResetClipboard();
  }
  void TearDown() override {
    ResetMetafile();
    win::ResetClipboard();
    GraphicsTest::TearDown();
  }
  // Records a filled rectangle of the frames' box through the layer.
  void Record(const MetafileBox_s &Box, const char *File = nullptr) {
    // The driver and PrintFlag are set after the output has begun and cleared before it ends, so
    // they cover just the one rectangle. A failing ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_TRUE(BeginMetafileOutput(File, Box, true, White_C));
    SetPrintDriver(MetafileDriver());
    PrintFlag = true;
    GrDrawRectangle(Box.MinX, Box.MinY, Box.MaxX, Box.MaxY, true,
                    static_cast<ColorIndex_t>(BasicColorBase + Black_C), true,
                    static_cast<ColorIndex_t>(BasicColorBase + Red_C), false);
    PrintFlag = false;
    SetPrintDriver(nullptr);
    ASSERT_TRUE(EndMetafileOutput());
  }
  // The functions of the metafile's records, in order.
  static std::vector<uint16_t> Functions(const std::vector<uint8_t> &Wmf) {
    std::vector<uint16_t> functions;
    // The first record follows the 18-byte header. Each record starts with its size in words, as
    // two words, and then its function, so the next one lies 2 * size bytes further on.
    for (size_t at = 18; at + 6 <= Wmf.size();) {
      const uint32_t size = WordAt(Wmf, at) | WordAt(Wmf, at + 2) << 16;
      functions.push_back(WordAt(Wmf, at + 4));
      // A record is at least three words long, its size and function. A smaller size means damaged
      // data, and a size of 0 would keep the loop on the same spot for ever.
      if (size < 3)
        break;
      at += 2 * size;
    }
    return functions;
  }
};

TEST_F(MetafileTest, RecordsAreWholeAndTheHeaderCountsThem) {
  Record({1, 1, 3, 2});
  const std::vector<uint8_t> &wmf = StoredMetafile();
  // The smallest whole metafile is the 18-byte header and the 6-byte end record.
  ASSERT_GE(wmf.size(), 24u);
  EXPECT_EQ(WordAt(wmf, 0), 1);
  EXPECT_EQ(WordAt(wmf, 2), 9);
  EXPECT_EQ(WordAt(wmf, 4), 0x0300);
  EXPECT_EQ(WordAt(wmf, 6) | WordAt(wmf, 8) << 16, wmf.size() / 2);
  const std::vector<uint16_t> f = Functions(wmf);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f.front(), 0x020B);                              // window origin
  EXPECT_EQ(f.back(), 0x0000);                               // end record
  EXPECT_NE(std::find(f.begin(), f.end(), 0x041B), f.end()); // the rectangle
  // The rectangle's corners in metafile units: bottom, right, top, left.
  const std::vector<uint8_t> rect = {0x1B, 0x04, 0xD8, 0x13, 0xC4, 0x1D, 0xEC, 0x09, 0xEC, 0x09};
  // 0x13D8 is 5080, 0x1DC4 is 7620 and 0x09EC is 2540, that is 2, 3 and 1 inches at 2540 units.
  // The records use the plain box, without the one-unit margin of the placeable header.
  EXPECT_NE(std::search(wmf.begin(), wmf.end(), rect.begin(), rect.end()), wmf.end());
}

TEST_F(MetafileTest, PlaceableFileIsTheHeaderAndTheRawMetafile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string raw = (dir / "frames.raw").string(), final = (dir / "frames.wmf").string();
  Record({1, 1, 3, 2}, raw.c_str());
  // Copied before the file is written, because StoredMetafile is empty afterwards.
  const std::vector<uint8_t> wmf = StoredMetafile();
  ASSERT_TRUE(WritePlaceableMetafile(raw.c_str(), final.c_str()));
  std::ifstream in(final, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::vector<uint8_t> expected = PlaceableMetafileHeader({1, 1, 3, 2});
  expected.insert(expected.end(), wmf.begin(), wmf.end());
  EXPECT_EQ(bytes, expected);
  EXPECT_FALSE(std::filesystem::exists(raw));
  EXPECT_TRUE(StoredMetafile().empty());

  MessageRecorder boxes;
  // The first call removed the raw file, so the same call now has no input and must report that.
  EXPECT_FALSE(WritePlaceableMetafile(raw.c_str(), final.c_str()));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot process Metafile file header."}));
  std::filesystem::remove(final);
}

TEST_F(MetafileTest, ClipboardCopyAnnouncesTheFramesSizeInHundredthsOfAMillimetre) {
  Record({0.5, 1, 4.5, 4});
  const std::vector<uint8_t> wmf = StoredMetafile();
  ASSERT_TRUE(CopyMetafileToClipboard());
  EXPECT_TRUE(StoredMetafile().empty());
  ASSERT_TRUE(win::OpenClipboard(win::HWND()));
  std::optional<std::string> data = win::GetClipboardData(win::CF_METAFILEPICT);
  win::CloseClipboard();
  ASSERT_TRUE(data);
  MetafilePicture_s picture;
  ASSERT_TRUE(ParseMetafilePicture(*data, &picture));
  EXPECT_EQ(picture.MappingMode, 8);
  // The box is 4.5 - 0.5 = 4 inches wide and 4 - 1 = 3 inches high; at 2540 hundredths of a
  // millimetre to the inch that is 10160 by 7620.
  EXPECT_EQ(picture.Width, 10160);
  EXPECT_EQ(picture.Height, 7620);
  EXPECT_EQ(picture.Metafile, wmf);
}

TEST_F(MetafileTest, ClipboardCopyFailsWhileAnotherWindowHoldsTheClipboard) {
  Record({0, 0, 1, 1});
  win::WNDCLASS wc;
  wc.lpszClassName = "Holder";
  wc.lpfnWndProc = win::DefWindowProc;
  win::RegisterClass(&wc);
  win::HWND holder = win::CreateWindowEx(0, "Holder", "", 0, 0, 0, 10, 10, win::HWND(), 0,
                                         win::HINSTANCE(), nullptr);
  // The clipboard stays open in the holder's name during the copy, so the copy cannot open it. The
  // stored metafile is given up even so, which means that a retry needs a new recording.
  ASSERT_TRUE(win::OpenClipboard(holder));
  MessageRecorder boxes;
  EXPECT_FALSE(CopyMetafileToClipboard());
  win::CloseClipboard();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot copy Metafile to clipboard."}));
  EXPECT_TRUE(StoredMetafile().empty());
  // This test made a window of its own, and MetafileTest's TearDown resets only the metafile and
  // the clipboard.
  win::ResetWindowSystem();
}

} // namespace

// ---- Screen capture -------------------------------------------------------------------------

class ScreenCaptureTest : public GraphicsTest {
protected:
  void TearDown() override {
    EndScreenCapture();
    GraphicsTest::TearDown();
  }
};

TEST_F(ScreenCaptureTest, PixelsAreReadRelativeToTheRegionAndOutsideItAsWhite) {
  std::shared_ptr<gdi::Surface> buffer = Canvas(20, 10, false);
  ScreenTargets_s t = ScreenTargets;
  // Both targets point to one surface, so the pixels set below are found whether the window or the
  // back buffer is read.
  t.BackBuffer = t.Window;
  MSWinSetDrawingTargets(t);
  auto basic = [](int32_t C) { return static_cast<uint16_t>(BasicColorBase + C); };
  auto rgb = [](int32_t C) {
    int16_t r, g, b;
    GetLookUpTableRGB(BasicColorBase + C, &r, &g, &b);
    return gdi::RGB(r, g, b);
  };
  buffer->SetPixel(3, 2, rgb(Red_C));   // the region's top left
  buffer->SetPixel(6, 2, rgb(Blue_C));  // its top right
  buffer->SetPixel(3, 5, rgb(Green_C)); // its bottom left
  buffer->SetPixel(2, 2, rgb(Black_C)); // left of it
  // Both corners belong to the region: x runs from 3 to 6 and y from 2 to 5. Column 0 of row 0 is
  // therefore the red pixel and column 3 the blue one, while columns 4 and 5 lie outside. The
  // black pixel at x = 2 would turn up if the origin were one off.
  ASSERT_TRUE(BeginScreenCapture(3, 2, 6, 5));
  uint16_t row[6];
  GetCapturedRowIndices(0, 6, row);
  EXPECT_EQ(std::vector<uint16_t>(row, row + 6),
            (std::vector<uint16_t>{basic(Red_C), basic(White_C), basic(White_C), basic(Blue_C),
                                   basic(White_C), basic(White_C)}));
  GetCapturedRowIndices(3, 1, row);
  EXPECT_EQ(row[0], basic(Green_C));
  GetCapturedRowIndices(4, 1, row); // below the region
  EXPECT_EQ(row[0], basic(White_C));
  GetCapturedRowIndices(-1, 1, row);
  EXPECT_EQ(row[0], basic(White_C));

  MessageRecorder boxes;
  // The buffer's last column is 19 and its last row 9, so 20 and 10 are each just one too far.
  EXPECT_FALSE(BeginScreenCapture(15, 0, 20, 3)); // x2 beyond the buffer
  EXPECT_FALSE(BeginScreenCapture(0, 5, 3, 10));  // y2 beyond the buffer
  EXPECT_EQ(boxes.Texts().size(), 2u);
}
