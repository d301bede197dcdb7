/* The add-on interface of libzyn.so as add-ons written in C or C++ see it.
   Every export checks that the engine lock is held (except the lock
   exports themselves) and that its arguments are valid; a failed check is
   reported and ends the process. */
#ifndef ZYN_ADDON_H
#define ZYN_ADDON_H

#include <stdint.h>

/* One byte in both C and C++, so callbacks and arguments agree on the size whichever language an
   add-on uses. UtilExportFrame_c::Result gives exactly 0 or 1. Pass 0 or 1 as well, because a
   setter such as ZynUtilTextSetAttached validates the byte before storing it. */
typedef uint8_t ZynBoolean_t;

#ifdef __cplusplus
/* The C linkage keeps the symbol names unmangled, so an add-on can find them from either language,
   and it rules out overloads of an export. The visibility attribute keeps the symbol exported even
   when the library is built with hidden visibility as the default. */
#define ZYN_ADDON_EXPORT extern "C" __attribute__((visibility("default")))
#else
/* C has no linkage specification, so only the visibility attribute is left. Both branches must
   describe the same symbols, or C and C++ add-ons would link differently. */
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
/* Like the count, this can be asked without holding the lock. After two calls of ZynUtilLockOn and
   one of ZynUtilLockOff the count is 1 and the lock is still held, so each ZynUtilLockOn needs its
   own ZynUtilLockOff. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilLockIsOn(void);

/* ---- Types the exports below share ----------------------------------------
   String lists, sets, field data are the engine's; an add-on holds them by
   address and frees what an export handed out with the matching export. */
typedef struct StringList_s *StringList_pa;
/* The struct is only declared, here as for the string list, so an add-on can neither look inside
   nor create one itself. As the struct types differ, the compiler rejects a set where a string
   list is expected. */
typedef struct Set_s *Set_pa;
/* An integer wide enough to hold a pointer, so one parameter can carry either a number or an
   address. Cast explicitly on both sides. */
typedef intptr_t ArbParam_t;

#ifdef __cplusplus
extern "C" {
#endif
/* Takes the same pair of values that ZynUtilStateChanged accepts. What CallData holds has to be
   read in the light of StateChange, since its type alone does not tell a number from an address.
   The typedefs stand inside extern "C", so C++ callbacks should be declared with C linkage too. */
typedef void (*AddOnStateChangeCallback_pf)(int32_t StateChange, ArbParam_t CallData);
typedef ZynBoolean_t (*AddOnQuitQueryCallback_pf)(void);
/* Text goes back through ErrorMessage, which is the address of a pointer: the callback stores a
   string pointer in *ErrorMessage and does not write characters through ErrorMessage itself. */
typedef ZynBoolean_t (*AddOnMacroCommandCallback_pf)(char *Command, char **ErrorMessage);
/* The callback receives no values, only whether the nearest point was taken. The ZynUtilProbeXYGet
   and ZynUtilProbeFieldGet exports below read the details of the last probe. */
typedef void (*AddOnProbeCallback_pf)(ZynBoolean_t WasNearestPoint);
/* XPts and YPts are parallel arrays counted by NumPts. As C arrays they start at index 0: with
   NumPts 3 the points are (XPts[0], YPts[0]) to (XPts[2], YPts[2]), unlike the 1-based point
   numbers the exports use. */
typedef ZynBoolean_t (*AddOnExtractCallback_pf)(int32_t NumPts, double *XPts, double *YPts);
typedef void (*AddOnMenuOptionCallback_pf)(void);
/* A converter works between two named files, while a loader, declared next, gets a list of
   instructions. MessageString is the address of a pointer, as in the macro command callback. */
typedef ZynBoolean_t (*DataSetConverter_pf)(char *DataFName, char *TempFName, char **MessageString);
typedef ZynBoolean_t (*DataSetLoader_pf)(StringList_pa Instructions);
typedef void (*DataSetLoaderSelection_pf)(void);
/* This is the same type as DataSetLoader_pf as far as the compiler is concerned. Exchanging the
   loader and the override in a call of ZynUtilImportAddLoader therefore compiles without a
   warning. */
typedef ZynBoolean_t (*DataSetInstructionOverride_pf)(StringList_pa Instructions);
#ifdef __cplusplus
}
#endif

/* ---- Texts and geometries by id ------------------------------------------ */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextIsValid(int32_t TID);
/* Text and geometry ids are both plain int32_t, so the compiler does not notice one used for the
   other. Ask these two exports first when an id may be stale, because a text getter or setter
   given an invalid id ends the process. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomIsValid(int32_t GID);
/* In a walk over the texts, fetch the next id with ZynUtilTextGetNext before deleting the current
   text. That getter requires a valid id, which a deleted text no longer has. */
ZYN_ADDON_EXPORT void ZynUtilTextDelete(int32_t TID);
ZYN_ADDON_EXPORT void ZynUtilGeomDelete(int32_t GID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickText(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickGeom(int32_t GID);

/* ---- Strings: Size + 1 bytes; freed only with ZynUtilStringDealloc ------- */
ZYN_ADDON_EXPORT char *ZynUtilStringAlloc(int32_t Size, const char *DebugInfo);
/* Takes the address of the add-on's pointer, not the pointer itself. Strings are recognised by a
   registry the engine keeps, so memory from malloc or strdup does not belong here, and engine
   strings do not belong in free. As for sizes, a string allocated with Size 5 has 6 bytes: five
   characters and the terminator. */
ZYN_ADDON_EXPORT void ZynUtilStringDealloc(char **S);

/* ---- String lists: items numbered from 1 --------------------------------- */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListAlloc(void);
/* Takes the address of the handle, where the other list exports take the handle itself. */
ZYN_ADDON_EXPORT void ZynUtilStringListDealloc(StringList_pa *StringList);
ZYN_ADDON_EXPORT void ZynUtilStringListClear(StringList_pa StringList);
/* In a list of five, removing item 2 leaves four and the former item 3 becomes item 2. A loop that
   removes items while walking should therefore run from the last item down to the first. */
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveString(StringList_pa StringList, int32_t StringNumber);
/* StringNumber is the first item to go and Count is how many: 2 and 3 stand for items 2, 3 and 4.
   The third argument is a number of items, not the last item. */
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveStrings(StringList_pa StringList, int32_t StringNumber,
                                                     int32_t Count);
/* As items are numbered from 1, the count is also the number of the last item, and a loop runs
   from 1 up to and including it. */
ZYN_ADDON_EXPORT int32_t ZynUtilStringListGetCount(StringList_pa StringList);
ZYN_ADDON_EXPORT char *ZynUtilStringListGetString(StringList_pa StringList, int32_t StringNumber);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppendString(StringList_pa StringList,
                                                            const char *String);
/* The number must name an existing item; to make the list longer use the append or insert export. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListSetString(StringList_pa StringList,
                                                         int32_t StringNumber, const char *String);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListInsertString(StringList_pa StringList,
                                                            int32_t StringNumber,
                                                            const char *String);
/* The copy is a list of its own, which the add-on frees with ZynUtilStringListDealloc
   independently of the original. */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListCopy(StringList_pa StringList);
/* The list that grows comes first and the one that is read comes second. Both have the same type,
   so exchanged arguments compile and change the wrong list. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppend(StringList_pa Target, StringList_pa Source);
ZYN_ADDON_EXPORT char *ZynUtilStringListToNLString(StringList_pa StringList);
/* The counterpart of ZynUtilStringListToNLString, but the two results are freed differently: this
   list with ZynUtilStringListDealloc, that string with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListFromNLString(const char *String);

/* ---- Sets of the numbers 1 .. 32700 -------------------------------------- */
ZYN_ADDON_EXPORT Set_pa ZynUtilSetAlloc(ZynBoolean_t ShowErr);
/* Takes the address of the handle, like the dealloc exports for strings and string lists. */
ZYN_ADDON_EXPORT void ZynUtilSetDealloc(Set_pa *Set);
/* The destination comes first, as in ZynUtilStringListAppend. DstSet is a handle and not the
   address of one, so it must already be an allocated set. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetCopy(Set_pa DstSet, Set_pa SrcSet, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetClear(Set_pa Set);
/* Adding can fail and reports it in the result, while removing returns nothing. Members are
   numbers from 1 to 32700, so 0 is not a member that can be added. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetAddMember(Set_pa Set, int32_t Member, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetRemoveMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEqual(Set_pa Set1, Set_pa Set2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEmpty(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMemberCount(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMember(Set_pa Set, int32_t Position);
/* Works in the opposite direction to ZynUtilSetGetMember: that one goes from a position to the
   member there, this one from a member to its position. Both numbers are int32_t, so take care not
   to pass a position where a member is meant. */
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetPosition(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetNextMember(Set_pa Set, int32_t Member);

/* ---- Conversions between coordinate systems and text units -------------- */
ZYN_ADDON_EXPORT double ZynUtilConvertXPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldX);
/* The old system comes before the new one and the value last, in this whole group. X and Y have
   separate exports because the two axes need not share a scale. */
ZYN_ADDON_EXPORT double ZynUtilConvertYPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldY);
/* The dimension exports take a length, while the position exports above take a coordinate. Do not
   convert a width as if it were a position. */
ZYN_ADDON_EXPORT double ZynUtilConvertXDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
ZYN_ADDON_EXPORT double ZynUtilConvertYDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
/* Takes text units, not coordinate systems. Both travel as int32_t, so a coordinate system passed
   here is not caught by the compiler. */
ZYN_ADDON_EXPORT double ZynUtilConvertUnits(int32_t OldUnits, int32_t NewUnits, double OldSize);

/* ---- Probe and extraction callbacks and the last probe ------------------- */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeInstallCallback(AddOnProbeCallback_pf ProbeDestination,
                                                          const char *InformationLineText);
/* The callback type differs from that of a probe: an extraction delivers its points directly as
   arrays, so there is nothing to fetch afterwards. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExtractInstallCallback(
    AddOnExtractCallback_pf ExtractDestination, const char *InformationLineText);
ZYN_ADDON_EXPORT double ZynUtilProbeXYGetIndValue(void);
/* One probe has a single independent value but a dependent value for each map, hence the map
   number here. The value comes back through DepValue, which leaves the result free to say whether
   there was one. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeXYGetDepValue(int32_t MapNum, double *DepValue);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeXYGetSourceMap(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeGetPointIndex(void);
/* VarNum picks one variable at the probed place, so an add-on that needs several calls this once
   for each. */
ZYN_ADDON_EXPORT double ZynUtilProbeFieldGetValue(int32_t VarNum);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetZone(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetPlane(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetCell(void);

/* ---- Callbacks, state changes and macro recording ------------------------ */
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilQuitAddQueryCallback(AddOnQuitQueryCallback_pf CallbackFunction);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilStateChangeAddCallback(AddOnStateChangeCallback_pf CallbackFunction);
/* The first argument is the add-on's ID string, the same kind of key that the recording exports
   below take. Use one spelling throughout, so that commands recorded for an add-on carry the ID
   its callback was added under. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroAddCommandCallback(
    const char *AddOnIDString, AddOnMacroCommandCallback_pf CallbackFunction);
ZYN_ADDON_EXPORT void ZynUtilStateChanged(int32_t StateChange, ArbParam_t CallData);
/* Writes to the macro being recorded. Exports of this kind must not have recording paused around
   their work, which is the case UtilExportFrame_c provides for with PauseRecording false. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordAddOnCommand(const char *AddOnIDString,
                                                             const char *Command);
/* As ZynUtilMacroRecordAddOnCommand, with a further string of raw data that goes with the command. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordAddOnComRaw(const char *AddOnIDString,
                                                            const char *Command,
                                                            const char *RawData);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordRawCommand(const char *Command);

/* ---- Menus, data-set readers and add-on information ---------------------- */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMenuAddOption(const char *ParentPath, const char *MenuLabel,
                                                   char Mnemonic,
                                                   AddOnMenuOptionCallback_pf MenuOptionCallback);
/* ParentPath and MenuLabel together identify the option, so pass the same two strings that were
   given to ZynUtilMenuAddOption. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMenuSetSensitivity(const char *ParentPath,
                                                        const char *MenuLabel,
                                                        ZynBoolean_t IsSensitive);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilImportAddConverter(DataSetConverter_pf DataSetConverterFunction,
                          const char *DataSetConverterName, const char *FNameExtension);
/* The loader registered here is later named by its DataSetLoaderName, for instance in
   ZynUtilImportSetLoaderInstr, so the add-on must keep to one spelling. The selection callback
   takes no arguments and returns nothing. */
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

/* ---- Actions: streamtraces, picking, the work-area view, the colour map,
   the frame stack, contour levels and labels, the frame's view, drawing,
   frames, zones and data sets, files, export and print, 3D resets, XY maps
   and data values. Each runs the action a user's command runs; zone,
   variable, map and frame numbers are 1-based, positions in paper inches.
   ZynUtilFrameGetName hands out a string freed with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceAdd(int32_t NumRakePoints, int32_t StreamType,
                                                    int32_t Direction, double StartXPos,
                                                    double StartYPos, double StartZPos,
                                                    double AltStartXPos, double AltStartYPos,
                                                    double AltStartZPos);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceDeleteAll(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceDeleteRange(int32_t Start, int32_t End);
/* NumPoints counts the entries of both arrays, which are parallel: entry i of each gives one
   point. The call cannot tell a shorter array from a full one. The arrays are const, so the export
   only reads them. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceSetTermLine(int32_t NumPoints,
                                                            const double *XTermLinePts,
                                                            const double *YTermLinePts);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceResetDelta(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickAtPosition(double X, double Y,
                                                    ZynBoolean_t CollectingObjects,
                                                    ZynBoolean_t DiggingForObjects);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickDeselectAll(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickAddAll(int32_t ObjectType);
/* The rectangle is given by two corners, X1 with Y1 and X2 with Y2, not by a corner and a size.
   The zoom exports for the work area and the view use the same order. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickAddAllInRect(double X1, double Y1, double X2, double Y2,
                                                      int32_t ObjectType, const char *Filter);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickEdit(const char *action);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickCut(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickCopy(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickClear(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickPaste(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickShift(double X, double Y, int32_t PointerStyle);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickMagnify(double MagFactor);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickPush(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickPop(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickSetMouseMode(int32_t MouseMode);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewFitSelectFrames(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewFitAllFrames(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewFitPaper(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewMaximize(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewLastView(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewZoom(double X1, double Y1, double X2, double Y2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewTranslate(double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilColorMapRedistControlPts(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilColorMapCopyStandard(int32_t ColorMap);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilColorMapResetToFactory(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePushTop(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePush(int32_t FrameNum);
/* Takes a frame number, while ZynUtilFramePopByName and ZynUtilFramePopAtPosition find the frame
   by its name or by a place on the paper. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePop(int32_t FrameNum);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePopAtPosition(double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameDeleteTop(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameFitAllToPaper(void);
/* NumEntries is the number of doubles in RawData and must not exceed the array's length, which C
   does not pass along. ZynUtilContourLevelNew has the same parameters, so only the name at the
   call shows which of the two is meant. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelAdd(int32_t NumEntries, const double *RawData,
                                                     ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelNew(int32_t NumEntries, const double *RawData,
                                                     ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelDeleteRange(double RangeMin, double RangeMax,
                                                             ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelReset(int32_t NumEntries);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelDelNearest(double Level, ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLabelAdd(double X, double Y, double Z,
                                                     ZynBoolean_t IsAligned);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLabelDeleteAll(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewFit(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewDataFit(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewAxisFit(char Axis, int32_t AxisNum);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewScale(double Scale);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewCenter(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewTranslate(double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewZoom(double X1, double Y1, double X2, double Y2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewLast(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewCopy(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewPaste(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewPush(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilRedraw(ZynBoolean_t DoFullDrawing);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilRedrawAll(ZynBoolean_t DoFullDrawing);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDrawGraphics(ZynBoolean_t DoDrawing);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDoubleBuffer(int32_t DoubleBufferAction);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilQuit(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStyleSetBase(int32_t StyleBase);
/* UseSuppliedFrameSize decides whether the four numbers after it count. They are still required in
   the call when it is 0. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameCreateNew(ZynBoolean_t UseSuppliedFrameSize, double XPos,
                                                    double YPos, double Width, double Height);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePopByName(const char *Name);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePushByName(const char *Name);
ZYN_ADDON_EXPORT int32_t ZynUtilFrameGetBackgroundColor(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameGetName(char **Name);
/* Zones are named through a set, so several go in one call: add 2 and 5 to a set to delete those
   two. The set stays the add-on's, to be freed with ZynUtilSetDealloc. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneDelete(Set_pa ZoneList);
/* One list serves two purposes: it holds file names or a loader's instructions, and DataSetReader
   names the reader. C converts silently between ZynBoolean_t and int32_t, so a flag that slips one
   place along this list compiles without complaint. Check calls against the declaration argument
   by argument. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReadDataSet(
    int32_t ReadDataOption, ZynBoolean_t ResetStyle, StringList_pa FileNamesOrInstructions,
    const char *DataSetReader, int32_t InitialFrameMode, ZynBoolean_t IncludeText,
    ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeCustomLabels, ZynBoolean_t IncludeData,
    ZynBoolean_t CollapseZonesAndVars, Set_pa ZonesToRead, int32_t VarLoadMode,
    Set_pa VarPositionList, StringList_pa VarNameList, int32_t ISkip, int32_t JSkip, int32_t KSkip);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilWriteDataSet(const char *WriteFileName, ZynBoolean_t IncludeText, ZynBoolean_t IncludeGeom,
                    ZynBoolean_t IncludeCustomLabels, ZynBoolean_t IncludeData, Set_pa ZonesToWrite,
                    Set_pa VarsToWrite, ZynBoolean_t WriteBinary, ZynBoolean_t UsePointFormat,
                    int32_t AsciiPrecision);
/* The two corners are (X1, Y1, Z1) and (X2, Y2, Z2). The maxima are numbers of points, not of
   cells: 10, 5 and 1 make 50 points and 9 by 4 cells. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax,
                                                           double X1, double Y1, double Z1,
                                                           double X2, double Y2, double Z2,
                                                           int32_t FieldDataType);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax,
                                                        double X, double Y, double Radius,
                                                        double Z1, double Z2,
                                                        int32_t FieldDataType);
/* Both arrays need NumPoints entries; entry i of XValues belongs to entry i of YValues. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateSimpleXYZone(int32_t NumPoints, const double *XValues,
                                                        const double *YValues,
                                                        int32_t FieldDataType);
/* Each direction has a first index, a last index and a step, in that order: 1, 10 and 3 stand for
   the indices 1, 4, 7 and 10. ZynUtilDataAlter uses the same triples. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneCopy(int32_t ZoneUsed, int32_t IMin, int32_t IMax,
                                              int32_t ISkip, int32_t JMin, int32_t JMax,
                                              int32_t JSkip, int32_t KMin, int32_t KMax,
                                              int32_t KSkip);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilNewLayout(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSaveLayout(const char *FName, ZynBoolean_t UseRelativePaths);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilOpenLayout(const char *FName, StringList_pa AltInstructionList,
                                                ZynBoolean_t Append);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilReadStylesheet(const char *FName, ZynBoolean_t IncludePlotStyle, ZynBoolean_t IncludeText,
                      ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeStreamPositions,
                      ZynBoolean_t IncludeContourLevels, ZynBoolean_t MergeStyle,
                      ZynBoolean_t IncludeFrameSizeAndPosition);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilWriteStylesheet(const char *FName, ZynBoolean_t IncludePlotStyle, ZynBoolean_t IncludeText,
                       ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeStreamPositions,
                       ZynBoolean_t IncludeContourLevels, ZynBoolean_t IncludeFactoryDefaults);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReadColorMap(const char *FName);
/* Red, green and blue come as three parallel arrays, not as one interleaved array. The elements
   are int16_t, so an array of int or of bytes has to be converted first. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilRawColorMap(int32_t NumRawRGBValues, const int16_t *RawRValues,
                                                 const int16_t *RawGValues,
                                                 const int16_t *RawBValues);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWriteColorMap(const char *FName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExport(ZynBoolean_t Append);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPrint(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReset3DAxes(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReset3DScaleFactors(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReset3DOrigin(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilResetVectorLength(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewRotate(int32_t RotateAxis, double RotateAmountInDegrees);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapCopy(int32_t SourceMap, int32_t DestMap);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapCreate(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapDelete(Set_pa MapsToDelete);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapShiftToTop(Set_pa MapsToShift);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapShiftToBottom(Set_pa MapsToShift);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWriteCurveInfo(const char *FName, int32_t XYMapNum,
                                                    int32_t ProcessXYMode);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataValueSetByZoneVar(int32_t Zone, int32_t Var,
                                                           int32_t PointIndex, double Value);
/* The index triples follow the pattern of ZynUtilZoneCopy, but here they come after the zone set,
   so one range is stated for the zones it names. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataAlter(const char *Equation, Set_pa ZoneSet, int32_t IMin,
                                               int32_t IMax, int32_t ISkip, int32_t JMin,
                                               int32_t JMax, int32_t JSkip, int32_t KMin,
                                               int32_t KMax, int32_t KSkip, int32_t DestDataType);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSmooth(int32_t ZoneNumber, int32_t SmoothVar,
                                            int32_t NumSmoothPasses, double SmoothWeight,
                                            int32_t SmoothBndryCond);

/* ---- Data operations and animation: new zones from the current frame's
   data, zone transforms, interpolation, triangulation, animations and the
   delay. NULL sets select what the operation takes by default. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateMirrorZones(Set_pa SourceZones, char MirrorAxisVar);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateStreamZones(ZynBoolean_t ConcatenateStreams);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateIsoZones(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateFEBoundary(int32_t SourceZone,
                                                      ZynBoolean_t RemoveBlankedSurfaces);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateSliceZone(double OriginX, double OriginY, double OriginZ,
                                                     double NormalX, double NormalY,
                                                     double NormalZ);
/* The three coordinate arrays are parallel and hold NumPtsInPolyline entries each.
   NumPtsToExtractAlongPolyline is a separate number: how many points come out, not how many go in.
   ZynUtilExtractFromGeom ends with the same parameters but takes no coordinates. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExtractFromPolyline(
    const double *PolylineXPts, const double *PolylineYPts, const double *PolylineZPts,
    int32_t NumPtsInPolyline, ZynBoolean_t ExtractThroughVolume,
    ZynBoolean_t ExtractOnlyPointsOnPolyline, ZynBoolean_t IncludeDistanceVariable,
    int32_t NumPtsToExtractAlongPolyline, ZynBoolean_t ExtractToFile, const char *ExtractFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExtractFromGeom(ZynBoolean_t ExtractOnlyPointsOnPolyline,
                                                     ZynBoolean_t IncludeDistanceVariable,
                                                     int32_t NumPtsToExtractAlongPolyline,
                                                     ZynBoolean_t ExtractToFile,
                                                     const char *ExtractFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPolarToRectangular(Set_pa ZoneSet);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilRotate2D(Set_pa ZoneSet, double Angle, double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAverageCellCenterData(Set_pa ZoneSet, Set_pa VarSet);
/* This export and the two after it begin alike, with source zones, destination zone and variables.
   The sources are a set while the destination is a single zone number. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilLinearInterpolate(Set_pa SourceZones, int32_t DestZone,
                                                       Set_pa VarSet, double LinearInterpConst,
                                                       int32_t LinearInterpMode);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilInverseDistInterpolation(Set_pa SourceZones, int32_t DestZone,
                                                              Set_pa VarSet, double InvDistExponent,
                                                              double InvDistMinRadius,
                                                              int32_t InterpPtSelection,
                                                              int32_t InterpNPoints);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilKrig(Set_pa SourceZones, int32_t DestZone, Set_pa VarSet,
                                          double KrigRange, double KrigZeroValue, int32_t KrigDrift,
                                          int32_t InterpPtSelection, int32_t InterpNPoints);
/* NumCoincidentPts is an output. It sits among the inputs and not at the end, with the keep factor
   after it. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTriangulate(Set_pa SourceZones, ZynBoolean_t DoBoundary,
                                                 Set_pa BoundaryZones,
                                                 ZynBoolean_t IncludeBoundaryPts,
                                                 int32_t *NumCoincidentPts,
                                                 double TriangleKeepFactor);
/* Start, end and step select what is shown: 2, 10 and 4 give zones 2, 6 and 10. The movie flag and
   file name close the list, as in the other animation exports. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAnimateZones(int32_t StartZone, int32_t EndZone,
                                                  int32_t ZoneSkip, ZynBoolean_t CreateMovieFile,
                                                  const char *MovieFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAnimateXYMaps(int32_t StartMap, int32_t EndMap,
                                                   int32_t MapSkip, ZynBoolean_t CreateMovieFile,
                                                   const char *MovieFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAnimateContourLevels(int32_t StartLevel, int32_t EndLevel,
                                                          int32_t LevelSkip,
                                                          ZynBoolean_t CreateMovieFile,
                                                          const char *MovieFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAnimateIJKPlanes(char IJOrK, int32_t StartIndex,
                                                      int32_t EndIndex, int32_t IndexSkip,
                                                      ZynBoolean_t CreateMovieFile,
                                                      const char *MovieFName);
/* The first six fractions describe the start and the last six the end, each time I, J, K minima
   followed by I, J, K maxima. They are fractions of the index range, not indices. All are doubles,
   so a wrong order compiles unnoticed. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAnimateIJKBlanking(
    double StartIMinFract, double StartJMinFract, double StartKMinFract, double StartIMaxFract,
    double StartJMaxFract, double StartKMaxFract, double EndIMinFract, double EndJMinFract,
    double EndKMinFract, double EndIMaxFract, double EndJMaxFract, double EndKMaxFract,
    int32_t NumSteps, ZynBoolean_t CreateMovieFile, const char *MovieFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAnimateStream(int32_t StepsPerCycle, int32_t NumCycles,
                                                   ZynBoolean_t CreateMovieFile,
                                                   const char *MovieFName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDelay(int32_t Seconds);

/* ---- Macros, dialogs and the interface: macro functions, files and
   commands, names, system commands, add-on loading, dialogs, file selection
   (the chosen names are handed out: free them with ZynUtilStringDealloc or
   ZynUtilStringListDealloc), the progress dialog, the base path (ends with
   "/"; free it with ZynUtilStringDealloc), sidebar buttons and the
   interrupt. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRunFunction(const char *QuickMacroName,
                                                      const char *MacroParameters);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRunFile(const char *FName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroExecuteCommand(const char *Command);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroPanelAddTitle(const char *Title);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetSetTitle(const char *DataSetTitle);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarRename(int32_t VarNum, const char *VarName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneRename(int32_t ZoneNum, const char *ZoneName);
/* Wait says whether the call should return only after the command has finished. Pass 1 when the
   add-on goes on to use what the command produces. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSystem(const char *Command, ZynBoolean_t Wait);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAddOnLoad(const char *LibName, const char *InitFunctionName,
                                               int32_t AddOnType);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogLaunch(int32_t DialogToLaunch);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogDrop(int32_t DialogToDrop);
ZYN_ADDON_EXPORT void ZynUtilDialogErrMsg(const char *Message);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetFileName(int32_t DialogOption, char **FileName,
                                                       const char *FileTypeName,
                                                       const char *DefaultFileName,
                                                       const char *DefaultFilter);
/* FileNames is the address of a handle and receives a new list, while DefaultFileNames is a handle
   the add-on already has and keeps. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetFileNames(int32_t DialogOption,
                                                        StringList_pa *FileNames,
                                                        const char *FileTypeName,
                                                        StringList_pa DefaultFileNames,
                                                        const char *DefaultFilter);
/* Comes first in a sequence: launch the dialog, call ZynUtilDialogCheckPercentDone as the work
   advances, then drop it. Make sure the drop is reached on early exits too, or the dialog stays
   up. */
ZYN_ADDON_EXPORT void ZynUtilDialogLaunchPercentDone(const char *Label, ZynBoolean_t ShowTheScale);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogCheckPercentDone(int32_t PercentDone);
ZYN_ADDON_EXPORT void ZynUtilDialogDropPercentDone(void);
ZYN_ADDON_EXPORT char *ZynUtilGetBasePath(const char *FName);
ZYN_ADDON_EXPORT void ZynUtilSidebarAutoSensitivity(ZynBoolean_t DoAuto);
ZYN_ADDON_EXPORT void ZynUtilSidebarSetSensitivity(int32_t MouseMode, ZynBoolean_t IsSensitive);
ZYN_ADDON_EXPORT void ZynUtilInterrupt(void);

/* ---- Data-set construction, data queries, values and nodes ----------------
   Zone, variable and XY-map numbers are 1-based (16-bit values in 32-bit
   slots); point, element, corner and node numbers 1-based 32-bit. Value
   arrays and node maps stay the engine's: valid while their zone and
   variable exist, never freed by the add-on. The raw-address exports hand
   out the address of the first value or node number for walking whole
   arrays; writes through it change the data without notice or redraw. */
typedef struct FieldData_s *FieldData_pa;
/* Opaque like the set and the string list, but with a different owner: there is no dealloc export
   for field data or node maps. */
typedef struct NodeMap_s *NodeMap_pa;

/* The variables are fixed by the names in VarNames, so variable n is item n of that list. Zones
   and values come afterwards, through ZynUtilDataSetAddZone and the value exports. */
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
/* Fetch FD once with ZynUtilDataValueGetRef and reuse it for many points, which avoids naming zone
   and variable again for each value. PointIndex starts at 1, so a loop over a zone's points runs
   from 1. */
ZYN_ADDON_EXPORT void ZynUtilDataValueSetByRef(FieldData_pa FD, int32_t PointIndex, double Value);
ZYN_ADDON_EXPORT void ZynUtilDataNodeSetByRef(NodeMap_pa NM, int32_t Element, int32_t Corner,
                                              int32_t Node);
/* Names the node map by its zone, where ZynUtilDataNodeSetByRef takes the handle. Element, Corner
   and Node are all int32_t and 1-based, so an exchanged pair is not caught. */
ZYN_ADDON_EXPORT void ZynUtilDataNodeSetByZone(int32_t Zone, int32_t Element, int32_t Corner,
                                               int32_t Node);
/* Event: 0 press, 1 release, 2 double click, 3 move, 4 drag, 5 key. */
ZYN_ADDON_EXPORT void ZynUtilDispatchWorkAreaEvent(int32_t X, int32_t Y, int32_t ButtonOrKey,
                                                   int32_t Event, ZynBoolean_t IsShifted,
                                                   ZynBoolean_t IsAlted,
                                                   ZynBoolean_t IsControlled);

/* The counts are written as int16_t although zone and variable numbers are passed as int32_t
   elsewhere. The add-on's variables must be int16_t; with a cast pointer to int32_t only two of
   the four bytes would be set. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetGetInfo(char **DataSetTitle, int16_t *NumZones,
                                                    int16_t *NumVars);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetRequiresSaving(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetIsAvailable(void);
/* The many handles returned are the engine's, so the add-on does not free them and must not keep
   them beyond the life of the zone. Only IMax, JMax and KMax are plain numbers. */
ZYN_ADDON_EXPORT void ZynUtilZoneGetInfo(int32_t CurZone, int32_t *IMax, int32_t *JMax,
                                         int32_t *KMax, FieldData_pa *XVar, FieldData_pa *YVar,
                                         FieldData_pa *ZVar, NodeMap_pa *NMap, FieldData_pa *UVar,
                                         FieldData_pa *VVar, FieldData_pa *WVar,
                                         FieldData_pa *BVar, FieldData_pa *CVar,
                                         FieldData_pa *SVar);
/* ZName is the address of a char pointer, not a buffer to be filled, so the add-on need not guess
   a length. The name is freed with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetName(int32_t Zone, char **ZName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarGetName(int32_t VarNum, char **VName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapGetName(int32_t Map, char **Name);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneGetType(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsFiniteElement(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsOrdered(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsEnabled(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarIsEnabled(int32_t Var);
/* Receives a set through the address of a handle, which the add-on frees with ZynUtilSetDealloc.
   Do not allocate a set beforehand, because its handle would be overwritten. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetActive(Set_pa *ActiveZones);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetEnabled(Set_pa *EnabledZones);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarGetEnabled(Set_pa *EnabledVars);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapGetActive(Set_pa *ActiveXYMaps);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapGetCount(void);
/* The widths are mixed: zone, variables and axes go to int16_t, the function dependency to
   int32_t. Declare the receiving variables accordingly. */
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
/* DataPtr receives an untyped address, and FieldDataType tells how wide the elements are, so read
   the type before casting. The array itself starts at 0: point 1 is element 0 and point n is
   element n - 1. */
ZYN_ADDON_EXPORT void ZynUtilDataValueGetRawPtr(int32_t Zone, int32_t Var, void **DataPtr,
                                                int32_t *FieldDataType);
ZYN_ADDON_EXPORT double ZynUtilDataValueGetByZoneVar(int32_t Zone, int32_t Var,
                                                     int32_t PointIndex);
/* Reads through a handle from ZynUtilDataValueGetRef and returns a double whatever type the values
   are stored in, so no cast by type is needed here, unlike with the raw address. */
ZYN_ADDON_EXPORT double ZynUtilDataValueGetByRef(FieldData_pa FieldData, int32_t PointIndex);
ZYN_ADDON_EXPORT NodeMap_pa ZynUtilDataNodeGetRef(int32_t Zone);
ZYN_ADDON_EXPORT void ZynUtilDataNodeGetRawPtr(int32_t Zone, int32_t **NodeMapPtr);
ZYN_ADDON_EXPORT int32_t ZynUtilDataNodeGetByZone(int32_t Zone, int32_t Element, int32_t Corner);
ZYN_ADDON_EXPORT int32_t ZynUtilDataNodeGetByRef(NodeMap_pa NodeMapPtr, int32_t Element,
                                                 int32_t Corner);
/* The four corner numbers come back through four separate pointers, not an array.
   ZynUtilDataIJKCellGetIndices returns them the same way for an ordered zone but takes a plane in
   place of a face. */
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
