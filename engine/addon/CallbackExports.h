// The add-on interface's connections to engine events: the probe and
// extraction callbacks with the getters that read the last probe, the
// quit-query, state-change and macro-command callbacks, the add-on's own
// state-change announcement, and writing add-on commands into the macro
// being recorded. The lists the callbacks go into are AddOnRegistry.h's.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/addon/AddOnRegistry.h"

#include <cstdint>

extern "C" {
using AddOnProbeCallback_pf = void (*)(ZynBoolean_t WasNearestPoint);
using AddOnExtractCallback_pf = ZynBoolean_t (*)(int32_t NumPts, double *XPts, double *YPts);
}

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeInstallCallback(AddOnProbeCallback_pf ProbeDestination,
                                                          const char *InformationLineText);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExtractInstallCallback(
    AddOnExtractCallback_pf ExtractDestination, const char *InformationLineText);

ZYN_ADDON_EXPORT double ZynUtilProbeXYGetIndValue();
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeXYGetDepValue(int32_t MapNum, double *DepValue);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeXYGetSourceMap();
ZYN_ADDON_EXPORT int32_t ZynUtilProbeGetPointIndex();
ZYN_ADDON_EXPORT double ZynUtilProbeFieldGetValue(int32_t VarNum);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetZone();
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetPlane();
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetCell();

ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilQuitAddQueryCallback(AddOnQuitQueryCallback_pf CallbackFunction);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilStateChangeAddCallback(AddOnStateChangeCallback_pf CallbackFunction);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroAddCommandCallback(
    const char *AddOnIDString, AddOnMacroCommandCallback_pf CallbackFunction);
ZYN_ADDON_EXPORT void ZynUtilStateChanged(int32_t StateChange, ArbParam_t CallData);

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordAddOnCommand(const char *AddOnIDString,
                                                             const char *Command);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordAddOnComRaw(const char *AddOnIDString,
                                                            const char *Command,
                                                            const char *RawData);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordRawCommand(const char *Command);

// What the engine's probe callback slot calls: remembers the probe record
// for the getters and tells the add-on whether it was a nearest-point probe.
void ForwardProbeToAddOn(ArbParam_t ProbeRecord);
// Forgets the add-on's probe and extraction callbacks and the last probe.
void ResetCallbackExports();
