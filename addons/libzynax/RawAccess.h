// Members with logic of their own: engine texts and raw engine values by
// id, the data-file writer's array members, and the raw macro command that
// confirms itself with a message.
#pragma once

#include "addons/libzynax/ArgumentConversion.h"

namespace ax {

com::HRESULT Own_ZynUtilStringCreate(Call &C);
com::HRESULT Own_ZynUtilStringGetFromID(Call &C);
com::HRESULT Own_ZynUtilArrayGetFromID(Call &C);
com::HRESULT Own_ZynUtilArrayAssignToID(Call &C);
com::HRESULT Own_ZynUtilZynDat(Call &C);
com::HRESULT Own_ZynUtilZynNod(Call &C);
com::HRESULT Own_ZynUtilMacroRecordRawCommand(Call &C);
com::HRESULT Own_ZynUtilStyleSetLowLevel(Call &C);

} // namespace ax
