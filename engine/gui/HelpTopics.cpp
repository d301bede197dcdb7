// The information dialogs (see HelpTopics.h).
#include "engine/gui/HelpTopics.h"
#include "engine/base/ServiceCensus.h"

#include "engine/gui/DialogBase.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/Help.h"
#include "engine/gui/Interrupts.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

// Shows the Please Wait, About and About Add-Ons dialogs through one dialog class that reports its
// events to a controller function as numbers. A launch goes through DlgLaunch to a launcher, which
// builds the dialog; on event 0 the controller fills the controls, and on the closing event it
// drops the dialog. Please Wait also works with the interrupt table: while it is up, its Cancel
// button is registered to set InterruptFlag. LaunchPleaseWait is paired with DropPleaseWait, which
// turns general interrupt marking back on.
constexpr int32_t PleaseWaitNumber = 111;
constexpr int32_t AboutNumber = 110;
constexpr int32_t AboutAddOnsNumber = 109;
constexpr ControlId_t PleaseWaitCancel = MakeControlId(PleaseWaitNumber, 0, 2);
constexpr int PleaseWaitMessageControl = 3634;

char PleaseWaitMessage[PleaseWaitTextSize] = "";
std::function<std::vector<AddOnSummary_s>()> AddOnSource;

ControlId_t HelpDialogId(int32_t Number) {
  return MakeControlId(Number, 0, 0);
}

Boolean_t IsUp(int32_t Number) {
  return DlgIsUp(HelpDialogId(Number));
}

ControlId_t MainWindowId() {
  return HelpDialogId(1);
}

// An information dialog: its controller hears 0 when it opens, 5 for OK
// and 15 for Cancel. The About boxes have OK alone, so Escape (which comes
// as Cancel) closes them as OK does.
class CQZInfoDialog : public CQZBaseDialog {
public:
  // Please Wait alone has a Cancel event of its own; for the other numbers m_hasCancel is false
  // and OnCancel sends 5.
  CQZInfoDialog(DialogMode_e Mode, int TemplateId, int32_t Number, void (*Callback)(int32_t))
      : CQZBaseDialog(Mode, TemplateId, Number), m_callback(Callback),
        m_hasCancel(Number == PleaseWaitNumber) {}

protected:
  Boolean_t SubclassControls() override { return true; }
  bool OnInitDialog() override {
    CQZBaseDialog::OnInitDialog();
    m_callback(0);
    return true;
  }
  void OnOK() override { m_callback(5); }
  void OnCancel() override { m_callback(m_hasCancel ? 15 : 5); }

private:
  void (*m_callback)(int32_t);
  Boolean_t m_hasCancel;
};

void Launch(win::HWND Parent, DialogMode_e Mode, int TemplateId, int32_t Number,
            void (*Callback)(int32_t)) {
  // DoModal returns once the dialog is closed, so a modal dialog can live on the stack. A modeless
  // one outlives this call and needs the heap; it is deleted here just when its window could not
  // be created.
  if (Mode == DialogMode_Modal) {
    CQZInfoDialog dialog(Mode, TemplateId, Number, Callback);
    dialog.DoModal();
    return;
  }
  auto *dialog = new CQZInfoDialog(Mode, TemplateId, Number, Callback);
  if (!dialog->CreateModeless(Parent))
    delete dialog;
}

// dladdr names the loaded module that contains the address, and realpath makes that name absolute.
// A failure of either gives an empty string, which AboutAddOnsText shows as not available.
std::string ModulePath(const void *Address) {
  Dl_info info{};
  if (dladdr(Address, &info) && info.dli_fname) {
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved))
      return resolved;
  }
  return std::string();
}

std::string HostPath() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length; an error
  // (-1) or an empty result gives an empty path.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

} // namespace

// ---- Please Wait ------------------------------------------------------------

const char *PleaseWaitText() {
  return PleaseWaitMessage;
}

void LaunchPleaseWaitDialog(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  Launch(ParentWindow(Parent), Mode, PleaseWaitTemplateId, PleaseWaitNumber,
         PleaseWaitDialogCallback);
}

void LaunchPleaseWait(const char *Text) {
  if (!GlobalStyle.Interface.ShowWaitDialogs)
    return;
  // Callers pass short fixed texts; a longer one is cut to the buffer.
  std::snprintf(PleaseWaitMessage, sizeof PleaseWaitMessage, "%s", Text ? Text : "");
  // The message must be in the buffer before the launch, because the controller copies it into the
  // dialog on event 0.
  DlgLaunch(MainWindowId(), HelpDialogId(PleaseWaitNumber), LaunchPleaseWaitDialog,
            DialogMode_ModelessLocked);
  // The work that follows pumps no paint messages: the dialog and its
  // message are painted now, and the screen keeps that picture.
  if (win::HWND dialog = ControlWindow(HelpDialogId(PleaseWaitNumber)))
    win::UpdateWindow(dialog);
}

void PleaseWaitDialogCallback(int32_t EventCode) {
  if (EventCode == 0) {
    // With marking off, other input found while polling no longer sets InterruptFlag; a hit on the
    // registered Cancel button still does. Registering also clears the flag, so an earlier
    // interrupt does not end the new work.
    SetInterruptMarking(false);
    RegisterInterruptButton(PleaseWaitCancel, &InterruptFlag);
    SetControlText(MakeControlId(PleaseWaitNumber, 0, PleaseWaitMessageControl), PleaseWaitMessage);
  } else if (EventCode == 15) {
    // After Cancel the marking stays off until the working code calls DropPleaseWait.
    DlgDrop(HelpDialogId(PleaseWaitNumber));
    UnregisterInterruptButton(PleaseWaitCancel);
  }
}

void DropPleaseWait() {
  if (GlobalStyle.Interface.ShowWaitDialogs && IsUp(PleaseWaitNumber)) {
    DlgDrop(HelpDialogId(PleaseWaitNumber));
    UnregisterInterruptButton(PleaseWaitCancel);
  }
  // This stands outside the test so that marking returns even when Cancel has already closed the
  // dialog or wait dialogs are switched off.
  SetInterruptMarking(true);
}

// ---- About and About Add-Ons ------------------------------------------------

void LaunchAboutZynarisDialog(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  Launch(ParentWindow(Parent), Mode, AboutTemplateId, AboutNumber, AboutZynarisDialogCallback);
}

void LaunchAboutAddOnsDialog(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  Launch(ParentWindow(Parent), Mode, AboutAddOnsTemplateId, AboutAddOnsNumber,
         AboutAddOnsDialogCallback);
}

void LaunchInfoDialog(int32_t Dialog) {
  // A number other than 110 gets the add-ons launcher, while the dialog id is still made from the
  // number passed in.
  bool about = Dialog == AboutNumber;
  DlgLaunch(MainWindowId(), HelpDialogId(Dialog),
            about ? LaunchAboutZynarisDialog : LaunchAboutAddOnsDialog, DialogMode_ModelessLocked);
}

void AboutZynarisDialogCallback(int32_t EventCode) {
  if (EventCode == 0) {
    std::string version = std::string("Zynaris Version: ") + EngineVersionText;
    SetControlText(MakeControlId(AboutNumber, 0, 3624), version.c_str());
    SetControlText(MakeControlId(AboutNumber, 0, 3623), "        for MS-WINDOWS");
  } else if (EventCode == 5) {
    DlgDrop(HelpDialogId(AboutNumber));
  }
}

void InstallAddOnSummaries(std::function<std::vector<AddOnSummary_s>()> Source) {
  AddOnSource = std::move(Source);
}

// The add-on interface's summaries, for the census of the start.
ZYN_SERVICE_HOOK(AddOnSummaries, !AddOnSource)

std::string AboutAddOnsText(const std::string &HostPath, const std::string &LibraryPath,
                            const std::vector<AddOnSummary_s> &AddOns) {
  auto orNone = [](const std::string &Path) { return Path.empty() ? "Not available" : Path; };
  std::string text = "Zynaris Path: " + orNone(HostPath) + "\n";
  text += "LibZyn Path: " + orNone(LibraryPath) + "\n\n";
  if (AddOns.empty())
    return text + "No Add-Ons Available.";
  for (const AddOnSummary_s &a : AddOns) {
    text += a.Name + "\n";
    text += "    Version: " + a.Version + "\n";
    text += "    Author: " + a.Author + "\n";
    text += std::string("    Type: ") + (a.IsDll ? "Standard V7" : "ActiveX V7") + "\n";
    text += "    Library: " + a.LibraryName + "\n";
    if (a.IsDll)
      text += "    Full Path: " + orNone(a.FullPath) + "\n";
    // The initializer is printed even when the add-on names none, using the standard name; the
    // full path line appears for the DLL kind alone.
    text += "    Initializer: " + (a.Initializer.empty() ? "InitZynAddOn" : a.Initializer) + "\n";
    text += "\n";
  }
  return text;
}

void AboutAddOnsDialogCallback(int32_t EventCode) {
  if (EventCode == 0) {
    std::vector<AddOnSummary_s> addOns =
        AddOnSource ? AddOnSource() : std::vector<AddOnSummary_s>();
    // The address of this very function identifies the module that holds the engine code, which
    // may be a shared library or the host program itself.
    std::string text = AboutAddOnsText(
        HostPath(), ModulePath(reinterpret_cast<const void *>(&AboutAddOnsDialogCallback)), addOns);
    std::string shown;
    // A Windows edit control breaks lines at "\r\n", so "a\nb" is turned into "a\r\nb".
    for (char c : text) {
      if (c == '\n')
        shown += '\r';
      shown += c;
    }
    ControlId_t field = MakeControlId(AboutAddOnsNumber, 0, 3620);
    SetControlText(field, shown.c_str());
    // An empty selection at position 0 puts the caret at the start and leaves no text highlighted.
    if (win::HWND edit = ControlWindow(field))
      win::SendMessage(edit, win::EM_SETSEL, 0, 0);
  } else if (EventCode == 5) {
    DlgDrop(HelpDialogId(AboutAddOnsNumber));
  }
}

void ResetHelpTopics() {
  PlotAttrFieldPage = 0;
  PlotAttrXYPage = 0;
  PleaseWaitMessage[0] = '\0';
  AddOnSource = nullptr;
}
