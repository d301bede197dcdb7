// Tests of the framework's print dialog and device-context object: a
// printout as the site application makes one (a print dialog returning a
// printer device context, a CDC attached to it, a job of text lines on
// pages), Cancel giving no device context, and a CDC deleting the device
// context it still holds.
#include "platform/afx/PrintDialog.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

namespace {

using print::PrintedText;

class PrintDialogTest : public ::testing::Test {
protected:
  void SetUp() override { print::ClearFinishedJobs(); }
  void TearDown() override {
    win::SetPrintDialogScript({});
    print::ClearFinishedJobs();
  }

  static void Answer(std::optional<win::PrintDialogAnswer> Answer) {
    win::SetPrintDialogScript([Answer](const win::PrintDialogQuery &) { return Answer; });
  }
};

TEST_F(PrintDialogTest, PrintsLinesOnPagesThroughAnAttachedCDC) {
  Answer(win::PrintDialogAnswer{"File Printer"});
  afx::CPrintDialog Dialog(false, afx::CPrintDialog::DefaultFlags | afx::PD_RETURNDC);
  Dialog.m_pd.nFromPage = Dialog.m_pd.nToPage = Dialog.m_pd.nMinPage = Dialog.m_pd.nMaxPage = 1;
  ASSERT_EQ(Dialog.DoModal(), afx::IDOK);
  gdi::HDC Printer = Dialog.GetPrinterDC();
  ASSERT_TRUE(Printer);

  afx::CDC Dc;
  ASSERT_TRUE(Dc.Attach(Printer));
  EXPECT_FALSE(Dc.Attach(Printer)); // it holds one already
  EXPECT_EQ(Dc.GetSafeHdc(), Printer);
  ASSERT_GT(Dc.StartDoc("test"), 0);
  ASSERT_GT(Dc.StartPage(), 0);
  int Width = Dc.GetDeviceCaps(gdi::HORZRES), Height = Dc.GetDeviceCaps(gdi::VERTRES);
  EXPECT_EQ(Width, 4800);
  EXPECT_EQ(Height, 6300);
  Dc.SetMapMode(gdi::MM_TEXT);
  Dc.SetWindowExt(200, 200);
  Dc.SetViewportExt(Width, Height);
  Dc.SetViewportOrg(20, 20);
  int LineHeight = Dc.GetTextExtent("x").cy;
  EXPECT_EQ(LineHeight, 100);
  // Three lines, two to a page.
  const char *Lines[] = {"one", "two", "three"};
  for (int K = 0; K < 3; ++K) {
    EXPECT_TRUE(Dc.TextOut(10, (K % 2 + 1) * LineHeight, Lines[K]));
    if ((K + 1) % 2 == 0) {
      Dc.EndPage();
      Dc.StartPage();
    }
  }
  ASSERT_GT(Dc.EndPage(), 0);
  ASSERT_GT(Dc.EndDoc(), 0);
  EXPECT_EQ(Dc.Detach(), Printer);

  std::vector<print::PrintedJob> Jobs = print::FinishedJobs();
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Jobs[0].Document, "test");
  ASSERT_EQ(Jobs[0].Pages.size(), 2u);
  EXPECT_EQ(Jobs[0].Pages[0].Texts, (std::vector<PrintedText>{{30, 120, "one"}, {30, 220, "two"}}));
  EXPECT_EQ(Jobs[0].Pages[1].Texts, (std::vector<PrintedText>{{30, 120, "three"}}));
  EXPECT_TRUE(gdi::DeleteDC(Printer)); // detached: still alive
}

TEST_F(PrintDialogTest, CancelGivesNoPrinterDC) {
  Answer(std::nullopt);
  afx::CPrintDialog Dialog(false, afx::CPrintDialog::DefaultFlags | afx::PD_RETURNDC);
  EXPECT_EQ(Dialog.DoModal(), afx::IDCANCEL);
  EXPECT_FALSE(Dialog.GetPrinterDC());
}

// A dialog given no parent belongs to the window active as it opens.
TEST_F(PrintDialogTest, WithoutAParentTheActiveWindowOwnsTheDialog) {
  win::testing::HeadlessSession Session;
  const win::HWND Frame = win::CreateWindowEx(0, "Static", "Site", win::WS_POPUP | win::WS_VISIBLE,
                                              0, 0, 200, 100, nullptr, 0, nullptr, nullptr);
  ASSERT_TRUE(Frame);
  win::SetActiveWindow(Frame);
  afx::CPrintDialog Setup(true);
  win::HWND Owner;
  win::SetPrintDialogScript([&](const win::PrintDialogQuery &) {
    Owner = Setup.m_pd.hwndOwner;
    return std::optional<win::PrintDialogAnswer>();
  });
  EXPECT_EQ(Setup.DoModal(), afx::IDCANCEL);
  EXPECT_EQ(Owner, Frame);
  win::DestroyWindow(Frame);
}

TEST_F(PrintDialogTest, DefaultsAndSetupOnly) {
  afx::CPrintDialog Setup(true);
  EXPECT_TRUE(Setup.m_pd.Flags & afx::PD_PRINTSETUP);
  ASSERT_TRUE(Setup.GetDefaults());
  EXPECT_FALSE(Setup.m_pd.Flags & afx::PD_RETURNDEFAULT);
  ASSERT_TRUE(Setup.m_pd.hDevNames);
  EXPECT_EQ(Setup.m_pd.hDevNames->Device, "File Printer");
  // Without PD_RETURNDC the dialog makes a device context of the choice.
  gdi::HDC Made = Setup.GetPrinterDC();
  ASSERT_TRUE(Made);
  EXPECT_TRUE(print::IsPrinterDC(Made));
  gdi::DeleteDC(Made);
}

TEST_F(PrintDialogTest, CDCDeletesTheDeviceContextItHolds) {
  gdi::HDC Held;
  {
    afx::CDC Dc;
    ASSERT_TRUE(Dc.CreateDC(nullptr, "File Printer", nullptr, nullptr));
    Held = Dc.GetSafeHdc();
    EXPECT_EQ(Dc.GetDeviceCaps(gdi::LOGPIXELSX), 600);
  }
  EXPECT_EQ(gdi::GetDeviceCaps(Held, gdi::LOGPIXELSX), 0); // gone
  afx::CDC Empty;
  EXPECT_FALSE(Empty.Attach(gdi::HDC()));
  EXPECT_LT(Empty.StartDoc("nothing"), 0);
}

} // namespace
