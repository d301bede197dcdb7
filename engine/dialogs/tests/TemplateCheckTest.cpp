// Every dialog template of the engine as a user sees it: each made with the
// dialog font and the engine's multi-line buttons attached, every caption
// measured against its control; and every dialog that shows picture
// buttons opened as the engine opens it, each picture button showing a
// picture of its own.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/Sidebar.h"
#include "platform/win/DialogCheck.h"

#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace {

// The sidebar and Quick Edit for large fonts: chosen only when the
// system's dialog base unit is wider than 9 pixels, which it never is
// here, and laid out for the larger font such a system has.
const std::vector<int> LargeFontTemplates = {3402, 4658};

class EngineTemplateTest : public EngineDialogTest {
protected:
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
    std::ofstream(Root / "setup.mcr") << "#!MC 750\n" << Text;
    ASSERT_TRUE(Action_RunMacro((Root / "setup.mcr").string().c_str())) << Text;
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

// A 3D block of 4 x 3 x 2 points with X, Y, Z and H, shown in 3D.
constexpr const char *Volume = "$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n";

TEST_F(EngineTemplateTest, EveryPictureButtonShowsAPicture) {
  std::string block = "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE I=4, J=3, K=2, F=POINT\n";
  for (int k = 0; k < 2; k++)
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 4; i++)
        block += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) + " " +
                 std::to_string(i + j + k) + "\n";
  WriteText(Root / "block.dat", block);
  // Each dialog with picture buttons, opened on data it takes, and the
  // templates it is made of.
  struct Case_s {
    int32_t Number;
    std::string Setup;
    std::vector<int> Templates;
  };
  const Case_s Cases[] = {
      {142, "", {4657, 4658}}, // Quick Edit (either size: one controller)
      {143, "", {4659}},       // Translate/Magnify
      {9, "$!FRAMEMODE = TWOD\n", {211}},
      {8, "$!FRAMEMODE = XY\n", {195}},
      {7, "$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n", {179}},
      {5,
       "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1 Y = 0.5 }\n",
       {150}},
      {29, "", {}},                 // Edit Axis: its boxes belong to the sheet
      {91, "", {2912, 2929, 2933}}, // Read Data Options
      {144, Volume, {4687}},        // 3D Rotate
      {6, "", {159}},               // Animate IJK-Planes
      {4, "$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n", {112}},
      {67, "", {1867}}, // Extract Slice
  };
  std::set<int> opened = {3401, 3402}; // the sidebar (either size) is up with the main window
  // The sidebar's spare tool button (event 5706) starts no tool, so it
  // shows no picture.
  const win::testing::BlankPictureAllowed spareToolButton{ToolBox, 26};
  std::vector<std::string> faults =
      win::testing::PictureFaults(SidebarDialogBar->m_hWnd, "the sidebar", {spareToolButton});
  for (const Case_s &c : Cases) {
    Run(c.Setup);
    const ControlId_t id = MakeControlId(static_cast<uint32_t>(c.Number), 0, 0);
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id, FindDialogLauncher(c.Number),
              DialogMode_Modeless);
    ASSERT_TRUE(DlgIsUp(id)) << "dialog " << c.Number << ": " << testing::PrintToString(BoxTexts());
    const win::HWND window = DlgIdToWindow(id);
    win::testing::Driver(window).Screenshot("pictures-dialog-" + std::to_string(c.Number));
    for (std::string &fault :
         win::testing::PictureFaults(window, "dialog " + std::to_string(c.Number) + " \"" +
                                                 win::GetWindowTextString(window) + "\""))
      faults.push_back(std::move(fault));
    DlgDrop(id);
    opened.insert(c.Templates.begin(), c.Templates.end());
  }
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

} // namespace
