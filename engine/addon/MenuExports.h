// The add-on interface's menu items, data-set readers and add-on
// information: an item at the end of the Tools menu, converters and loaders
// for the read-data dialogs with a loader's instructions for the current
// data set, and the name, version and author an add-on registers while it
// is initialised.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/StringList.h"
#include "engine/data/DataLoad.h"

extern "C" {
using AddOnMenuOptionCallback_pf = void (*)();
}

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMenuAddOption(const char *ParentPath, const char *MenuLabel,
                                                   char Mnemonic,
                                                   AddOnMenuOptionCallback_pf MenuOptionCallback);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMenuSetSensitivity(const char *ParentPath,
                                                        const char *MenuLabel,
                                                        ZynBoolean_t IsSensitive);

ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilImportAddConverter(DataSetConverter_pf DataSetConverterFunction,
                          const char *DataSetConverterName, const char *FNameExtension);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilImportAddLoader(DataSetLoader_pf DataSetLoaderFunction, const char *DataSetLoaderName,
                       DataSetLoaderSelection_pf LoaderSelectionCallback,
                       DataSetInstructionOverride_pf InstructionOverride);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilImportSetLoaderInstr(const char *DataSetLoaderName,
                                                          StringList_pa Instructions);

ZYN_ADDON_EXPORT void ZynUtilAddOnRegisterInfo(const char *OfficialName, const char *Version,
                                               const char *Author);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAddOnGetRegisteredInfo(const char *OfficialName,
                                                            char **Version, char **Author);
