// Tests of the printer registry and printer device contexts: the File
// Printer's papers and device capabilities (also for other papers and
// landscape), jobs whose pages record their texts at device positions,
// calls out of turn, aborted and discarded jobs, and PDF output.
#include "platform/print/Print.h"
#include "TestSupport.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace print;

namespace {

class PrintTest : public ::testing::Test {
protected:
  // Finished jobs are kept outside the fixture and outlive a test, so they are cleared on both
  // sides to keep the counts below independent of test order.
  void SetUp() override { ClearFinishedJobs(); }
  void TearDown() override {
    if (Dc)
      gdi::DeleteDC(Dc);
    ClearFinishedJobs();
  }

  // The context is also kept in Dc, which TearDown deletes, so a test that deletes it early must
  // set Dc to null. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  HDC Printer(const DEVMODE *Mode = nullptr) {
    Dc = CreateDC("winspool", "File Printer", "FILE:", Mode);
    EXPECT_TRUE(Dc);
    return Dc;
  }

  // Returns what StartDoc returns: a positive job number, or SP_ERROR. Without Output the job is
  // only recorded; with it, EndDoc also writes a PDF to that path.
  static int Start(HDC Dc, const char *Name, const char *Output = nullptr) {
    DOCINFO Info;
    Info.lpszDocName = Name;
    Info.lpszOutput = Output;
    return StartDoc(Dc, &Info);
  }

  HDC Dc;
};

TEST_F(PrintTest, RegistryHoldsTheFilePrinterAsDefault) {
  std::optional<PrinterInfo> Default = DefaultPrinter();
  ASSERT_TRUE(Default);
  EXPECT_EQ(Default->Name, "File Printer");
  EXPECT_EQ(Default->Port, "FILE:");
  EXPECT_EQ(Printers().size(), 1u);
  // Printer names are matched without regard to case.
  EXPECT_TRUE(FindPrinter("file printer"));
  EXPECT_FALSE(FindPrinter("Plotter"));

  DEVMODE Mode = DefaultDevMode(*Default);
  EXPECT_STREQ(Mode.dmDeviceName, "File Printer");
  EXPECT_EQ(Mode.dmPaperSize, DMPAPER_LETTER);
  EXPECT_EQ(Mode.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_STREQ(Mode.dmFormName, "Letter");
  EXPECT_EQ(Mode.dmSize, sizeof(DEVMODE));
  DEVNAMES Names = DevNamesOf(*Default);
  EXPECT_EQ(Names.Device, "File Printer");
  EXPECT_EQ(Names.Output, "FILE:");
  EXPECT_EQ(Names.wDefault, DN_DEFAULTPRN);
}

TEST_F(PrintTest, DeviceCapabilitiesListTheStandardPapers) {
  // A null buffer asks only for the number of entries. The calls that fill the buffers are given
  // no buffer size, so this assertion must stop the test before a longer list could overrun the
  // arrays of 41.
  ASSERT_EQ(DeviceCapabilities("File Printer", "FILE:", DC_PAPERS, nullptr, nullptr), 41);
  WORD Numbers[41];
  gdi::POINT Sizes[41];
  char Names[41][PaperNameLength];
  ASSERT_EQ(DeviceCapabilities("File Printer", "FILE:", DC_PAPERS, Numbers, nullptr), 41);
  ASSERT_EQ(DeviceCapabilities("File Printer", "FILE:", DC_PAPERSIZE, Sizes, nullptr), 41);
  ASSERT_EQ(DeviceCapabilities("File Printer", "FILE:", DC_PAPERNAMES, Names, nullptr), 41);
  // Paper numbers are consecutive from 1, so paper N sits at index N - 1, which the lookups below
  // rely on.
  for (int I = 0; I < 41; ++I)
    EXPECT_EQ(Numbers[I], I + 1);
  struct Case {
    int Number;
    int Width, Height;
    const char *Name;
  };
  // Sizes are in tenths of a millimetre: A4, 210 by 297 mm, is listed as 2100 by 2970.
  for (Case C :
       {Case{1, 2159, 2794, "Letter"}, Case{8, 2970, 4200, "A3"}, Case{9, 2100, 2970, "A4"},
        Case{24, 4318, 5588, "C size sheet"}, Case{41, 2159, 3302, "German Legal Fanfold"}}) {
    EXPECT_EQ(Sizes[C.Number - 1], (gdi::POINT{C.Width, C.Height})) << C.Number;
    EXPECT_STREQ(Names[C.Number - 1], C.Name);
  }
  EXPECT_EQ(DeviceCapabilities("Nobody", "FILE:", DC_PAPERS, nullptr, nullptr), -1);
  EXPECT_EQ(DeviceCapabilities("File Printer", "FILE:", 999, nullptr, nullptr), -1);
}

TEST_F(PrintTest, FilePrinterDeviceCaps) {
  HDC P = Printer();
  struct Case {
    int Index;
    int Value;
  };
  // The values hang together: Letter, 8.5 by 11 inches at 600 dots per inch, is 5100 by 6600 dots.
  // A margin of 150 on each side leaves 4800 by 6300 printable, which is 8 by 10.5 inches or,
  // rounded, 203 by 267 mm.
  for (Case C : {Case{gdi::TECHNOLOGY, gdi::DT_RASPRINTER}, Case{gdi::HORZRES, 4800},
                 Case{gdi::VERTRES, 6300}, Case{gdi::HORZSIZE, 203}, Case{gdi::VERTSIZE, 267},
                 Case{gdi::LOGPIXELSX, 600}, Case{gdi::LOGPIXELSY, 600},
                 Case{gdi::PHYSICALWIDTH, 5100}, Case{gdi::PHYSICALHEIGHT, 6600},
                 Case{gdi::PHYSICALOFFSETX, 150}, Case{gdi::PHYSICALOFFSETY, 150}})
    EXPECT_EQ(gdi::GetDeviceCaps(P, C.Index), C.Value) << "index " << C.Index;
  EXPECT_TRUE(IsPrinterDC(P));

  // The stock font's cell is the printer's 100 dots, whatever the mapping.
  gdi::SIZE X;
  ASSERT_TRUE(gdi::GetTextExtentPoint32(P, "x", 1, &X));
  EXPECT_EQ(X.cy, 100);
}

TEST_F(PrintTest, DeviceModePaperAndOrientationShapeThePage) {
  struct Case {
    DWORD Fields;
    short Paper, Width, Length, Orientation;
    int PhysicalWidth, PhysicalHeight;
  };
  // Dots are tenths of a millimetre times 600 / 254, rounded: A4's 2100 gives 4960.6, so 4961, and
  // 2970 gives 7016. Landscape swaps the two sides. The custom 1270 by 2540 is 5 by 10 inches, so
  // 3000 by 6000.
  const Case Cases[] = {
      {DM_PAPERSIZE, DMPAPER_A4, 0, 0, DMORIENT_PORTRAIT, 4961, 7016},
      {DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_LETTER, 0, 0, DMORIENT_LANDSCAPE, 6600, 5100},
      {DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 1270, 2540, DMORIENT_PORTRAIT, 3000, 6000},
      {0, DMPAPER_A3, 0, 0, DMORIENT_LANDSCAPE, 5100, 6600}, // no fields: the defaults
  };
  for (const Case &C : Cases) {
    DEVMODE Mode = DefaultDevMode(*DefaultPrinter());
    // dmFields decides which of the members set below count; a member whose bit is missing is
    // ignored, as the last case shows.
    Mode.dmFields = C.Fields;
    Mode.dmPaperSize = C.Paper;
    Mode.dmPaperWidth = C.Width;
    Mode.dmPaperLength = C.Length;
    Mode.dmOrientation = C.Orientation;
    HDC P = CreateDC(nullptr, "File Printer", nullptr, &Mode);
    ASSERT_TRUE(P);
    EXPECT_EQ(gdi::GetDeviceCaps(P, gdi::PHYSICALWIDTH), C.PhysicalWidth) << C.Paper;
    EXPECT_EQ(gdi::GetDeviceCaps(P, gdi::PHYSICALHEIGHT), C.PhysicalHeight) << C.Paper;
    // The 300 dots are the unprintable 150 on the left and on the right.
    EXPECT_EQ(gdi::GetDeviceCaps(P, gdi::HORZRES), C.PhysicalWidth - 300) << C.Paper;
    gdi::DeleteDC(P);
  }

  DEVMODE Unknown = DefaultDevMode(*DefaultPrinter());
  // One past the last listed paper. An unknown paper makes the creation fail instead of falling
  // back to Letter.
  Unknown.dmPaperSize = 42;
  EXPECT_FALSE(CreateDC(nullptr, "File Printer", nullptr, &Unknown));
  EXPECT_FALSE(CreateDC(nullptr, "Plotter", nullptr, nullptr));
}

TEST_F(PrintTest, JobOfTwoPagesRecordsTheTextsAtDevicePositions) {
  HDC P = Printer();
  int Job = Start(P, "two pages");
  ASSERT_GT(Job, 0);
  ASSERT_GT(StartPage(P), 0);
  gdi::TextOut(P, 10, 100, "first", 5);
  // The origin shifts later output only: the second text lands at 10 + 20 = 30 and 200 + 20 = 220,
  // the first stays at (10, 100).
  gdi::SetViewportOrgEx(P, 20, 20, nullptr);
  gdi::TextOut(P, 10, 200, "second", 6);
  ASSERT_GT(EndPage(P), 0);
  ASSERT_GT(StartPage(P), 0);
  // The mode comes before the extents, since GDI ignores extents in its fixed modes. The scale is
  // 400 / 200 = 2 across and 600 / 200 = 3 down, and the origin set on the first page still holds,
  // so (10, 10) becomes 20 + 20 = 40 and 30 + 20 = 50.
  gdi::SetMapMode(P, gdi::MM_ANISOTROPIC);
  gdi::SetWindowExtEx(P, 200, 200, nullptr);
  gdi::SetViewportExtEx(P, 400, 600, nullptr);
  gdi::TextOut(P, 10, 10, "scaled", 6);
  ASSERT_GT(EndPage(P), 0);
  ASSERT_GT(EndDoc(P), 0);

  std::vector<PrintedJob> Jobs = FinishedJobs();
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Jobs[0].Id, Job);
  EXPECT_EQ(Jobs[0].Document, "two pages");
  EXPECT_EQ(Jobs[0].Printer, "File Printer");
  EXPECT_EQ(Jobs[0].Output, "");
  ASSERT_EQ(Jobs[0].Pages.size(), 2u);
  EXPECT_EQ(Jobs[0].Pages[0].Texts,
            (std::vector<PrintedText>{{10, 100, "first"}, {30, 220, "second"}}));
  EXPECT_EQ(Jobs[0].Pages[1].Texts, (std::vector<PrintedText>{{40, 50, "scaled"}}));
  EXPECT_EQ(Jobs[0].Pages[0].Calls.front(), "TextOut 10 100 \"first\"");

  ClearFinishedJobs();
  EXPECT_TRUE(FinishedJobs().empty());
}

TEST_F(PrintTest, DrawingHasPixelsOnlyWhileAPageIsOpen) {
  HDC P = Printer();
  gdi::RECT Box{0, 0, 10, 10};
  gdi::HBRUSH Black = gdi::CreateSolidBrush(gdi::RGB(0, 0, 0));
  EXPECT_EQ(gdi::GetPixel(P, 5, 5), gdi::CLR_INVALID);
  ASSERT_GT(Start(P, "pixels"), 0);
  ASSERT_GT(StartPage(P), 0);
  EXPECT_EQ(gdi::GetPixel(P, 5, 5), gdi::RGB(255, 255, 255));
  gdi::FillRect(P, &Box, Black);
  EXPECT_EQ(gdi::GetPixel(P, 5, 5), gdi::RGB(0, 0, 0));
  // The last printable dot, as the surface covers 4800 by 6300 dots counted from 0; column 4800 is
  // the first outside it.
  EXPECT_EQ(gdi::GetPixel(P, 4799, 6299), gdi::RGB(255, 255, 255));
  EXPECT_EQ(gdi::GetPixel(P, 4800, 0), gdi::CLR_INVALID);
  ASSERT_GT(EndPage(P), 0);
  // The pixels go away with the page, even though the job is still running.
  EXPECT_EQ(gdi::GetPixel(P, 5, 5), gdi::CLR_INVALID);
  ASSERT_GT(StartPage(P), 0); // every page starts white
  EXPECT_EQ(gdi::GetPixel(P, 5, 5), gdi::RGB(255, 255, 255));
  // EndDoc ends the page still open.
  ASSERT_GT(EndDoc(P), 0);
  ASSERT_EQ(FinishedJobs().size(), 1u);
  EXPECT_EQ(FinishedJobs()[0].Pages.size(), 2u);
  gdi::DeleteObject(Black);
}

TEST_F(PrintTest, CallsOutOfTurnFail) {
  HDC P = Printer();
  EXPECT_EQ(StartPage(P), SP_ERROR);
  EXPECT_EQ(EndPage(P), SP_ERROR);
  EXPECT_EQ(EndDoc(P), SP_ERROR);
  EXPECT_EQ(AbortDoc(P), SP_ERROR);
  EXPECT_EQ(StartDoc(P, nullptr), SP_ERROR);
  ASSERT_GT(Start(P, "once"), 0);
  EXPECT_EQ(Start(P, "twice"), SP_ERROR);
  // A running job is not enough; EndPage also needs an open page.
  EXPECT_EQ(EndPage(P), SP_ERROR);
  ASSERT_GT(StartPage(P), 0);
  EXPECT_EQ(StartPage(P), SP_ERROR);
  EXPECT_GT(EndDoc(P), 0);

  // Not a printer, an information context, a stale handle.
  HDC Memory = gdi::CreateCompatibleDC(nullptr);
  EXPECT_EQ(Start(Memory, "memory"), SP_ERROR);
  EXPECT_FALSE(IsPrinterDC(Memory));
  gdi::DeleteDC(Memory);
  // An information context answers capability queries like a printer context but cannot start a
  // job.
  HDC Info = CreateIC(nullptr, "File Printer", nullptr, nullptr);
  ASSERT_TRUE(Info);
  EXPECT_EQ(gdi::GetDeviceCaps(Info, gdi::HORZRES), 4800);
  EXPECT_EQ(Start(Info, "information"), SP_ERROR);
  gdi::DeleteDC(Info);
  EXPECT_EQ(Start(Info, "stale"), SP_ERROR);
  // Only "once" counts: a refused start leaves no job behind, and did not disturb the one already
  // running.
  EXPECT_EQ(FinishedJobs().size(), 1u);
}

TEST_F(PrintTest, SheetsBeyondTheSurfaceLimitsRecordWithoutPixels) {
  DEVMODE Mode = DefaultDevMode(*DefaultPrinter());
  Mode.dmPaperSize = 26; // E sheet, 20400 x 26400 dots
  Dc = CreateDC(nullptr, "File Printer", nullptr, &Mode);
  ASSERT_TRUE(Dc);
  // At this size a job to a file is refused at the start, before any file appears. The refusal
  // leaves the context usable, so the job without output can start next.
  EXPECT_EQ(Start(Dc, "to file", "big.pdf"), SP_ERROR);
  EXPECT_FALSE(os::PathExists("big.pdf"));
  ASSERT_GT(Start(Dc, "recorded"), 0);
  ASSERT_GT(StartPage(Dc), 0);
  EXPECT_TRUE(gdi::TextOut(Dc, 20000, 26000, "corner", 6));
  // The page is open but has no surface to read from, while the text above is still recorded.
  EXPECT_EQ(gdi::GetPixel(Dc, 0, 0), gdi::CLR_INVALID);
  ASSERT_GT(EndDoc(Dc), 0);
  ASSERT_EQ(FinishedJobs().size(), 1u);
  EXPECT_EQ(FinishedJobs()[0].Pages[0].Texts, (std::vector<PrintedText>{{20000, 26000, "corner"}}));
}

// An abort procedure that returns false tells the printer to stop the job.
bool StopPrinting(HDC, int) {
  return false;
}

TEST_F(PrintTest, AbortedAndDiscardedJobsLeaveNothing) {
  HDC P = Printer();

  // Each job below names an output file, so that any leftover would show up in the folder listing
  // at the end.
  ASSERT_GT(Start(P, "aborted", "aborted.pdf"), 0);
  ASSERT_GT(StartPage(P), 0);
  gdi::TextOut(P, 0, 0, "gone", 4);
  EXPECT_GT(AbortDoc(P), 0);
  EXPECT_EQ(EndDoc(P), SP_ERROR);

  // EndPage consults the procedure and reports SP_APPABORT when it says stop. The job is then
  // gone, so the next StartPage fails as it would without a job.
  ASSERT_GT(SetAbortProc(P, StopPrinting), 0);
  ASSERT_GT(Start(P, "stopped", "stopped.pdf"), 0);
  ASSERT_GT(StartPage(P), 0);
  EXPECT_EQ(EndPage(P), SP_APPABORT);
  EXPECT_EQ(StartPage(P), SP_ERROR);
  SetAbortProc(P, nullptr);

  ASSERT_GT(Start(P, "deleted", "deleted.pdf"), 0);
  ASSERT_GT(StartPage(P), 0);
  // Deleting the context in mid-job discards the job. Dc is cleared next so that TearDown does not
  // delete the same handle again.
  gdi::DeleteDC(P);
  Dc = nullptr;

  EXPECT_TRUE(FinishedJobs().empty());
  // The whole working folder is compared, so the test has to start in an empty one.
  EXPECT_EQ(os::ListDirectory("."), std::vector<std::string>{}); // no files, no leftovers
}

TEST_F(PrintTest, PrintToFileWritesAPdfAtEndDoc) {
  HDC P = Printer();
  ASSERT_GT(Start(P, "to file", "out.pdf"), 0);
  for (const char *Text : {"page one", "page two"}) {
    ASSERT_GT(StartPage(P), 0);
    gdi::TextOut(P, 100, 100, Text, static_cast<int>(std::strlen(Text)));
    ASSERT_GT(EndPage(P), 0);
  }
  EXPECT_FALSE(os::PathExists("out.pdf")); // not before the job ends
  ASSERT_GT(EndDoc(P), 0);

  std::string Pdf = testsupport::ReadFile("out.pdf");
  EXPECT_EQ(Pdf.substr(0, 4), "%PDF");
  EXPECT_NE(Pdf.find("/Count 2"), std::string::npos);
  ASSERT_EQ(FinishedJobs().size(), 1u);
  // The relative output name is reported as a full path, resolved against the current folder.
  EXPECT_EQ(FinishedJobs()[0].Output, os::CurrentDirectory().value_or("") + "/out.pdf");
  EXPECT_EQ(os::ListDirectory("."), std::vector<std::string>{"out.pdf"});

  // A folder that does not exist: the job does not start.
  EXPECT_EQ(Start(P, "nowhere", "missing/out.pdf"), SP_ERROR);
}

} // namespace
