// The windows of the Load DataFile Options sheet: the three page templates,
// the sheet's button row (OK, Cancel, Help under the pages), and the
// translation of every notification into the controller's event code.
#include "engine/base/ErrorReport.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/ReadDataOptsInternal.h"
#include "engine/dialogs/files/ReadDataOptsSheet.h"
#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenuResource.h"

#include <array>
#include <memory>
#include <vector>

namespace readopts {
namespace {

constexpr int HelpButton = 57670;
constexpr int FrameModeIds[3] = {2925, 2926, 2927};

constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
constexpr win::DWORD Field = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;
constexpr win::DWORD OneList = win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
constexpr win::DWORD ManyList = OneList | win::LBS_EXTENDEDSEL;

// The by-name and by-position groups of the Vars page.
constexpr int ByNameGroup[] = {2937, 2938, 2939, 2940, 2941, 2942, 2943,
                               2944, 2945, 2946, 2947, 2948, 2956};
constexpr int ByPositionGroup[] = {2949, 2950, 2951, 2952};

struct PageEvent_s {
  enum Kind_e { Clicked, Commit, ListSelect, ListEnd };
  int Control;
  Kind_e Kind;
  int32_t Code;
  int32_t Code2 = 0; // a list's double click
};

using E = PageEvent_s;

const std::vector<PageEvent_s> GeneralEvents = {
    {DataBox, E::Clicked, 22360},   {TextBox, E::Clicked, 22347}, {GeomBox, E::Clicked, 22350},
    {LabelsBox, E::Clicked, 22355}, {2918, E::Commit, 22366},     {2920, E::Commit, 22368},
    {2922, E::Commit, 22370},       {2925, E::Clicked, 22372},    {2926, E::Clicked, 22373},
    {2927, E::Clicked, 22374}};
const std::vector<PageEvent_s> ZonesEvents = {{ZoneList, E::ListSelect, 22361, 22362},
                                              {ZonesCollapse, E::Clicked, 22345}};
const std::vector<PageEvent_s> VarsEvents = {{ByNameRadio, E::Clicked, 22377},
                                             {ByPositionRadio, E::Clicked, 22378},
                                             {FilesList, E::ListEnd, 22393},
                                             {NamesList, E::ListSelect, 22380, 22381},
                                             {MoveAllButton, E::Clicked, 22385},
                                             {MoveButton, E::Clicked, 22384},
                                             {CombineButton, E::Clicked, 22386},
                                             {RemoveButton, E::Clicked, 22388},
                                             {RemoveAllButton, E::Clicked, 22387},
                                             {LoadList, E::ListSelect, 22390, 22391},
                                             {PositionList, E::ListSelect, 22363, 22364},
                                             {VarsCollapse, E::Clicked, 22346}};

class CQZReadDataOptsPage : public CQZEnginePage {
public:
  CQZReadDataOptsPage(int32_t Number, int Template, int Index,
                      const std::vector<PageEvent_s> &Events)
      : CQZEnginePage(Number, Template), m_index(Index), m_events(Events) {}

  CQZBMButtonBox m_frameModes;

protected:
  void CreatePageControls() override;
  void OnPageShown() override { ReadDataOptsSheetCallback(22300 + m_index); }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override;

private:
  const PageEvent_s *Find(int Control, PageEvent_s::Kind_e Kind) const {
    for (const PageEvent_s &e : m_events)
      if (e.Control == Control && e.Kind == Kind)
        return &e;
    return nullptr;
  }
  intptr_t Commit(int Control);

  int m_index;
  std::vector<PageEvent_s> m_events;
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
};

void CQZReadDataOptsPage::CreatePageControls() {
  for (const PageEvent_s &e : m_events) {
    if (e.Kind != PageEvent_s::Commit)
      continue;
    auto edit = std::make_unique<CQZEdit>();
    if (edit->SubclassDlgItem(e.Control, m_hWnd))
      m_edits.push_back(std::move(edit));
  }
  if (GetDlgItem(FrameModeBox))
    m_frameModes.Setup(FrameModeBox, m_hWnd, FrameModeIds, 3, true);
}

bool CQZReadDataOptsPage::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int id = win::LOWORD(WParam);
  const win::UINT code = win::HIWORD(WParam);
  const PageEvent_s *e = nullptr;
  if (id >= FrameModeIds[0] && id <= FrameModeIds[2] && (e = Find(id, PageEvent_s::Clicked))) {
    // A frame-mode button checks itself in its box first.
    m_frameModes.CheckButton(id - FrameModeIds[0], true);
    ReadDataOptsSheetCallback(e->Code);
    return true;
  }
  if (code == win::BN_CLICKED && (e = Find(id, PageEvent_s::Clicked))) {
    ReadDataOptsSheetCallback(e->Code);
    return true;
  }
  if ((code == win::LBN_SELCHANGE || code == win::LBN_DBLCLK) &&
      (e = Find(id, PageEvent_s::ListSelect))) {
    ReadDataOptsSheetCallback(code == win::LBN_DBLCLK ? e->Code2 : e->Code);
    return true;
  }
  // A drop-down list that closes, picked or cancelled.
  if ((code == win::CBN_SELENDOK || code == 10) && (e = Find(id, PageEvent_s::ListEnd))) {
    ReadDataOptsSheetCallback(e->Code);
    return true;
  }
  return CQZBasePage::OnCommand(WParam, LParam);
}

intptr_t CQZReadDataOptsPage::Commit(int Control) {
  const PageEvent_s *e = Find(Control, PageEvent_s::Commit);
  if (!e || EditCommitInProgress)
    return 0;
  const win::HWND self = m_hWnd;
  const intptr_t swallow =
      RunGuardedCommit(ReadDataOptsSheetCallback, e->Code, GetDlgItem(Control));
  if (!win::IsWindow(self))
    return swallow;
  // A field left behind shows the start of its text.
  const win::HWND field = GetDlgItem(Control);
  if (field && win::GetFocus() != field)
    ShowFieldStart(field);
  return swallow;
}

bool CQZReadDataOptsPage::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                                    intptr_t *Result) {
  if (Message == EditCommitRequest) {
    *Result = Commit(static_cast<int>(WParam));
    return true;
  }
  return CQZBasePage::OnMessage(Message, WParam, LParam, Result);
}

class CQZReadDataOptsSheet : public CQZBaseSheet {
public:
  explicit CQZReadDataOptsSheet(win::HWND Parent, int FirstPage)
      : CQZBaseSheet("Load DataFile Options", Parent, SheetNumber, FirstPage) {
    m_psh.dwFlags |= afx::PSH_NOAPPLYNOW;
    m_pages[0] = std::make_unique<CQZReadDataOptsPage>(GeneralNumber, 2912, 0, GeneralEvents);
    m_pages[1] = std::make_unique<CQZReadDataOptsPage>(ZonesNumber, 2929, 1, ZonesEvents);
    m_pages[2] = std::make_unique<CQZReadDataOptsPage>(VarsNumber, 2933, 2, VarsEvents);
    for (auto &page : m_pages)
      AddPage(page.get());
  }
  ~CQZReadDataOptsSheet() override {
    for (auto &page : m_pages)
      page.reset();
  }
  static void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode);
  CQZReadDataOptsPage *Page(int Index) const { return m_pages[static_cast<size_t>(Index)].get(); }

protected:
  void CreateSheetControls() override;
  void InitSheetControls() override { ReadDataOptsSheetCallback(0); }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    switch (win::LOWORD(WParam)) {
    case win::IDOK:
      ReadDataOptsSheetCallback(5);
      return true;
    case win::IDCANCEL:
      ReadDataOptsSheetCallback(15);
      return true;
    case HelpButton:
      ShowContextHelp(1082);
      return true;
    default:
      return CQZBaseSheet::OnCommand(WParam, LParam);
    }
  }

private:
  std::array<std::unique_ptr<CQZReadDataOptsPage>, 3> m_pages;
};

// OK, Cancel and Help of 50 x 14 dialog units in one row under the pages,
// the free width split into four equal gaps, centred in the space below
// the pages and 3 pixels lower, in the page's font.
void CQZReadDataOptsSheet::CreateSheetControls() {
  SetTitle("Load DataFile Options");
  const win::HWND page = ActivePageWindow();
  win::RECT size{0, 0, 50, 14};
  if (page)
    win::MapDialogRect(page, &size);
  const int w = size.right, h = size.bottom;
  win::RECT client;
  win::GetClientRect(m_hWnd, &client);
  int pageBottom = client.bottom - h - 12;
  if (page) {
    win::RECT r;
    win::GetWindowRect(page, &r);
    win::POINT bottom{r.right, r.bottom};
    win::ScreenToClient(m_hWnd, &bottom);
    pageBottom = bottom.y;
  }
  const int gap = (client.right - 3 * w) / 4;
  const int y = pageBottom + (client.bottom - pageBottom - h) / 2 + 3;
  const win::HFONT font(
      static_cast<uint32_t>(win::SendMessage(page ? page : m_hWnd, win::WM_GETFONT, 0, 0)));
  win::HWND ok = win::GetDlgItem(m_hWnd, win::IDOK);
  win::HWND cancel = win::GetDlgItem(m_hWnd, win::IDCANCEL);
  win::HWND help = win::CreateWindowEx(0, "Button", "Help", win::WS_CHILD | win::WS_VISIBLE | Push,
                                       0, 0, w, h, m_hWnd, HelpButton, nullptr, nullptr);
  const win::HWND row[3] = {ok, cancel, help};
  const char *texts[3] = {"OK", "Cancel", "Help"};
  for (int i = 0; i < 3; i++) {
    if (!row[i])
      continue;
    win::SetWindowText(row[i], texts[i]);
    win::ShowWindow(row[i], win::SW_SHOW);
    win::MoveWindow(row[i], gap + i * (w + gap), y, w, h, false);
    win::SendMessage(row[i], win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
  }
}

// The sheet drops itself from its own handlers, so its object goes only at
// the next launch or reset; the holders outlive the window system.
struct SheetHolders_s {
  std::unique_ptr<CQZReadDataOptsSheet> Sheet, Dropped;
};
SheetHolders_s &Holders() {
  static SheetHolders_s *holders = new SheetHolders_s();
  return *holders;
}

CQZReadDataOptsSheet *LiveSheet() {
  CQZReadDataOptsSheet *sheet = Holders().Sheet.get();
  return sheet && win::IsWindow(sheet->Window()) ? sheet : nullptr;
}

void CQZReadDataOptsSheet::Launch(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  SheetHolders_s &h = Holders();
  h.Dropped.reset();
  if (h.Sheet && !win::IsWindow(h.Sheet->Window()))
    h.Dropped = std::move(h.Sheet);
  const win::HWND parent = Parent ? Parent->Window() : win::HWND();
  const int first = ReadDataOptsStartPage < 0 ? 2 : ReadDataOptsStartPage;
  h.Sheet = std::make_unique<CQZReadDataOptsSheet>(parent, first);
  if (!h.Sheet->CreateModeless(parent, Mode)) {
    h.Sheet.reset();
    ReportError("Unable to open the \"Load DataFile Options\" dialog.");
  }
}

win::DialogTemplate PageTemplate(const char *Tab, std::vector<win::DialogItemTemplate> Items) {
  win::DialogTemplate t = SheetPageFrame(Tab, 290, 170);
  t.Items = std::move(Items);
  return t;
}

win::DialogItemTemplate Text(int Id, const char *Label, int X, int Y, int W, int H = 9) {
  return win::DialogItem(Id, "Static", Label, win::SS_LEFT, X, Y, W, H);
}

void AddReadDataOptsResources(win::ResourceTable *Table) {
  using win::DialogItem;
  Table->Strings[FrameModeBox] = "3";
  // 3D, 2D and XY, as the sidebar's frame-mode buttons show them.
  std::vector<GlyphRows> modes = buttonpictures::FrameModes();
  modes.resize(3);
  AddBoxPictures(FrameModeBox, std::move(modes));
  Table->Dialogs[2912] = PageTemplate(
      "General",
      {Text(2928, "Select General Loading Options", 8, 6, 200),
       DialogItem(DataBox, "Button", "&Field data", Check, 16, 22, 100, 10),
       DialogItem(TextBox, "Button", "&Text", Check, 16, 34, 100, 10),
       DialogItem(GeomBox, "Button", "&Geometries", Check, 16, 46, 100, 10),
       DialogItem(LabelsBox, "Button", "&Custom labels", Check, 16, 58, 100, 10),
       Text(2917, "&I-Skip", 150, 24, 30), DialogItem(2918, "Edit", "", Field, 184, 22, 60, 12),
       Text(2919, "&J-Skip", 150, 40, 30), DialogItem(2920, "Edit", "", Field, 184, 38, 60, 12),
       Text(2921, "&K-Skip", 150, 56, 30), DialogItem(2922, "Edit", "", Field, 184, 54, 60, 12),
       Text(FrameModeLabel, "Initial Frame Mode", 16, 84, 120),
       DialogItem(FrameModeBox, "ToolbarWindow32", "", win::WS_CHILD, 16, 96, 90, 28)});
  Table->Dialogs[2929] = PageTemplate(
      "Zones", {Text(ZonesLabel, "&Select Zones to Load", 8, 6, 200),
                DialogItem(ZoneList, "ListBox", "", ManyList, 8, 18, 274, 124),
                DialogItem(ZonesCollapse, "Button", "&Collapse Zone and Variable Lists", Check, 8,
                           148, 200, 10)});
  Table->Dialogs[2933] = PageTemplate(
      "Vars",
      {Text(LoadVarsLabel, "Load Variables", 8, 6, 60),
       DialogItem(ByNameRadio, "Button", "By &Name", Radio | win::WS_GROUP, 72, 5, 60, 10),
       DialogItem(ByPositionRadio, "Button", "By &Position", Radio, 136, 5, 70, 10),
       Text(FilesLabel, "&Show Variables From", 8, 22, 80),
       DialogItem(FilesList, "ComboBox", "",
                  win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 8, 32, 110, 80),
       DialogItem(NamesList, "ListBox", "", OneList, 8, 48, 110, 88),
       DialogItem(MoveAllButton, "Button", "Move &All >>", Push, 122, 48, 56, 14),
       DialogItem(MoveButton, "Button", "&Move >>", Push, 122, 66, 56, 14),
       DialogItem(CombineButton, "Button", "&Combine >>", Push, 122, 84, 56, 14),
       DialogItem(RemoveButton, "Button", "<< &Remove", Push, 122, 102, 56, 14),
       DialogItem(RemoveAllButton, "Button", "<< R&emove All", Push, 122, 120, 56, 14),
       Text(LoadLabel, "&Variables to Load", 182, 22, 100),
       DialogItem(LoadList, "ListBox", "", OneList, 182, 32, 100, 104),
       Text(2946, "Select from both lists to combine non-matching variable names.", 8, 138, 274),
       Text(UnmatchedNote,
            "* This variable name or list of variable names is not matched in all files.", 8, 148,
            274),
       Text(ReloadNote, "The Variables to Load require reloading the original DataFiles.", 8, 158,
            274),
       Text(PositionLabel, "Select Variables &to Load", 8, 22, 200),
       DialogItem(PositionList, "ListBox", "", ManyList, 8, 32, 274, 104),
       Text(PositionNote, "* The variable name for this position differs between files.", 8, 140,
            274),
       DialogItem(VarsCollapse, "Button", "Collapse &Zone and Variable Lists", Check, 8, 152, 200,
                  10)});
}

} // namespace

void SetFrameModeButtons(int32_t Mode, bool Enable) {
  CQZReadDataOptsSheet *sheet = LiveSheet();
  if (!sheet || !sheet->Page(0)->GetSafeHwnd())
    return;
  CQZBMButtonBox &box = sheet->Page(0)->m_frameModes;
  const bool shown = Mode >= 1 && Mode <= 3;
  box.CheckButton(shown ? Mode - 1 : -1, true);
  for (int i = 0; i < 3; i++)
    box.EnableButton(i, Enable);
  DlgSetSensitivity(G(FrameModeLabel), Enable);
}

void ShowVarsGroup(bool ByName) {
  for (int id : ByNameGroup) {
    DlgSetVisibility(V(id), ByName);
    DlgSetSensitivity(V(id), ByName);
  }
  for (int id : ByPositionGroup) {
    DlgSetVisibility(V(id), !ByName);
    DlgSetSensitivity(V(id), !ByName);
  }
}

void FocusSheetOk() {
  if (CQZReadDataOptsSheet *sheet = LiveSheet())
    win::SetFocus(win::GetDlgItem(sheet->Window(), win::IDOK));
}

} // namespace readopts

void InstallReadDataOptsSheet() {
  AddEngineResourceAdder(readopts::AddReadDataOptsResources);
  RegisterDialogLauncher(readopts::SheetNumber, readopts::CQZReadDataOptsSheet::Launch);
}

void ResetReadDataOptsWindows() {
  readopts::Holders().Sheet.reset();
  readopts::Holders().Dropped.reset();
}
