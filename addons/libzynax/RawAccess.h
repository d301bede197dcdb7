// Members with logic of their own: engine texts and raw engine values by
// id, the data-file writer's array members, and the raw macro command that
// confirms itself with a message.
#pragma once

#include "addons/libzynax/ArgumentConversion.h"

namespace ax {

// The library's application name: the caption of the boxes it shows itself.
inline constexpr const char *ApplicationName = "LibZynAX";

com::HRESULT Own_ZynUtilStringCreate(Call &C);
com::HRESULT Own_ZynUtilStringGetFromID(Call &C);
com::HRESULT Own_ZynUtilArrayGetFromID(Call &C);
com::HRESULT Own_ZynUtilArrayAssignToID(Call &C);
com::HRESULT Own_ZynUtilZynDat(Call &C);
com::HRESULT Own_ZynUtilZynNod(Call &C);
com::HRESULT Own_ZynUtilMacroRecordRawCommand(Call &C);
com::HRESULT Own_ZynUtilStyleSetLowLevel(Call &C);
com::HRESULT Own_ZynUtilDataValueGetRawPtr(Call &C);
com::HRESULT Own_ZynUtilDataNodeGetRawPtr(Call &C);
com::HRESULT Own_ZynUtilDataSetAddZone(Call &C);
com::HRESULT Own_ZynUtilDataSetAddVar(Call &C);
com::HRESULT Own_ZynUtilProbeAtPosition(Call &C);
com::HRESULT Own_ZynUtilGeom2DMPolySetPolyline(Call &C);
com::HRESULT Own_ZynUtilGeom3DMPolySetPolyline(Call &C);

} // namespace ax
