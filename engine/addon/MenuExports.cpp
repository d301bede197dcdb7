// The menu, import and add-on information exports (see MenuExports.h).
#include "engine/addon/MenuExports.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/HeapString.h"
#include "engine/base/RefRegistry.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/DialogRegistry.h"

#include <cctype>
#include <cstring>

namespace {

// The main-menu popup whose first item is the Quick Macro Panel command:
// "&Tools". Every add-on item goes to its end.
constexpr ControlId_t ToolsMenuElement = 0x01FE0CFD;

// The path is checked before the label. It only has to be a non-empty text: ZynUtilMenuAddOption
// gives AddMenuOption the fixed ToolsMenuElement, so a ParentPath of "File" still puts the item in
// the Tools menu.
void RequirePathAndLabel(const AddOnExportFrame &Frame, const char *ParentPath,
                         const char *MenuLabel) {
  Frame.Require(NonEmpty(ParentPath), "VALID_REF(ParentPath) && strlen(ParentPath) != 0",
                "Invalid parent path argument.");
  Frame.Require(NonEmpty(MenuLabel), "VALID_REF(MenuLabel) && strlen(MenuLabel) != 0",
                "Invalid menu label argument.");
}

// The registry is asked first, so StringListValid does not get to see a pointer that the engine
// never made or has already freed.
bool IsListValid(const StringList_s *List) {
  return IsRegisteredRef(RefKind_StringList, List) && StringListValid(List);
}

// Stores a handed-out copy of Text (NULL for an empty text) into *Place. The
// place's old string is freed only when the engine handed it out.
Boolean_t GiveCopy(char **Place, const std::string &Text) {
  // *Place is read before it is written, so the add-on has to set it beforehand, to NULL or to a
  // string from an earlier call. A string still registered would leak if the pointer were simply
  // overwritten.
  ReleaseHandedOutString(*Place);
  *Place = Text.empty() ? nullptr : HandOutString(DupString(Text.c_str()));
  // An empty text counts as success although *Place is NULL; FALSE is left for a text that could
  // not be copied.
  return Text.empty() || *Place;
}

} // namespace

// Menu.

ZynBoolean_t ZynUtilMenuAddOption(const char *ParentPath, const char *MenuLabel, char Mnemonic,
                                  AddOnMenuOptionCallback_pf MenuOptionCallback) {
  AddOnExportFrame frame("ZynUtilMenuAddOption");
  RequirePathAndLabel(frame, ParentPath, MenuLabel);
  // The character tests are defined only for unsigned char values and EOF, and plain char may be
  // signed: a byte of 0xE9 would reach std::isalpha as -23.
  const auto key = static_cast<unsigned char>(Mnemonic);
  frame.Require(key == 0 || std::isdigit(key) || std::isalpha(key),
                "Mnemonic == 0 || isdigit(Mnemonic) || isalpha(Mnemonic)",
                "Invalid menu mnemonic argument.");
  frame.Require(MenuOptionCallback != nullptr, "VALID_FN_REF(MenuOptionCallback)",
                "Invalid callback function argument.");
  // AddMenuOption needs a place for the new item's id; the export has no parameter to return it
  // in.
  ControlId_t newId = 0;
  return frame.BooleanResult(
      AddMenuOption(ToolsMenuElement, MenuLabel, Mnemonic, MenuOptionCallback, &newId));
}

ZynBoolean_t ZynUtilMenuSetSensitivity(const char *ParentPath, const char *MenuLabel,
                                       ZynBoolean_t IsSensitive) {
  AddOnExportFrame frame("ZynUtilMenuSetSensitivity");
  RequirePathAndLabel(frame, ParentPath, MenuLabel);
  frame.Ensure(ValidBoolean(IsSensitive), "VALID_BOOLEAN(IsSensitive)",
               "Invalid boolean argument.");
  return frame.BooleanResult(true); // items keep their state
}

// Import.

ZynBoolean_t ZynUtilImportAddConverter(DataSetConverter_pf DataSetConverterFunction,
                                       const char *DataSetConverterName,
                                       const char *FNameExtension) {
  AddOnExportFrame frame("ZynUtilImportAddConverter");
  frame.Require(DataSetConverterFunction != nullptr, "VALID_FN_REF(DataSetConverterFunction)",
                "Invalid data set converter function argument.");
  frame.Require(NonEmpty(DataSetConverterName),
                "VALID_REF(DataSetConverterName) && strlen(DataSetConverterName) != 0",
                "Invalid data set converter name argument.");
  frame.Require(!FNameExtension || NonEmpty(FNameExtension),
                "FNameExtension == NULL || (VALID_REF(FNameExtension) && strlen(FNameExtension) "
                "!= 0)",
                "Invalid file name extension argument.");
  // Converters and loaders share one registration routine and differ in which function is set. The
  // loader's places stay NULL here, and SetLoaderInstructions refuses a reader whose
  // LoaderFunction is NULL, so a converter's name cannot be used there. The number -1 means that
  // the registration failed.
  return frame.BooleanResult(RegisterDataSetReader(DataSetConverterFunction, nullptr,
                                                   DataSetConverterName, nullptr, nullptr,
                                                   FNameExtension) != -1);
}

ZynBoolean_t ZynUtilImportAddLoader(DataSetLoader_pf DataSetLoaderFunction,
                                    const char *DataSetLoaderName,
                                    DataSetLoaderSelection_pf LoaderSelectionCallback,
                                    DataSetInstructionOverride_pf InstructionOverride) {
  AddOnExportFrame frame("ZynUtilImportAddLoader");
  frame.Require(DataSetLoaderFunction != nullptr, "VALID_FN_REF(DataSetLoaderFunction)",
                "Invalid data set loader function argument.");
  frame.Require(NonEmpty(DataSetLoaderName),
                "VALID_REF(DataSetLoaderName) && strlen(DataSetLoaderName) != 0",
                "Invalid data set loader name argument.");
  frame.Require(LoaderSelectionCallback != nullptr, "VALID_FN_REF(LoaderSelectionCallback)",
                "Invalid loader instruction callback function argument.");
  (void)InstructionOverride; // NULL or the add-on's function: both allowed
  // The name registered here is the key by which ZynUtilImportSetLoaderInstr finds the loader
  // again, so the add-on has to use it in both calls.
  return frame.BooleanResult(RegisterDataSetReader(nullptr, DataSetLoaderFunction,
                                                   DataSetLoaderName, LoaderSelectionCallback,
                                                   InstructionOverride, nullptr) != -1);
}

namespace {

// The export's checks and work in its frame; the recording of the load
// follows once the frame has restored the recording flag.
ZynBoolean_t SetLoaderInstructions(const char *DataSetLoaderName, StringList_pa Instructions) {
  // The frame carries the public export's name, not this helper's, so a failed check names the
  // function the add-on called.
  AddOnExportFrame frame("ZynUtilImportSetLoaderInstr");
  frame.Require(NonEmpty(DataSetLoaderName),
                "VALID_REF(DataSetLoaderName) && strlen(DataSetLoaderName) != 0",
                "Invalid data set loader name argument.");
  frame.Require(IsListValid(Instructions) && StringListCount(Instructions) >= 1,
                "StringListValid(Instructions) && StringListCount(Instructions) >= 1",
                "Invalid instruction argument.");
  // The current frame comes first because the next check already reads through it.
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)", "Invalid dataset.");
  const int32_t readerNum = GetDataSetReaderNum(DataSetLoaderName);
  // A negative number stands for an unknown name and must be caught before it is used as an index.
  // A known name still fails when its entry has no loader function.
  if (readerNum < 0 || !DataSetReaders[readerNum].LoaderFunction)
    AddOnAssertionFailed(AddOnCallbackCheck,
                         "ReaderNum >= 0 && VALID_FN_REF(DataSetReaders[ReaderNum].LoaderFunction)",
                         "Invalid data set loader.", frame.FunctionName());
  DataSet_s *dataSet = CurFrame->DataSet;
  dataSet->LoadInfo.ReaderNum = int16_t(readerNum);
  StringListDealloc(&dataSet->LoadInfo.Instructions);
  // The data set holds a list of its own, so the add-on may change or free Instructions
  // afterwards.
  dataSet->LoadInfo.Instructions = StringListCopy(Instructions);
  const Boolean_t isOk = dataSet->LoadInfo.Instructions != nullptr;
  // Reader number and instructions are kept in step: without a copy of the instructions the number
  // goes back to 0 and the data set is marked as needing to be saved.
  if (!isOk)
    dataSet->LoadInfo.ReaderNum = 0;
  // Made again from the loader and its instructions, the data set needs no
  // saving.
  dataSet->RequiresSaving = !isOk;
  return frame.BooleanResult(isOk);
}

} // namespace

ZynBoolean_t ZynUtilImportSetLoaderInstr(const char *DataSetLoaderName,
                                         StringList_pa Instructions) {
  const ZynBoolean_t result = SetLoaderInstructions(DataSetLoaderName, Instructions);
  // A load made while a layout is being opened stays out of the macro.
  if (!OpeningLayout)
    RecordReadDataSetWithReader(Instructions, DataSetLoaderName);
  return result;
}

// Add-on information.

void ZynUtilAddOnRegisterInfo(const char *OfficialName, const char *Version, const char *Author) {
  AddOnExportFrame frame("ZynUtilAddOnRegisterInfo");
  // Empty texts pass these checks, but an add-on with an empty official name cannot be found by
  // ZynUtilAddOnGetRegisteredInfo, which skips such entries.
  frame.Require(OfficialName != nullptr, "VALID_REF(OfficialName)", "Invalid name argument.");
  frame.Require(Version != nullptr, "VALID_REF(Version)", "Invalid version argument.");
  frame.Require(Author != nullptr, "VALID_REF(Author)", "Invalid author argument.");
  // The texts go to the last add-on in the list, which is the right one only while it is being
  // initialized. LastAddOn() is tested too because its result is written through below.
  frame.Invariant(AddOnBeingInitialized && LastAddOn(), "AddOnBeingInitialized",
                  "Version registration only allowed during addon initialization.");
  AddOn_s *addOn = LastAddOn();
  addOn->OfficialName = OfficialName;
  addOn->Version = Version;
  addOn->Author = Author;
}

ZynBoolean_t ZynUtilAddOnGetRegisteredInfo(const char *OfficialName, char **Version,
                                           char **Author) {
  AddOnExportFrame frame("ZynUtilAddOnGetRegisteredInfo");
  frame.Require(NonEmpty(OfficialName), "VALID_REF(OfficialName) && strlen(OfficialName) != 0",
                "Invalid add-on ID argument.");
  frame.Require(Version != nullptr, "VALID_REF(Version)", "Invalid version reference ID argument.");
  frame.Require(Author != nullptr, "VALID_REF(Author)", "Invalid author reference ID argument.");
  // The search stops at the first match, so of two add-ons with the same official name the earlier
  // one in the list answers.
  const AddOn_s *addOn = FirstAddOn();
  while (addOn &&
         (addOn->OfficialName.empty() || ustrcmp(addOn->OfficialName.c_str(), OfficialName) != 0))
    addOn = addOn->Next;
  if (!addOn) {
    // Both places are written even when nothing is found: strings from an earlier call are freed
    // and become NULL, so no old answer stays behind the FALSE.
    GiveCopy(Version, "");
    GiveCopy(Author, "");
    return frame.BooleanResult(false);
  }
  // If one copy cannot be made the other is cleared, so the add-on does not get half a pair. An
  // empty text is no failure: a version of "" and an author of "Lab" give NULL and a copy of
  // "Lab".
  if (!GiveCopy(Version, addOn->Version))
    GiveCopy(Author, "");
  else if (!GiveCopy(Author, addOn->Author))
    GiveCopy(Version, "");
  return frame.BooleanResult(true);
}
