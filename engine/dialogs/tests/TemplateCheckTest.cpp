// Every dialog template of the engine as a user sees it: each made with the
// dialog font and the engine's multi-line buttons attached, every caption
// measured against its control and every control kept inside the dialog.
// The dialogs that show picture buttons or stack controls shown one set at
// a time, opened as the engine opens them: each picture button showing a
// picture of its own, each shown control whole, none hiding another.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/Sidebar.h"
#include "platform/win/DialogCheck.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The sidebar and Quick Edit for large fonts: chosen only when the
// system's dialog base unit is wider than 9 pixels, which it never is
// here, and laid out for the larger font such a system has.
const std::vector<int> LargeFontTemplates = {3402, 4658};

// A 3D block of 4 x 3 x 2 points with X, Y, Z and H, shown in 3D.
constexpr const char *Volume = "$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n";

// A dialog opened on data it takes, the templates it is made of, and the
// radio buttons that each show another set of its controls (clicked one
// after the other, the dialog checked after each).
struct Case_s {
  int32_t Number;
  std::string Setup;
  std::vector<int> Templates;
  std::vector<int> Choices = {};
};

// Each dialog with picture buttons.
const std::vector<Case_s> PictureDialogs = {
    {142, "", {4657, 4658}}, // Quick Edit (either size: one controller)
    {143, "", {4659}},       // Translate/Magnify
    {9, "$!FRAMEMODE = TWOD\n", {211}},
    {8, "$!FRAMEMODE = XY\n", {195}},
    {7, "$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n", {179}},
    {5,
     "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n"
     "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1 Y = 0.5 }\n",
     {150}},
    {29, "", {}},                              // Edit Axis: its boxes belong to the sheet
    {91, "", {2912, 2929, 2933}},              // Read Data Options
    {144, Volume, {4687}, {4689, 4690, 4691}}, // 3D Rotate: XYZ-axis, spherical, roller-ball
    {6, "", {159}},                            // Animate IJK-Planes
    {4, "$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n", {112}},
    {67, "", {1867}}, // Extract Slice
};

class EngineTemplateTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    std::string block = "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE I=4, J=3, K=2, F=POINT\n";
    for (int k = 0; k < 2; k++)
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++)
          block += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) + " " +
                   std::to_string(i + j + k) + "\n";
    WriteText(Root / "block.dat", block);
  }
  // Owner-drawn buttons of the engine's templates are multi-line buttons,
  // except picture buttons.
  void Dress(win::HWND Dialog, const win::DialogTemplate &T) {
    for (const win::DialogItemTemplate &Item : T.Items)
      if (Item.ClassName == "Button" && (Item.Style & win::BS_TYPEMASK) == win::BS_OWNERDRAW &&
          !(Item.Style & win::BS_BITMAP)) {
        auto &Button = Buttons.emplace_back(std::make_unique<CQZMultilineButton>());
        Button->SubclassDlgItem(Item.Id, Dialog);
      }
  }
  void Run(const std::string &Text) {
    std::ofstream(Root / "setup.mcr") << "#!MC 750\n" << Text << "$!REDRAW\n";
    ASSERT_TRUE(Action_RunMacro((Root / "setup.mcr").string().c_str())) << Text;
  }
  // Each case's dialog opened, checked as each of its choices shows it
  // ("dialog 144 \"3D Rotate\"", and " with 4690" after a choice) and
  // closed.
  void CheckEach(const std::vector<Case_s> &Cases,
                 const std::function<void(win::HWND, const std::string &)> &Check) {
    std::map<int32_t, int> seen; // a dialog opened again is pictured as "-2", "-3" ..
    for (const Case_s &c : Cases) {
      const int again = ++seen[c.Number];
      const std::string picture = "checked-dialog-" + std::to_string(c.Number) +
                                  (again > 1 ? "-" + std::to_string(again) : "");
      Run(c.Setup);
      const ControlId_t id = MakeControlId(static_cast<uint32_t>(c.Number), 0, 0);
      DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id, FindDialogLauncher(c.Number),
                DialogMode_Modeless);
      ASSERT_TRUE(DlgIsUp(id)) << "dialog " << c.Number << ": "
                               << testing::PrintToString(BoxTexts());
      win::testing::Driver dialog(DlgIdToWindow(id));
      const std::string name =
          "dialog " + std::to_string(c.Number) + " \"" + dialog.Caption() + "\"";
      dialog.Screenshot(picture);
      Check(dialog.Window(), name);
      for (int choice : c.Choices) {
        dialog.Click(choice);
        dialog.Screenshot(picture + "-with-" + std::to_string(choice));
        Check(dialog.Window(), name + " with " + std::to_string(choice));
      }
      DlgDrop(id);
    }
  }
  std::vector<std::unique_ptr<CQZMultilineButton>> Buttons;
};

TEST_F(EngineTemplateTest, EveryCaptionFitsItsControl) {
  ASSERT_LE(win::LOWORD(static_cast<uintptr_t>(win::GetDialogBaseUnits())), 9);
  const std::vector<std::string> Faults = win::testing::ModuleTemplateFaults(
      "libzyn", [this](win::HWND Dialog, const win::DialogTemplate &T) { Dress(Dialog, T); },
      MainWindow, LargeFontTemplates);
  for (const std::string &Fault : Faults)
    ADD_FAILURE() << Fault;
}

TEST_F(EngineTemplateTest, EveryPictureButtonShowsAPicture) {
  std::set<int> opened = {3401, 3402}; // the sidebar (either size) is up with the main window
  // The sidebar's spare tool button (event 5706) starts no tool, so it
  // shows no picture.
  const win::testing::BlankPictureAllowed spareToolButton{ToolBox, 26};
  std::vector<std::string> faults =
      win::testing::PictureFaults(SidebarDialogBar->m_hWnd, "the sidebar", {spareToolButton});
  CheckEach(PictureDialogs, [&faults](win::HWND Dialog, const std::string &Name) {
    for (std::string &fault : win::testing::PictureFaults(Dialog, Name))
      faults.push_back(std::move(fault));
  });
  for (const Case_s &c : PictureDialogs)
    opened.insert(c.Templates.begin(), c.Templates.end());
  for (const std::string &fault : faults)
    ADD_FAILURE() << fault;
  // No template with picture buttons is left out, and each button box of
  // a template has its pictures, shown or not.
  const win::HINSTANCE module = win::GetModuleHandle("libzyn");
  for (int id : win::DialogTemplateIds(module)) {
    const win::DialogTemplate &t = *win::FindDialogTemplate(module, id);
    if (win::testing::HasPictureButtons(t)) {
      EXPECT_TRUE(opened.count(id)) << "template " << id << " holds picture buttons";
    }
    for (const win::DialogItemTemplate &item : t.Items)
      if (item.ClassName == "ToolbarWindow32") {
        const std::vector<GlyphRows> *pictures = FindBoxPictures(item.Id);
        EXPECT_TRUE(pictures && !pictures->empty())
            << "template " << id << ": box " << item.Id << " has no pictures";
      }
  }
}

// What a dialog shows: every caption whole (a drop-down list's widest
// entry too), no control hiding part of another or cut off at the edge.
// Each drop-down list is opened and closed first: some get their entries
// as they open.
std::vector<std::string> ShownFaults(win::HWND Window, const std::string &Name) {
  for (win::HWND control : win::testing::DescendantWindows(Window))
    if (win::GetClassName(control) == "ComboBox" && win::IsWindowVisible(control)) {
      win::SendMessage(control, win::CB_SHOWDROPDOWN, 1, 0);
      win::SendMessage(control, win::CB_SHOWDROPDOWN, 0, 0);
    }
  std::vector<std::string> faults;
  for (auto check :
       {win::testing::CaptionFaults, win::testing::EdgeFaults, win::testing::OverlapFaults})
    for (std::string &fault : check(Window, Name, true))
      faults.push_back(std::move(fault));
  return faults;
}

TEST_F(EngineTemplateTest, TheOpenedDialogsShowTheirControlsWholeAndApart) {
  std::vector<Case_s> cases = PictureDialogs;
  // The axis sheet's chooser of each frame mode, and the 3D orientation
  // axis with its presets' list.
  cases.push_back({29, "$!FRAMEMODE = XY\n", {}});
  cases.push_back({29, Volume, {}});
  cases.push_back({38, Volume, {}});
  std::vector<std::string> faults;
  for (bool xy : {false, true}) {
    SidebarDialogBar->ShowFieldLayerControls(!xy);
    SidebarDialogBar->ShowXYLayerControls(xy);
    win::testing::Driver(SidebarDialogBar->m_hWnd)
        .Screenshot(xy ? "checked-sidebar-xy" : "checked-sidebar-field");
    for (std::string &fault : ShownFaults(SidebarDialogBar->m_hWnd, "the sidebar"))
      faults.push_back(std::move(fault));
  }
  CheckEach(cases, [&faults](win::HWND Dialog, const std::string &Name) {
    for (std::string &fault : ShownFaults(Dialog, Name))
      faults.push_back(std::move(fault));
  });
  for (const std::string &fault : faults)
    ADD_FAILURE() << fault;
}

} // namespace
