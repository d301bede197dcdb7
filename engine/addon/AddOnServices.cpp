// The add-on layer's entries in the action, start-up, state-change and main
// menu services.
#include "engine/addon/AddOnServices.h"

#include "engine/action/ActionServices.h"
#include "engine/action/PromptActions.h"
#include "engine/addon/ActiveXAddOn.h"
#include "engine/addon/AddOnRegistry.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/StateChange.h"

#include <utility>
#include <vector>

std::vector<AddOnSummary_s> AddOnSummaries() {
  std::vector<AddOnSummary_s> summaries;
  // Entries follow load order. A standard add-on "foo" gets the file name "foo.so"; FullPath stays
  // empty for an automation add-on, and InitFunctionName is empty when the default applies.
  for (const AddOn_s *a = FirstAddOn(); a; a = a->Next)
    summaries.push_back({a->OfficialName, a->Version, a->Author, a->LibraryType == LibraryType_V7X,
                         MakeAddOnFileName(a->LibName.c_str(), a->LibraryType), a->FullPath,
                         a->InitFunctionName});
  return summaries;
}

void InstallAddOnServices() {
  // The table handed back is filled in and installed again, so entries not assigned here go back
  // unchanged; the blocks below do the same.
  ActionServices_s actions = InstallActionServices({});
  // Style is cast unchecked: OpenAddOnLibrary treats every value but LibraryType_V7X as
  // automation.
  actions.LoadAndInitAddOn = [](const char *Name, const char *Init, int32_t Style) {
    return LoadAndInitAddOn(Name, Init, LibraryType_e(Style));
  };
  actions.EnsureActiveXComponent = EnsureActiveXComponent;
  actions.DispatchAddOnMacroCommand = DispatchAddOnMacroCommand;
  InstallActionServices(std::move(actions));

  StartupActions_s startup = InstallStartupActions({});
  startup.InitAddOnLists = InitAddOnLists;
  // Start-up loads go through Action_LoadAddOn, not straight to LoadAndInitAddOn as above.
  startup.LoadAddOn = [](const char *Name, const char *Init, LibraryType_e Kind) {
    return Action_LoadAddOn(Name, Init, Kind);
  };
  InstallStartupActions(std::move(startup));

  StateChangeServices_s changes = InstallStateChangeServices({});
  changes.BroadcastStateChangeToAddOns = BroadcastStateChangeToAddOns;
  InstallStateChangeServices(std::move(changes));

  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.QueryToMopupAddOns = QueryToMopupAddOns;
  InstallMainMenuServices(std::move(menu));

  // Passes the function, not its result, so each call walks the list as it then stands.
  InstallAddOnSummaries(AddOnSummaries);
}
