/* The add-on interface of libzyn.so as add-ons written in C or C++ see it.
   Every export checks that the engine lock is held (except the lock
   exports themselves) and that its arguments are valid; a failed check is
   reported and ends the process. */
#ifndef ZYN_ADDON_H
#define ZYN_ADDON_H

#include <stdint.h>

typedef uint8_t ZynBoolean_t;

#ifdef __cplusplus
#define ZYN_ADDON_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZYN_ADDON_EXPORT extern __attribute__((visibility("default")))
#endif

/* An add-on exports "InitZynAddOn" (or the init function named when it is
   loaded), called once while the add-on is loaded; it registers the
   add-on and its callbacks. The optional "AddOnInitInstance" runs just
   before it and "AddOnExitInstance" just before the add-on is unloaded. */

/* Takes the engine lock; locks nest. */
ZYN_ADDON_EXPORT void ZynUtilLockOn(void);
/* Releases one level of the lock; the lock must be held. */
ZYN_ADDON_EXPORT void ZynUtilLockOff(void);
/* The nesting count of the lock and whether it is held. */
ZYN_ADDON_EXPORT int32_t ZynUtilLockGetCount(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilLockIsOn(void);

/* ---- Types the exports below share ----------------------------------------
   String lists, sets, field data are the engine's; an add-on holds them by
   address and frees what an export handed out with the matching export. */
typedef struct StringList_s *StringList_pa;
typedef struct Set_s *Set_pa;
typedef intptr_t ArbParam_t;

#ifdef __cplusplus
extern "C" {
#endif
typedef void (*AddOnStateChangeCallback_pf)(int32_t StateChange, ArbParam_t CallData);
typedef ZynBoolean_t (*AddOnQuitQueryCallback_pf)(void);
typedef ZynBoolean_t (*AddOnMacroCommandCallback_pf)(char *Command, char **ErrorMessage);
typedef void (*AddOnProbeCallback_pf)(ZynBoolean_t WasNearestPoint);
typedef ZynBoolean_t (*AddOnExtractCallback_pf)(int32_t NumPts, double *XPts, double *YPts);
typedef void (*AddOnMenuOptionCallback_pf)(void);
typedef ZynBoolean_t (*DataSetConverter_pf)(char *DataFName, char *TempFName, char **MessageString);
typedef ZynBoolean_t (*DataSetLoader_pf)(StringList_pa Instructions);
typedef void (*DataSetLoaderSelection_pf)(void);
typedef ZynBoolean_t (*DataSetInstructionOverride_pf)(StringList_pa Instructions);
#ifdef __cplusplus
}
#endif

/* ---- Texts and geometries by id ------------------------------------------ */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextIsValid(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomIsValid(int32_t GID);
ZYN_ADDON_EXPORT void ZynUtilTextDelete(int32_t TID);
ZYN_ADDON_EXPORT void ZynUtilGeomDelete(int32_t GID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickText(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickGeom(int32_t GID);

/* ---- Strings: Size + 1 bytes; freed only with ZynUtilStringDealloc ------- */
ZYN_ADDON_EXPORT char *ZynUtilStringAlloc(int32_t Size, const char *DebugInfo);
ZYN_ADDON_EXPORT void ZynUtilStringDealloc(char **S);

/* ---- String lists: items numbered from 1 --------------------------------- */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListAlloc(void);
ZYN_ADDON_EXPORT void ZynUtilStringListDealloc(StringList_pa *StringList);
ZYN_ADDON_EXPORT void ZynUtilStringListClear(StringList_pa StringList);
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveString(StringList_pa StringList, int32_t StringNumber);
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveStrings(StringList_pa StringList, int32_t StringNumber,
                                                     int32_t Count);
ZYN_ADDON_EXPORT int32_t ZynUtilStringListGetCount(StringList_pa StringList);
ZYN_ADDON_EXPORT char *ZynUtilStringListGetString(StringList_pa StringList, int32_t StringNumber);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppendString(StringList_pa StringList,
                                                            const char *String);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListSetString(StringList_pa StringList,
                                                         int32_t StringNumber, const char *String);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListInsertString(StringList_pa StringList,
                                                            int32_t StringNumber,
                                                            const char *String);
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListCopy(StringList_pa StringList);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppend(StringList_pa Target, StringList_pa Source);
ZYN_ADDON_EXPORT char *ZynUtilStringListToNLString(StringList_pa StringList);
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListFromNLString(const char *String);

/* ---- Sets of the numbers 1 .. 32700 -------------------------------------- */
ZYN_ADDON_EXPORT Set_pa ZynUtilSetAlloc(ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetDealloc(Set_pa *Set);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetCopy(Set_pa DstSet, Set_pa SrcSet, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetClear(Set_pa Set);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetAddMember(Set_pa Set, int32_t Member, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetRemoveMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEqual(Set_pa Set1, Set_pa Set2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEmpty(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMemberCount(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMember(Set_pa Set, int32_t Position);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetPosition(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetNextMember(Set_pa Set, int32_t Member);

/* ---- Conversions between coordinate systems and text units -------------- */
ZYN_ADDON_EXPORT double ZynUtilConvertXPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldX);
ZYN_ADDON_EXPORT double ZynUtilConvertYPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldY);
ZYN_ADDON_EXPORT double ZynUtilConvertXDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
ZYN_ADDON_EXPORT double ZynUtilConvertYDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
ZYN_ADDON_EXPORT double ZynUtilConvertUnits(int32_t OldUnits, int32_t NewUnits, double OldSize);

/* ---- Probe and extraction callbacks and the last probe ------------------- */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeInstallCallback(AddOnProbeCallback_pf ProbeDestination,
                                                          const char *InformationLineText);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExtractInstallCallback(
    AddOnExtractCallback_pf ExtractDestination, const char *InformationLineText);
ZYN_ADDON_EXPORT double ZynUtilProbeXYGetIndValue(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeXYGetDepValue(int32_t MapNum, double *DepValue);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeXYGetSourceMap(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeGetPointIndex(void);
ZYN_ADDON_EXPORT double ZynUtilProbeFieldGetValue(int32_t VarNum);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetZone(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetPlane(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetCell(void);

/* ---- Callbacks, state changes and macro recording ------------------------ */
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

/* ---- Menus, data-set readers and add-on information ---------------------- */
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
/* Only while the add-on's init function runs. */
ZYN_ADDON_EXPORT void ZynUtilAddOnRegisterInfo(const char *OfficialName, const char *Version,
                                               const char *Author);
/* *Version and *Author hold NULL or strings the engine handed out; the new
   ones are freed with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAddOnGetRegisteredInfo(const char *OfficialName,
                                                            char **Version, char **Author);

/* ---- Data-set construction, data queries, values and nodes ----------------
   Zone, variable and XY-map numbers are 1-based (16-bit values in 32-bit
   slots); point, element, corner and node numbers 1-based 32-bit. Value
   arrays and node maps stay the engine's: valid while their zone and
   variable exist, never freed by the add-on. The raw-address exports hand
   out the address of the first value or node number for walking whole
   arrays; writes through it change the data without notice or redraw. */
typedef struct FieldData_s *FieldData_pa;
typedef struct NodeMap_s *NodeMap_pa;

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetCreate(const char *DataSetTitle, StringList_pa VarNames,
                                                   ZynBoolean_t ResetToDefaultStyle);
ZYN_ADDON_EXPORT int32_t ZynUtilDataSetGetVarLoadMode(void);
/* VarDataType: one type per variable (1 to 7), or NULL. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetAddZone(const char *Name, int32_t IMax, int32_t JMax,
                                                    int32_t KMax, int32_t ZoneType,
                                                    const int32_t *VarDataType);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneRealloc(int32_t Zone, int32_t NewIMaxOrNumDataPoints,
                                                 int32_t NewJMaxOrNumElements, int32_t NewKMax);
/* FieldDataType: one type per zone (1 to 7), or NULL. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetAddVar(const char *VarName,
                                                   const int32_t *FieldDataType);
ZYN_ADDON_EXPORT void ZynUtilDataValueSetByRef(FieldData_pa FD, int32_t PointIndex, double Value);
ZYN_ADDON_EXPORT void ZynUtilDataNodeSetByRef(NodeMap_pa NM, int32_t Element, int32_t Corner,
                                              int32_t Node);
ZYN_ADDON_EXPORT void ZynUtilDataNodeSetByZone(int32_t Zone, int32_t Element, int32_t Corner,
                                               int32_t Node);
/* Event: 0 press, 1 release, 2 double click, 3 move, 4 drag, 5 key. */
ZYN_ADDON_EXPORT void ZynUtilDispatchWorkAreaEvent(int32_t X, int32_t Y, int32_t ButtonOrKey,
                                                   int32_t Event, ZynBoolean_t IsShifted,
                                                   ZynBoolean_t IsAlted,
                                                   ZynBoolean_t IsControlled);

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetGetInfo(char **DataSetTitle, int16_t *NumZones,
                                                    int16_t *NumVars);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetRequiresSaving(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetIsAvailable(void);
ZYN_ADDON_EXPORT void ZynUtilZoneGetInfo(int32_t CurZone, int32_t *IMax, int32_t *JMax,
                                         int32_t *KMax, FieldData_pa *XVar, FieldData_pa *YVar,
                                         FieldData_pa *ZVar, NodeMap_pa *NMap, FieldData_pa *UVar,
                                         FieldData_pa *VVar, FieldData_pa *WVar,
                                         FieldData_pa *BVar, FieldData_pa *CVar,
                                         FieldData_pa *SVar);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetName(int32_t Zone, char **ZName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarGetName(int32_t VarNum, char **VName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapGetName(int32_t Map, char **Name);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneGetType(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsFiniteElement(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsOrdered(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsEnabled(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarIsEnabled(int32_t Var);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetActive(Set_pa *ActiveZones);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetEnabled(Set_pa *EnabledZones);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarGetEnabled(Set_pa *EnabledVars);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapGetActive(Set_pa *ActiveXYMaps);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapGetCount(void);
ZYN_ADDON_EXPORT void ZynUtilXYMapGetAssignment(int32_t XYMap, int16_t *Zone, int16_t *XAxisVar,
                                                int16_t *YAxisVar, int16_t *XAxis,
                                                int16_t *YAxis, int32_t *FunctionDependency);
/* Var: a role letter of "XYUVCS" (2D) or "XYZUVWCS" (3D); 0 when unassigned. */
ZYN_ADDON_EXPORT int32_t ZynUtilVarGetNumByAssignment(char Var);
ZYN_ADDON_EXPORT int32_t ZynUtilVarGetNumByName(const char *VarName);
ZYN_ADDON_EXPORT void ZynUtilVarGetMinMax(int32_t Var, double *VarMin, double *VarMax);
ZYN_ADDON_EXPORT int32_t ZynUtilLimitGetValue(const char *LimitString);

ZYN_ADDON_EXPORT FieldData_pa ZynUtilDataValueGetRef(int32_t Zone, int32_t Var);
ZYN_ADDON_EXPORT int32_t ZynUtilDataValueGetRefType(FieldData_pa FieldData);
ZYN_ADDON_EXPORT void ZynUtilDataValueGetRawPtr(int32_t Zone, int32_t Var, void **DataPtr,
                                                int32_t *FieldDataType);
ZYN_ADDON_EXPORT double ZynUtilDataValueGetByZoneVar(int32_t Zone, int32_t Var,
                                                     int32_t PointIndex);
ZYN_ADDON_EXPORT double ZynUtilDataValueGetByRef(FieldData_pa FieldData, int32_t PointIndex);
ZYN_ADDON_EXPORT NodeMap_pa ZynUtilDataNodeGetRef(int32_t Zone);
ZYN_ADDON_EXPORT void ZynUtilDataNodeGetRawPtr(int32_t Zone, int32_t **NodeMapPtr);
ZYN_ADDON_EXPORT int32_t ZynUtilDataNodeGetByZone(int32_t Zone, int32_t Element, int32_t Corner);
ZYN_ADDON_EXPORT int32_t ZynUtilDataNodeGetByRef(NodeMap_pa NodeMapPtr, int32_t Element,
                                                 int32_t Corner);
ZYN_ADDON_EXPORT void ZynUtilDataFECellGetNodes(int32_t Zone, int32_t Face, int32_t CellIndex,
                                                int32_t *I1, int32_t *I2, int32_t *I3,
                                                int32_t *I4);
/* Plane: 0 I, 1 J, 2 K, 8 volume (the K plane's corners). */
ZYN_ADDON_EXPORT void ZynUtilDataIJKCellGetIndices(int32_t Zone, int32_t Plane, int32_t CellIndex,
                                                   int32_t *I1, int32_t *I2, int32_t *I3,
                                                   int32_t *I4);

/* ---- Loader instruction, layout name, opening banner ---------------------- */
/* Records the load in the macro being recorded; nothing when not recording. */
ZYN_ADDON_EXPORT void ZynUtilImportWriteLoaderInstr(const char *DataSetReader,
                                                    StringList_pa Instructions);
/* NULL before any layout file was read or saved; else a new string. */
ZYN_ADDON_EXPORT char *ZynUtilGetCurLayoutFName(void);
ZYN_ADDON_EXPORT void ZynUtilDropOpeningBanner(void);

#endif
