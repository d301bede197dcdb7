// The project directory dialogs (templates 272 and 250).
#include "app/document/dialogs/ProjectDirDlgs.h"

#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using namespace pluvex_templates;

// Lets the user choose the project directory, by walking a directory list, by typing a path, or by
// answering whether to keep or change the present one. CDirectoryTree holds a path and a flat list
// of its elements followed by its subdirectories; a double click rebuilds both, and the dialog
// copies the path into the name field. OK checks that field, creates the directory if agreed, and
// stores it. Every change ends in setProjectDirectory, which updates both the ProjectDirectory
// global and the profile.
DialogTemplate ChooseDirectory() {
  DialogTemplate T = pluvex_templates::Dialog("Choose  Directory", 220, 190);
  // LBS_NOTIFY is needed for the double clicks that OnCommand waits for. The list must stay
  // unsorted, because a row number is used directly as an index into the tree's items.
  T.Items = {Label("Directory Name:", 7, 9, 60), Field(IDC_DIRECTORY_NAME, 70, 7, 143),
             DialogItem(IDC_DIRECTORY_TREE, "ListBox", "Tree1",
                        LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 26, 206, 136)};
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate ClarifyProjectDir() {
  DialogTemplate T = pluvex_templates::Dialog("Clarify Project Diretory", 300, 150);
  // The empty texts are filled in by OnInitDialog, as they contain directory names. There is no
  // button row; each of the three wide buttons closes the dialog.
  T.Items = {Label("", 7, 7, 286, 60, IDC_CLARIFY_TEXT),
             Push(IDC_CLARIFY_RETAIN, "", 7, 72, 286, 16),
             Push(IDC_CLARIFY_CHANGE, "", 7, 92, 286, 16),
             Push(IDC_CLARIFY_BROWSE, "Brouse to a new Project Directoy.", 7, 112, 286, 16)};
  return T;
}

// A path without its trailing separators ("/" stays).
std::string withoutTrailingSeparators(std::string Path) {
  // The size test keeps the root: "/a//" becomes "/a", but "/" stays as it is. An empty path is
  // returned unchanged.
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

std::string format(const char *Format, auto... Args) {
  char Text[4096];
  // Longer text is cut to 4095 characters and still terminated.
  std::snprintf(Text, sizeof Text, Format, Args...);
  return Text;
}

} // namespace

void AddProjectDirTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_CHOOSE_DIRECTORY] = ChooseDirectory();
  Table.Dialogs[IDD_CLARIFY_PROJECT_DIR] = ClarifyProjectDir();
}

// The stored form has no trailing separator. The profile is written at once, so there is no
// separate save step.
void setProjectDirectory(const std::string &Directory) {
  ProjectDirectory = withoutTrailingSeparators(Directory);
  profile::WriteProfileString("Directories", "Project Directory", ProjectDirectory);
}

// ---- The directory tree ------------------------------------------------------------

bool CDirectoryTree::ShowCurrentDirectory() {
  // On failure the tree is left untouched, and the caller reads errno for the reason.
  const std::optional<std::string> Current = os::CurrentDirectory();
  if (!Current)
    return false;
  ShowPath(*Current);
  return true;
}

void CDirectoryTree::ShowPath(const std::string &Path) {
  m_path = withoutTrailingSeparators(Path);
  // For "/usr/lib" the items become "/", "usr" and "lib", all marked as path elements, then the
  // subdirectories of /usr/lib. OnDblClick and fill both depend on the path elements coming first.
  m_items = {{"/", true}};
  // Starting at 1 skips the leading separator, so the path is expected to be absolute.
  size_t Start = 1;
  while (Start < m_path.size()) {
    const size_t End = m_path.find('/', Start);
    // For the last element End is npos, and passing that as the length takes the rest of the
    // string. Empty names from doubled separators are skipped below.
    const std::string Name = m_path.substr(Start, End == std::string::npos ? End : End - Start);
    if (!Name.empty())
      m_items.push_back({Name, true});
    if (End == std::string::npos)
      break;
    Start = End + 1;
  }
  AddSubdirectories();
  fill();
}

void CDirectoryTree::AddSubdirectories() {
  // The root is replaced by an empty prefix so that its entries are tested as "/name" and not
  // "//name".
  for (const std::string &Name : os::ListDirectory(m_path))
    if (os::IsDirectory((m_path == "/" ? "" : m_path) + "/" + Name))
      m_items.push_back({Name, false});
}

void CDirectoryTree::OnDblClick(int Index) {
  // This also catches the -1 that the list reports when nothing is selected.
  if (Index < 0 || Index >= static_cast<int>(m_items.size()))
    return;
  std::string Path;
  // The walk starts at 1 because the root adds only the separator. With "/", "usr", "lib" and the
  // subdirectory "x", index 1 gives "/usr", while index 3 collects "/usr/lib" and has "/x"
  // appended below.
  for (int i = 1; i < static_cast<int>(m_items.size()); ++i) {
    const Item &It = m_items[static_cast<size_t>(i)];
    if (It.pathElement && i <= Index)
      Path += "/" + It.name;
  }
  if (!m_items[static_cast<size_t>(Index)].pathElement)
    Path += "/" + m_items[static_cast<size_t>(Index)].name;
  // A double click on the root collects nothing, so the empty result is turned into "/".
  ShowPath(Path.empty() ? "/" : Path);
}

void CDirectoryTree::fill() const {
  // Without a list control the items are still kept; they are just not drawn.
  if (!m_list)
    return;
  win::SendMessage(m_list, win::LB_RESETCONTENT, 0, 0);
  int Depth = 0;
  for (const Item &It : m_items) {
    // Depth grows only on path elements, so "/", "usr" and "lib" are indented by 0, 2 and 4 spaces
    // and all subdirectories by 6.
    const std::string Text = std::string(static_cast<size_t>(2 * Depth), ' ') + It.name;
    win::SendMessage(m_list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str()));
    if (It.pathElement)
      ++Depth;
  }
  // Depth is now the number of path elements, which come first, so Depth - 1 is the row of the
  // directory being shown.
  win::SendMessage(m_list, win::LB_SETCURSEL, static_cast<win::WPARAM>(Depth - 1), 0);
}

// ---- Choose Directory ----------------------------------------------------------------

CChooseDirectoryDlg::CChooseDirectoryDlg() : afx::CDialog(IDD_CHOOSE_DIRECTORY) {}

void CChooseDirectoryDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_DIRECTORY_NAME, m_name);
}

bool CChooseDirectoryDlg::OnInitDialog() {
  // The handle must be set before the tree is shown, or fill would draw nothing. The name is set
  // before the base class call, which copies it into the field. The tree starts at the current
  // directory and the field at the project directory, and these can differ.
  m_tree.m_list = GetDlgItem(IDC_DIRECTORY_TREE);
  if (!m_tree.ShowCurrentDirectory())
    afx::AfxMessageBox(std::strerror(errno), afx::MB_ICONERROR);
  m_name = ProjectDirectory;
  return afx::CDialog::OnInitDialog();
}

bool CChooseDirectoryDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::LOWORD(static_cast<win::DWORD>(WParam)) == IDC_DIRECTORY_TREE &&
      win::HIWORD(static_cast<win::DWORD>(WParam)) == win::LBN_DBLCLK) {
    const auto Index = win::SendMessage(m_tree.m_list, win::LB_GETCURSEL, 0, 0);
    m_tree.OnDblClick(static_cast<int>(Index));
    // The tree has already moved to the new path, so this replaces whatever was typed in the
    // field.
    m_name = m_tree.path();
    UpdateData(false);
    return true;
  }
  return afx::CDialog::OnCommand(WParam, LParam);
}

// The name must be an absolute path below the root; a missing directory is
// created after a question. The directory becomes the project directory.
void CChooseDirectoryDlg::OnOK() {
  if (!UpdateData(true))
    return;
  const std::string Name = m_name;
  // "/ab" is refused and "/abc" accepted. Testing the length first also ensures that Name[0] below
  // has a character to read.
  if (Name.size() <= 3) {
    RefuseControl(IDC_DIRECTORY_NAME, "Do not use root directory or full path < 4 characters");
    return;
  }
  if (Name[0] != '/') {
    RefuseControl(IDC_DIRECTORY_NAME, "Full path name required.  e.g. C:\\TESTDIR");
    return;
  }
  // Changing into the directory doubles as the test for its existence, so an existing one also
  // becomes the current directory.
  if (!os::ChangeDirectory(Name)) {
    // Any answer but Yes leaves the dialog open with the project directory unchanged.
    if (afx::AfxMessageBox("Directory " + Name + " not found:  create it ?", afx::MB_YESNO) !=
        afx::IDYES)
      return;
    if (!os::MakeDirectories(Name)) {
      RefuseControl(IDC_DIRECTORY_NAME, "Unable to make directory " + Name);
      return;
    }
  }
  setProjectDirectory(Name);
  EndDialog(win::IDOK);
}

// ---- Clarify Project Directory ------------------------------------------------------

CClarifyProjectDirDlg::CClarifyProjectDirDlg() : afx::CDialog(IDD_CLARIFY_PROJECT_DIR) {}

bool CClarifyProjectDirDlg::OnInitDialog() {
  // The base class runs first; the texts are then set on its controls. The caller must have filled
  // m_message and m_otherDirectory before DoModal.
  const bool Result = afx::CDialog::OnInitDialog();
  win::SetDlgItemText(m_hWnd, IDC_CLARIFY_TEXT, m_message.c_str());
  win::SetDlgItemText(m_hWnd, IDC_CLARIFY_RETAIN,
                      ("Retain " + ProjectDirectory + " as my Project Directory.").c_str());
  win::SetDlgItemText(m_hWnd, IDC_CLARIFY_CHANGE,
                      ("Change my Project Directory to " + m_otherDirectory).c_str());
  return Result;
}

bool CClarifyProjectDirDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  switch (win::LOWORD(static_cast<win::DWORD>(WParam))) {
  case IDC_CLARIFY_RETAIN:
    afx::AfxMessageBox(format("Project Directory retained as %s", ProjectDirectory.c_str()));
    EndDialog(win::IDOK);
    return true;
  case IDC_CLARIFY_CHANGE:
    // The message comes before the change because it quotes the old directory from
    // ProjectDirectory, which the next call overwrites.
    afx::AfxMessageBox(format("Project Directory changed from %s to %s", ProjectDirectory.c_str(),
                              m_otherDirectory.c_str()));
    setProjectDirectory(m_otherDirectory);
    EndDialog(win::IDOK);
    return true;
  case IDC_CLARIFY_BROWSE: {
    // The nested dialog stores the directory itself in its OnOK. Its result is not looked at, so
    // this dialog closes with IDOK even when the choice was cancelled and the old directory
    // remains.
    CChooseDirectoryDlg Choose;
    Choose.DoModal();
    EndDialog(win::IDOK);
    return true;
  }
  default:
    return afx::CDialog::OnCommand(WParam, LParam);
  }
}
