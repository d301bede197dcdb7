// The loaded add-ons and the callbacks they registered: the add-on list (in
// load order), the state-change, quit-query and macro-command callback
// lists, loading and initialising an add-on by the add-on name rules, and
// the release of everything at shut-down.
//
// A bare library name N (".dll" dropped) is the first of "N.so" and
// "libN.so" found in the engine library's folder, then in the engine home;
// a name with a separator is taken against the start directory, with ".so"
// added unless it is there. The
// current directory and the system's search are never used.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "engine/startup/Startup.h"

#include <cstdint>
#include <string>

// The callbacks as add-ons pass them (C calling convention).
extern "C" {
using AddOnStateChangeCallback_pf = void (*)(int32_t StateChange, ArbParam_t CallData);
using AddOnQuitQueryCallback_pf = ZynBoolean_t (*)();
using AddOnMacroCommandCallback_pf = ZynBoolean_t (*)(char *Command, char **ErrorMessage);
using AddOnInitFunction_pf = void (*)();
}

// One loaded add-on. The registered texts are empty until the add-on
// registers them during its init function.
struct AddOn_s {
  std::string OfficialName;
  std::string Version;
  std::string Author;
  LibraryType_e LibraryType = LibraryType_V7X;
  std::string LibName;          // as the caller passed it
  std::string InitFunctionName; // empty: "InitZynAddOn"
  Boolean_t HasInitFunctionName = false;
  std::string FullPath;   // the module's file, once loaded
  void *Handle = nullptr; // NULL until the add-on initialised
  Boolean_t OpenedAsModule = false;
  AddOn_s *Next = nullptr;
};

// The head of the add-on list (load order); NULL when none is loaded.
const AddOn_s *FirstAddOn();
// TRUE only while an add-on's init function runs; registration of the
// add-on's information is allowed then only, into LastAddOn().
extern Boolean_t AddOnBeingInitialized;
AddOn_s *LastAddOn();

// Empties the add-on list and the callback lists (start-up).
void InitAddOnLists();
// Loads and initialises one add-on; reports its own failures. FALSE only
// when its record cannot be made.
Boolean_t LoadAndInitAddOn(const char *LibName, const char *InitFunctionName,
                           LibraryType_e LibraryType);
// The name the add-on is known by in messages: the file-name part of
// LibName without a leading "lib" (when more follows).
std::string AddOnShortName(const char *LibName);
// The module file a standard add-on name stands for. Path is the file found
// (Exists); when there is none, the name it was looked for by: the whole
// path for a name with a separator, "N.so" for a bare name.
struct AddOnModule_s {
  std::string Path;
  Boolean_t Exists = false;
};
AddOnModule_s LocateAddOnModule(const char *LibName);
// The file LocateAddOnModule found, or "".
std::string FindAddOnModule(const char *LibName);
// The name shown for an add-on's file: LibName with ".so" for a standard one
// (unless it ends in ".so" already).
std::string MakeAddOnFileName(const char *LibName, LibraryType_e LibraryType);
// "Init Function: <name> Not Found in: <file>".
void ReportMissingInitFunction(const char *InitFunctionName, const char *FileName);

Boolean_t AddStateChangeCallback(AddOnStateChangeCallback_pf Callback);
Boolean_t AddQuitQueryCallback(AddOnQuitQueryCallback_pf Callback);
// One callback per add-on id (ids compare without regard to case); a second
// one is refused with a message and FALSE.
Boolean_t AddMacroCommandCallback(const char *AddOnId, AddOnMacroCommandCallback_pf Callback);

// Calls every state-change callback, oldest registration first.
void BroadcastStateChangeToAddOns(StateChange_e StateChange, ArbParam_t CallData);
// Asks the quit-query callbacks oldest first, stopping at the first that
// answers FALSE; TRUE when none refused.
Boolean_t QueryToMopupAddOns();
// Hands an ADDONCOMMAND to the add-on's macro-command callback; a refusal
// or a missing callback is reported as a macro error at Line.
Boolean_t DispatchAddOnMacroCommand(const char *AddOnId, const char *Command, int32_t Line,
                                    const char *CommandText);

// How an error message a macro-command callback handed back is released:
// only a string the engine allocated for the add-on may be freed. The
// string exports install this; without it nothing is freed.
void InstallAddOnErrorMessageRelease(void (*Release)(char *Message));

// Shut-down: frees the callback lists, then unloads the add-ons in load
// order (each told through its AddOnExitInstance first, when it has one).
void FreeAddOnLists();
