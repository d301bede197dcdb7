// The welcome dialog's news list from whatsnew.txt in the install folder
// (lines, line ends, an empty and a missing file) and its picture, and the
// placeholder pages: their templates and their creation by class name.
#include "DialogTestSupport.h"

#include "app/document/dialogs/WelcomeDlg.h"

#include "platform/afx/RuntimeClass.h"

#include <filesystem>
#include <fstream>

namespace {

using Strings = std::vector<std::string>;

// Runs the welcome dialog against a whatsnew.txt that the tests write to the current folder, which
// SetUp makes the InstallDirectory the dialog reads from. ShowNews plays one modal session and
// hands back the list entries, so a test only prepares the file and compares.
class WelcomeDlgTest : public DialogTest {
protected:
  // The base SetUp runs first and the folder is taken afterwards; TearDown undoes the two in
  // reverse order.
  void SetUp() override {
    DialogTest::SetUp();
    InstallDirectory = std::filesystem::current_path().string();
  }
  void TearDown() override {
    InstallDirectory.clear();
    DialogTest::TearDown();
  }

  // The callback is set up before DoModal because DoModal returns only once the callback has
  // clicked OK. Entries is captured by reference and filled during that call.
  Strings ShowNews(const std::string &Shot) {
    Strings Entries;
    OnDialog("Welcome to the Plumora", Shot, [&](Driver &D) {
      Entries = D.Entries(1520);
      EXPECT_EQ(D.Text(1008), "WELCOME");
      D.Click(win::IDOK);
    });
    CWelcomeDlg Dlg;
    EXPECT_EQ(Dlg.DoModal(), win::IDOK);
    return Entries;
  }
};

TEST_F(WelcomeDlgTest, ListsTheLinesOfTheNewsFile) {
  struct Case {
    const char *Content;
    Strings Entries;
  };
  // A carriage return is dropped with its line feed, a blank line stays as an empty entry, and a
  // last line without an end still counts. An empty file gives no entries, not an error text.
  const Case Cases[] = {
      {"Version 2.1\nNew grid dialog\n", {"Version 2.1", "New grid dialog"}},
      {"Windows line\r\n\nlast without end", {"Windows line", "", "last without end"}},
      {"", {}},
  };
  for (const Case &C : Cases) {
    // Binary mode keeps the "\r\n" exactly as written. The temporary stream closes at the end of
    // the statement, so the content is on disk before the dialog opens it.
    std::ofstream(std::filesystem::current_path() / "whatsnew.txt", std::ios::binary) << C.Content;
    EXPECT_EQ(ShowNews("welcome"), C.Entries) << C.Content;
  }
}

TEST_F(WelcomeDlgTest, ALongLineArrivesInPiecesOfTheReadSize) {
  // 250 characters split into 199 and 51; the line end closes the second piece and adds no third
  // entry.
  const std::string Long(250, 'x');
  std::ofstream(std::filesystem::current_path() / "whatsnew.txt") << Long << "\n";
  EXPECT_EQ(ShowNews("welcome-long"), (Strings{std::string(199, 'x'), std::string(51, 'x')}));
}

TEST_F(WelcomeDlgTest, AMissingFileIsNamedInTheList) {
  // Writes no file itself, so the folder must hold no whatsnew.txt when this test starts.
  const Strings Entries = ShowNews("welcome-missing");
  ASSERT_EQ(Entries.size(), 1u);
  EXPECT_EQ(Entries[0], "Unable to open file " + InstallDirectory + "/whatsnew.txt");
}

TEST_F(WelcomeDlgTest, ThePictureButtonShowsItsBitmap) {
  OnDialog("Welcome to the Plumora", "welcome-picture", [](Driver &D) {
    win::POINT Origin;
    auto Pixels = win::GetWindowSurface(D.Item(1008), &Origin);
    // The sample point is relative to the button, hence Origin is added to both coordinates.
    EXPECT_EQ(Pixels->Pixel(Origin.x + 20, Origin.y + 20), gdi::RGB(0, 128, 128));
    D.Click(win::IDOK);
  });
  CWelcomeDlg Dlg;
  EXPECT_EQ(Dlg.DoModal(), win::IDOK);
}

TEST_F(WelcomeDlgTest, PlaceholderPagesAreMadeByClassName) {
  // Creation by name finds the pages only after this registration.
  registerWelcomePageClasses();
  const char *Texts[4] = {"wpage1", "WPage2", "Wpage3", "WPage4"};
  std::vector<std::unique_ptr<afx::CPropertyPage>> Pages;
  for (int I = 0; I < 4; ++I) {
    auto Page = afx::AfxCreateObject<afx::CPropertyPage>("CWPage" + std::to_string(I + 1));
    ASSERT_TRUE(Page) << I;
    EXPECT_EQ(Page->GetTitle(), "Dialog");
    Pages.push_back(std::move(Page));
  }
  EXPECT_TRUE(dynamic_cast<CWPage3 *>(Pages[2].get()));
  EXPECT_FALSE(afx::AfxCreateObject<afx::CPropertyPage>("CWPage5"));
  EXPECT_FALSE(afx::AfxCreateObject<afx::CPropertyPage>("cwpage1")); // names are exact

  // In a sheet each page shows its one text.
  afx::CPropertySheet Sheet("Pages");
  // The sheet gets raw pointers while Pages keeps ownership; Pages is declared earlier and so
  // outlives the sheet.
  for (auto &Page : Pages)
    Sheet.AddPage(Page.get());
  Session.OnModal([&](Driver &D) {
    for (int I = 0; I < 4; ++I) {
      ASSERT_TRUE(Sheet.SetActivePage(I));
      // The first child is the label because each template holds a single item.
      win::HWND Label = win::GetWindow(Pages[static_cast<size_t>(I)]->m_hWnd, win::GW_CHILD);
      EXPECT_EQ(win::GetWindowTextString(Label), Texts[I]);
    }
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(Sheet.DoModal(), win::IDCANCEL);
}

TEST(PlaceholderPages, TemplatesHoldOnlyTheirText) {
  const win::ResourceTable Table = BuildPluvexResources();
  const char *Texts[4] = {"wpage1", "WPage2", "Wpage3", "WPage4"};
  for (int I = 0; I < 4; ++I) {
    // Relies on the four page ids being consecutive from IDD_WPAGE1.
    const win::DialogTemplate &T = Table.Dialogs.at(IDD_WPAGE1 + I);
    EXPECT_EQ(T.Caption, "Dialog");
    ASSERT_EQ(T.Items.size(), 1u);
    EXPECT_EQ(T.Items[0].Text, Texts[I]);
  }
}

} // namespace
