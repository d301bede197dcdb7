// The three information dialogs: Please Wait (111), About (110) and About
// Add-Ons (109) with their controllers. (The context help of the Help
// buttons and the Help menu is in ContextHelp.h.)
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/ContextHelp.h"
#include "engine/gui/DialogWindows.h"

#include <functional>
#include <string>
#include <vector>

// ---- Please Wait ------------------------------------------------------------

constexpr size_t PleaseWaitTextSize = 1024;
void LaunchPleaseWait(const char *Text);
void PleaseWaitDialogCallback(int32_t EventCode);
void DropPleaseWait();
// The message the dialog shows.
const char *PleaseWaitText();

// ---- About and About Add-Ons ------------------------------------------------

void AboutZynarisDialogCallback(int32_t EventCode);
void AboutAddOnsDialogCallback(int32_t EventCode);

// What the About Add-Ons dialog lists of a loaded add-on.
struct AddOnSummary_s {
  std::string Name;
  std::string Version;
  std::string Author;
  Boolean_t IsDll = true;  // library type 1
  std::string LibraryName; // the module's file name, as the add-on layer makes it
  std::string FullPath;    // empty: not available
  std::string Initializer; // empty: the standard one
};
// The loaded add-ons in list order; the add-on layer installs its own (the
// stand-in has none).
void InstallAddOnSummaries(std::function<std::vector<AddOnSummary_s>()> Source);
// The text of the About Add-Ons dialog; an empty path reads "Not available".
std::string AboutAddOnsText(const std::string &HostPath, const std::string &LibraryPath,
                            const std::vector<AddOnSummary_s> &AddOns);

// Launchers of the three dialogs.
void LaunchPleaseWaitDialog(RegisteredWindow_c *Parent, DialogMode_e Mode);
void LaunchAboutZynarisDialog(RegisteredWindow_c *Parent, DialogMode_e Mode);
void LaunchAboutAddOnsDialog(RegisteredWindow_c *Parent, DialogMode_e Mode);
// The Help menu's two information topics (1029 About, 1028 add-ons).
void LaunchInfoDialog(int32_t Dialog);

void ResetHelpTopics();
