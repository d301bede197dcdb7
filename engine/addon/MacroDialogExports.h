// The macro, dialog and interface exports (declared for add-ons in
// ZynAddOn.h) and the texts of their file dialogs.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addonapi/ZynAddOn.h"

#include <string>

// "Write <type> File" or "Read <type> File", and the filter's label
// "<type> Files": whole, however long the type name is.
std::string FileDialogTitle(Boolean_t ForWriting, const char *FileTypeName);
std::string FileDialogFilterLabel(const char *FileTypeName);
