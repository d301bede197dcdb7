// The welcome dialog: lists the lines of whatsnew.txt, or says that the file
// could not be opened; and the placeholder pages.
#include "app/document/dialogs/WelcomeDlg.h"

#include "app/document/ShellServices.h"
#include "app/document/dialogs/PluvexResources.h"

#include "platform/afx/RuntimeClass.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int IDC_NEWS_LIST = 1520;
// Characters read at a time; a longer line arrives as several entries.
constexpr int NewsChunk = 200;

constexpr int IDC_WELCOME_PICTURE = 1008;
// The picture button's size in pixels (the template's 246 x 50 dialog units).
constexpr int PictureWidth = 369;
constexpr int PictureHeight = 81;

void AddEntry(win::HWND List, const std::string &Text) {
  win::SendMessage(List, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str()));
}

} // namespace

CWelcomeDlg::CWelcomeDlg() : CDialog(IDD_WELCOME) {}

std::string CWelcomeDlg::whatsNewPath() {
  return InstallDirectory + "/whatsnew.txt";
}

bool CWelcomeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The picture is a placeholder drawn in code; the button finds it by its
  // text ("WELCOME") followed by U.
  afx::RegisterBitmapResource(
      {}, "WELCOMEU", PictureWidth, PictureHeight, [](win::HDC Dc, int Width, int Height) {
        afx::PaintPlaceholderBitmap(Dc, Width, Height, gdi::RGB(0, 128, 128), "Plumora");
      });
  m_welcomeButton.AutoLoad(IDC_WELCOME_PICTURE, this);
  win::HWND List = GetDlgItem(IDC_NEWS_LIST);
  const std::string Path = whatsNewPath();
  FILE *File = os::OpenFile(Path, "r");
  if (!File) {
    AddEntry(List, "Unable to open file " + Path);
    return focusOk();
  }
  char Line[NewsChunk];
  while (fgets(Line, sizeof Line, File)) {
    size_t Length = strlen(Line);
    if (Length == 0)
      continue;
    // Only the line end is cut: a last line without one, or a piece of a
    // long line, keeps all its characters.
    if (Line[Length - 1] == '\n') {
      Line[--Length] = '\0';
      if (Length > 0 && Line[Length - 1] == '\r')
        Line[--Length] = '\0';
    }
    AddEntry(List, Line);
  }
  fclose(File);
  return focusOk();
}

bool CWelcomeDlg::focusOk() {
  // The picture comes first but takes no keys: Enter and Space answer OK.
  win::SetFocus(GetDlgItem(win::IDOK));
  return false;
}

CWPage1::CWPage1() : CPropertyPage(IDD_WPAGE1) {}
CWPage2::CWPage2() : CPropertyPage(IDD_WPAGE1 + 1) {}
CWPage3::CWPage3() : CPropertyPage(IDD_WPAGE1 + 2) {}
CWPage4::CWPage4() : CPropertyPage(IDD_WPAGE1 + 3) {}

void registerWelcomePageClasses() {
  afx::AfxRegisterDynamicClass<CWPage1>("CWPage1");
  afx::AfxRegisterDynamicClass<CWPage2>("CWPage2");
  afx::AfxRegisterDynamicClass<CWPage3>("CWPage3");
  afx::AfxRegisterDynamicClass<CWPage4>("CWPage4");
}
