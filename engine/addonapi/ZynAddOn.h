/* The add-on interface of libzyn.so as add-ons written in C or C++ see it.
   Every export checks that the engine lock is held (except the lock
   exports themselves) and that its arguments are valid; a failed check is
   reported and ends the process.

   An add-on links libzyn.so: the engine is opened privately, so its
   exports reach an add-on only through the add-on's own link. Against an
   installed tree:
     cc -shared -fPIC myaddon.c $(pkg-config --cflags --libs zynaddon) -o libmyaddon.so */
#ifndef ZYN_ADDON_H
#define ZYN_ADDON_H

#include <stdint.h>

/* The enumerations and constants the exports take and return. Parameters
   that carry one of them are declared int32_t: the enumerations are 32
   bits wide, so a value such as Frame_TwoD or ExportFormat_EPS passes
   unchanged. */
#include "ZynAddOnTypes.h"

#ifdef __cplusplus
/* C linkage leaves the names unmangled, so a C++ add-on links to the same symbols as a C one and
   its own InitZynAddOn can be looked up by that plain name. The macro works in both directions:
   here it declares what the engine provides, and an add-on puts it before what it provides itself.
   Default visibility keeps such a function in the dynamic symbol table even when the add-on is
   built with -fvisibility=hidden. */
#define ZYN_ADDON_EXPORT extern "C" __attribute__((visibility("default")))
#else
/* C needs no linkage string, and extern changes nothing on a function declaration. The attribute
   may stand on an earlier declaration alone: UnresolvedAddOn.c declares InitZynAddOn with this
   macro and then defines it plainly, and the definition keeps the default visibility. */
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
/* Exempt from the lock check like the other lock exports, so it may be asked before the lock is
   taken. Because locks nest, two ZynUtilLockOn calls followed by one ZynUtilLockOff still leave
   the lock held. TestComponent.cpp shows the usual pairing: lock, make the engine calls, unlock. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilLockIsOn(void);

/* ---- Types the exports below share ----------------------------------------
   String lists, sets, field data are the engine's; an add-on holds them by
   address and frees what an export handed out with the matching export. */
typedef struct StringList_s *StringList_pa;
/* The struct behind the pointer is left incomplete, so an add-on can pass the handle around but
   cannot read, copy or measure what it points to. The separate struct tags let the compiler object
   when a set is passed where a string list is expected. */
typedef struct Set_s *Set_pa;

#ifdef __cplusplus
extern "C" {
#endif
/* Inside the extern "C" block so that in C++ the pointer type itself has C language linkage. The
   two parameters are the same pair that ZynUtilStateChanged takes. CallData is pointer-sized, so
   it can carry either a number or an address, and the function must know from StateChange how to
   read it before it casts. */
typedef void (*AddOnStateChangeCallback_pf)(int32_t StateChange, ArbParam_t CallData);
/* The answer travels back only as the return value; there is no argument for a reason or a
   message. Registered with ZynUtilQuitAddQueryCallback. */
typedef ZynBoolean_t (*AddOnQuitQueryCallback_pf)(void);
/* Two results come back: the boolean, and a text that the function can supply by storing a pointer
   in *ErrorMessage. Command is the text to act on, not the ID string under which the function was
   registered with ZynUtilMacroAddCommandCallback. */
typedef ZynBoolean_t (*AddOnMacroCommandCallback_pf)(char *Command, char **ErrorMessage);
/* The flag is all that is passed. Values, zone, cell and point of the last probe are fetched from
   inside the function with the ZynUtilProbe queries declared further down. */
typedef void (*AddOnProbeCallback_pf)(ZynBoolean_t WasNearestPoint);
/* XPts and YPts run in parallel and hold NumPts values each. They are plain C arrays, so with
   NumPts 3 the valid subscripts are 0 to 2, although points elsewhere in this interface are
   numbered from 1. */
typedef ZynBoolean_t (*AddOnExtractCallback_pf)(int32_t NumPts, double *XPts, double *YPts);
/* No argument says which option was chosen, so an add-on with several menu options gives each its
   own function when it has to tell them apart. */
typedef void (*AddOnMenuOptionCallback_pf)(void);
/* Works on file names rather than on data: one name for the data file and one for the temporary
   file. *MessageString is the place for a text that goes with the boolean result. */
typedef ZynBoolean_t (*DataSetConverter_pf)(char *DataFName, char *TempFName, char **MessageString);
/* The instructions arrive as an engine string list, so they are read with
   ZynUtilStringListGetCount and ZynUtilStringListGetString, starting at item 1 and not at 0. */
typedef ZynBoolean_t (*DataSetLoader_pf)(StringList_pa Instructions);
/* Neither takes nor returns anything, so whatever such a function finds out has to be passed on by
   engine calls it makes itself. */
typedef void (*DataSetLoaderSelection_pf)(void);
/* The same signature as DataSetLoader_pf. The compiler therefore cannot notice when the first and
   the last argument of ZynUtilImportAddLoader are exchanged; their order has to be checked by eye. */
typedef ZynBoolean_t (*DataSetInstructionOverride_pf)(StringList_pa Instructions);
#ifdef __cplusplus
}
#endif

/* ---- Texts and geometries by id ------------------------------------------ */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextIsValid(int32_t TID);
/* Text ids and geometry ids both start at 1 and are both plain int32_t, so the number 3 may stand
   for a text and for a geometry at the same time. An id must be tested with the function of its
   own kind. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomIsValid(int32_t GID);
/* The id is no longer usable afterwards, and an invalid argument ends the process. A loop that
   deletes texts therefore asks ZynUtilTextGetNext for the following id before it deletes the
   current one. */
ZYN_ADDON_EXPORT void ZynUtilTextDelete(int32_t TID);
/* The same order holds as for texts: fetch the next GID first, then delete. Walking on from a
   deleted id would pass an invalid argument. */
ZYN_ADDON_EXPORT void ZynUtilGeomDelete(int32_t GID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickText(int32_t TID);
/* Selects by id, while ZynUtilPickAtPosition selects by a place on the paper. The id must belong
   to the current frame's geometries. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickGeom(int32_t GID);

/* ---- Strings: Size + 1 bytes; freed only with ZynUtilStringDealloc ------- */
ZYN_ADDON_EXPORT char *ZynUtilStringAlloc(int32_t Size, const char *DebugInfo);
/* Takes the address of the caller's pointer, so the call is made with &text and not with text. It
   matches ZynUtilStringAlloc, whose Size leaves out the terminator: for "hello" the Size is 5 and
   the block is 6 bytes. The C library's free() is no substitute for it. */
ZYN_ADDON_EXPORT void ZynUtilStringDealloc(char **S);

/* ---- String lists: items numbered from 1 --------------------------------- */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListAlloc(void);
/* Takes the address of the handle, whereas the calls that work on a list take the handle itself.
   It is the matching release for lists made by the alloc, copy and from-string calls and for lists
   handed out by other exports. */
ZYN_ADDON_EXPORT void ZynUtilStringListDealloc(StringList_pa *StringList);
/* Empties the list but takes the handle by value, so the caller's variable keeps its handle and
   the list still has to be freed later with ZynUtilStringListDealloc. */
ZYN_ADDON_EXPORT void ZynUtilStringListClear(StringList_pa StringList);
/* Items after the removed one move down by one. With three items, removing number 2 makes the
   former number 3 the new number 2, so a loop that removes several single items should run from
   the highest number to the lowest. */
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveString(StringList_pa StringList, int32_t StringNumber);
/* Takes a first item and a count, not a first and a last item: StringNumber 2 with Count 3 means
   items 2, 3 and 4, and the list must reach that far. */
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveStrings(StringList_pa StringList, int32_t StringNumber,
                                                     int32_t Count);
/* With numbering from 1, the count is also the number of the last item. A full walk runs from 1 up
   to and including the count, and does not run at all when the count is 0. */
ZYN_ADDON_EXPORT int32_t ZynUtilStringListGetCount(StringList_pa StringList);
/* StringNumber must lie between 1 and the count. Passing 0, the natural first index in C, is an
   invalid argument and so ends the process instead of returning NULL. */
ZYN_ADDON_EXPORT char *ZynUtilStringListGetString(StringList_pa StringList, int32_t StringNumber);
/* The text comes in as const, so the caller's buffer is not written to. Unlike the calls that
   clear or remove, this one has a boolean result, and a caller that builds a list item by item
   should look at it each time. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppendString(StringList_pa StringList,
                                                            const char *String);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListSetString(StringList_pa StringList,
                                                         int32_t StringNumber, const char *String);
/* The position comes before the text, as in ZynUtilStringListSetString. The difference shows in
   the count: inserting adds an item and moves later ones up, while setting replaces the one that
   is there. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListInsertString(StringList_pa StringList,
                                                            int32_t StringNumber,
                                                            const char *String);
/* The copy is a list of its own with its own lifetime. Both it and the original have to be freed,
   each by one ZynUtilStringListDealloc call. */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListCopy(StringList_pa StringList);
/* The list that grows comes first and the list that is read comes second. Both have the same type,
   so exchanging them compiles and changes the wrong list. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppend(StringList_pa Target, StringList_pa Source);
/* Turns a whole list into one string, and ZynUtilStringListFromNLString goes the other way. The
   result is a single string, so it is freed with ZynUtilStringDealloc and not with the list's
   release function. */
ZYN_ADDON_EXPORT char *ZynUtilStringListToNLString(StringList_pa StringList);
/* The result is a list even though the input is a string, so it is released with
   ZynUtilStringListDealloc. The input is const and stays the caller's. */
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListFromNLString(const char *String);

/* ---- Sets of the numbers 1 .. 32700 -------------------------------------- */
ZYN_ADDON_EXPORT Set_pa ZynUtilSetAlloc(ZynBoolean_t ShowErr);
/* As with strings and lists, the release function takes the address of the handle:
   ZynUtilSetDealloc(&set). The other set calls take the handle itself. */
ZYN_ADDON_EXPORT void ZynUtilSetDealloc(Set_pa *Set);
/* Destination first, source second, as in memcpy. DstSet is passed by value, so it must already be
   a set from ZynUtilSetAlloc; the call cannot hand a new one back. ShowErr appears on the three
   set calls that allocate, copy or add, and the remaining ones do without it. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetCopy(Set_pa DstSet, Set_pa SrcSet, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetClear(Set_pa Set);
/* Member must be within 1 to 32700, which covers the 1-based zone, variable and map numbers that
   sets are used for in the calls below. 0 and 32701 both fall outside the range. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetAddMember(Set_pa Set, int32_t Member, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetRemoveMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEqual(Set_pa Set1, Set_pa Set2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEmpty(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMemberCount(Set_pa Set);
/* Goes from a position to a member, and ZynUtilSetGetPosition goes from a member to its position.
   Both values are plain int32_t, so the two are easily confused: in a set holding 5 and 9, the
   number 9 is a member and not a position. */
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMember(Set_pa Set, int32_t Position);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetPosition(Set_pa Set, int32_t Member);
/* Walks a set by value. The argument is the member reached last, not its position, so after
   visiting 3 in a set of 3 and 7 the next call passes 3. */
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetNextMember(Set_pa Set, int32_t Member);

/* ---- Conversions between coordinate systems and text units -------------- */
ZYN_ADDON_EXPORT double ZynUtilConvertXPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldX);
/* The old system comes before the new one, and both are plain int32_t, so an exchanged pair
   compiles and converts the wrong way round. X and Y have separate functions, and a point needs
   one call of each. */
ZYN_ADDON_EXPORT double ZynUtilConvertYPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldY);
/* For a width rather than a place. A position depends on where the origin of its coordinate system
   lies and a size does not, so a width must not be sent through ZynUtilConvertXPosition. */
ZYN_ADDON_EXPORT double ZynUtilConvertXDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
ZYN_ADDON_EXPORT double ZynUtilConvertYDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
/* Takes text units, not coordinate systems. The enumerations are all passed as int32_t, so the
   compiler does not object when a coordinate system is given here. */
ZYN_ADDON_EXPORT double ZynUtilConvertUnits(int32_t OldUnits, int32_t NewUnits, double OldSize);

/* ---- Probe and extraction callbacks and the last probe ------------------- */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeInstallCallback(AddOnProbeCallback_pf ProbeDestination,
                                                          const char *InformationLineText);
/* The callback must have the extraction signature with its two point arrays; the probe callback
   above takes a single flag instead. The text is passed along with the function in the same call. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilExtractInstallCallback(
    AddOnExtractCallback_pf ExtractDestination, const char *InformationLineText);
ZYN_ADDON_EXPORT double ZynUtilProbeXYGetIndValue(void);
/* The value comes back through DepValue because the return value is taken by the success flag.
   *DepValue should be read only after a true result. MapNum is an XY-map number and starts at 1. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeXYGetDepValue(int32_t MapNum, double *DepValue);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeXYGetSourceMap(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeGetPointIndex(void);
/* Returns the value itself, with no separate success flag, so the caller cannot tell from the
   result that something went wrong. VarNum counts variables from 1. */
ZYN_ADDON_EXPORT double ZynUtilProbeFieldGetValue(int32_t VarNum);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetZone(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetPlane(void);
ZYN_ADDON_EXPORT int32_t ZynUtilProbeFieldGetCell(void);

/* ---- Callbacks, state changes and macro recording ------------------------ */
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilQuitAddQueryCallback(AddOnQuitQueryCallback_pf CallbackFunction);
/* Registers a function with the AddOnStateChangeCallback_pf signature. The engine keeps the
   address, so the function must stay loaded for as long as it can be called; one inside the
   add-on's own library meets that until the add-on is unloaded. */
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilStateChangeAddCallback(AddOnStateChangeCallback_pf CallbackFunction);
/* AddOnIDString names the add-on to the macro side. The two functions that record an add-on's
   commands take the same parameter, so an add-on should keep the string in one constant and pass
   that everywhere. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroAddCommandCallback(
    const char *AddOnIDString, AddOnMacroCommandCallback_pf CallbackFunction);
/* The sending side of the callbacks added with ZynUtilStateChangeAddCallback. CallData is
   pointer-sized: a number has to be cast to ArbParam_t, and an address fits without being cut off
   on a 64-bit system. */
ZYN_ADDON_EXPORT void ZynUtilStateChanged(int32_t StateChange, ArbParam_t CallData);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordAddOnCommand(const char *AddOnIDString,
                                                             const char *Command);
/* Like ZynUtilMacroRecordAddOnCommand with a third text added. The three parameters are all const
   char *, so the order ID, command, raw data is not checked by the compiler. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordAddOnComRaw(const char *AddOnIDString,
                                                            const char *Command,
                                                            const char *RawData);
/* Takes no add-on ID, so the command stands alone. A command meant for an add-on's own callback
   goes through one of the two functions above, which carry the ID. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroRecordRawCommand(const char *Command);

/* ---- Menus, data-set readers and add-on information ---------------------- */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMenuAddOption(const char *ParentPath, const char *MenuLabel,
                                                   char Mnemonic,
                                                   AddOnMenuOptionCallback_pf MenuOptionCallback);
/* An option has no id of its own. It is found by the same ParentPath and MenuLabel that were given
   to ZynUtilMenuAddOption, so both texts must be repeated exactly. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMenuSetSensitivity(const char *ParentPath,
                                                        const char *MenuLabel,
                                                        ZynBoolean_t IsSensitive);
/* A converter works on files and is described by a name and a file name extension. A loader, added
   with the next function, gets a list of instructions instead and has two more functions beside
   it. */
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilImportAddConverter(DataSetConverter_pf DataSetConverterFunction,
                          const char *DataSetConverterName, const char *FNameExtension);
/* The three function arguments are not next to each other: the loader comes first, then its name,
   then the selection function and last the override. The first and the last have the same
   signature, and the middle one is called without arguments. */
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilImportAddLoader(DataSetLoader_pf DataSetLoaderFunction, const char *DataSetLoaderName,
                       DataSetLoaderSelection_pf LoaderSelectionCallback,
                       DataSetInstructionOverride_pf InstructionOverride);
/* Finds the loader by its name, so the text must be the DataSetLoaderName given to
   ZynUtilImportAddLoader. Instructions is an engine list that the caller builds with the string
   list calls. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilImportSetLoaderInstr(const char *DataSetLoaderName,
                                                          StringList_pa Instructions);
/* Only while the add-on's init function runs. */
ZYN_ADDON_EXPORT void ZynUtilAddOnRegisterInfo(const char *OfficialName, const char *Version,
                                               const char *Author);
/* *Version and *Author hold NULL or strings the engine handed out; the new
   ones are freed with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAddOnGetRegisteredInfo(const char *OfficialName,
                                                            char **Version, char **Author);

/* ---- Frame, pick-list and axis queries ------------------------------------
   Zones, points, cells, axes and pick-list entries are numbered from 1.
   The message record a pre-message function receives is the platform's
   window message (window, message, wParam, lParam, time, point); a
   function returns 1 when it has handled the message. */
typedef struct ZynMessage_s ZynMessage_t;
#ifdef __cplusplus
extern "C" {
#endif
/* ZynMessage_t is never completed in this header, so the function has to cast the pointer to the
   platform's message record before it can read a field. It is a different type from
   ZynHostMessage_t at the end of the header, and passing one for the other needs a cast. */
typedef ZynBoolean_t (*PreTranslateMessage_pf)(ZynMessage_t *Message);
#ifdef __cplusplus
}
#endif
ZYN_ADDON_EXPORT void ZynUtilHelp(const char *HelpFName, ZynBoolean_t GoToID, int32_t HelpID);
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilInterfaceWinAddPreMsgFn(PreTranslateMessage_pf PreTranslateMessageProc);
/* Both numbers start at 1. A loop over a C array therefore passes its subscript plus one:
   subscript 0 is PointIndex 1. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilBlankingCheckDataPoint(int32_t Zone, int32_t PointIndex);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilBlankingCheckFECell(int32_t Zone, int32_t CellIndex);
/* Needs the plane as well as the cell, since a cell number alone does not identify a cell in an
   IJK zone. The finite-element check above has no such argument. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilBlankingCheckIJKCell(int32_t Zone, int32_t ZonePlane,
                                                          int32_t CellIndex);
/* Returns an enumeration value as a 32-bit integer, of the kind Frame_TwoD belongs to.
   ZynUtilFrameSetMode takes the same kind of value, so a mode can be read, changed and later put
   back. */
ZYN_ADDON_EXPORT int32_t ZynUtilFrameGetMode(void);
ZYN_ADDON_EXPORT int32_t ZynUtilFrameGetCount(void);
/* Four results through four double pointers of the same type. The order is position first, then
   size, which is also the order of the last four arguments of ZynUtilFrameCreateNew. */
ZYN_ADDON_EXPORT void ZynUtilFrameGetPosAndSize(double *X, double *Y, double *Width,
                                                double *Height);
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetCount(void);
/* Ask for the type before anything else about an entry. The getters that follow are each meant for
   one kind of object, such as an axis, a zone, a text or a geometry. PickListIndex runs from 1 to
   ZynUtilPickListGetCount. */
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetType(int32_t PickListIndex);
/* A new string (freed with ZynUtilStringDealloc) or NULL. */
ZYN_ADDON_EXPORT char *ZynUtilPickListGetFrameName(int32_t PickListIndex);
/* The axis is named by a single character here and by a number in the next function. The two
   together are what ZynUtilAxisGetRange takes as Axis and AxisNum. */
ZYN_ADDON_EXPORT char ZynUtilPickListGetAxisKind(int32_t PickListIndex);
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetAxisNumber(int32_t PickListIndex);
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetZoneNumber(int32_t PickListIndex);
/* A zone point is described by three indices, so they come back through pointers instead of as a
   return value. The three pointers have the same type, and their order is I, J, K. */
ZYN_ADDON_EXPORT void ZynUtilPickListGetZoneIndices(int32_t PickListIndex, int32_t *IIndex,
                                                    int32_t *JIndex, int32_t *KIndex);
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetXYMapNumber(int32_t PickListIndex);
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetXYMapIndex(int32_t PickListIndex);
/* The result is a TID, so it can go straight into the text getters and setters.
   ZynUtilPickListGetGeom does the same with a GID; the two must not be mixed, since both are plain
   integers. */
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetText(int32_t PickListIndex);
ZYN_ADDON_EXPORT int32_t ZynUtilPickListGetGeom(int32_t PickListIndex);
/* The two result pointers differ in width: PolylineNum points to 16 bits and PointIndex to 32. A
   variable of the wrong size must not be cast to fit, because the call would then write past it or
   leave half of it unset. */
ZYN_ADDON_EXPORT void ZynUtilPickListGetGeomInfo(int32_t PickListIndex, int16_t *PolylineNum,
                                                 int32_t *PointIndex);
/* AxisNum is 16 bits wide here, while ZynUtilPickListGetAxisNumber returns 32 bits. The minimum
   and the maximum come back through the two pointers. */
ZYN_ADDON_EXPORT void ZynUtilAxisGetRange(char Axis, int16_t AxisNum, double *AxisMin,
                                          double *AxisMax);
/* VValue holds one double per variable of the data set (at least three). */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilProbeAtPosition(
    double X, double Y, double Z, int32_t *ICell, int32_t *JCell, int32_t *KCell, int32_t *Plane,
    int16_t *CurZone, ZynBoolean_t StartWithLocalCell, double *VValue, Set_pa SourceZones,
    ZynBoolean_t SearchVolume, ZynBoolean_t LocateOnly, ZynBoolean_t SnapToNearestPoint);
/* Starts a walk over the current frame's texts: begin with this id and follow ZynUtilTextGetNext
   until the result is 0. A frame without texts gives 0 at once, so the id must be tested before it
   is used. */
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetBase(void);
/* The start of the same kind of walk for geometries, continued with ZynUtilGeomGetNext and ended
   by 0. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetBase(void);
/* Fills eight doubles, two for each of four corners. Four points are needed because a text can be
   turned by an angle, and the box of a turned text cannot be described by two opposite corners
   alone. */
ZYN_ADDON_EXPORT void ZynUtilTextBoxGetPosition(int32_t TID, double *X1, double *Y1, double *X2,
                                                double *Y2, double *X3, double *Y3, double *X4,
                                                double *Y4);

/* ---- Interface and dialog queries ---------------------------------------- */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogMessageBox(const char *Message, int32_t MessageBoxType);
/* MaxRangeValue goes in by value, while the range comes back through the three pointers. The
   boolean result must be looked at before the three numbers are used. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetIndexRange(int32_t MaxRangeValue, int32_t *Min,
                                                         int32_t *Max, int32_t *Skip);
/* Up to three variable numbers are returned, each paired with the label in the same place:
   TextField1Label goes with Var1, and so on. The results are 16 bits wide, so int32_t variables
   cannot be passed here. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetVariables(const char *Instructions,
                                                        const char *TextField1Label,
                                                        const char *TextField2Label,
                                                        const char *TextField3Label, int16_t *Var1,
                                                        int16_t *Var2, int16_t *Var3);
/* *Text is a new string or NULL, also after a cancel. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetSimpleText(const char *Instructions,
                                                         const char *DefaultText, char **Text);
/* Hands out two things of different kinds. The name is a string and the instructions are a list,
   so each is freed with the release function of its own kind. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilImportGetLoaderInstr(char **DataSetReaderName,
                                                          StringList_pa *DataSetLoaderInstructions);
ZYN_ADDON_EXPORT int32_t ZynUtilGetZynarisVersion(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroFunctionExists(const char *FunctionName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroIsBatchModeActive(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroIsRecordingActive(void);
/* The vertical value comes first and the horizontal second, the reverse of the width-then-height
   order used elsewhere in this interface. Both pointers have the same type, so the compiler does
   not catch an exchange. */
ZYN_ADDON_EXPORT void ZynUtilInterfaceGetDotsPerInch(double *VDotsPerInch, double *HDotsPerInch);
ZYN_ADDON_EXPORT int32_t ZynUtilInterfaceGetBaseFontSize(void);

/* ---- Style setters: keyword paths handed to the engine's style setter ----
   Keywords are written in upper case; the result is the setter's code
   (0 set, 1 unchanged, 2 .. 12 refusals). ObjectSet and IValue are
   pointer-sized, so a set or a text travels whole. */
ZYN_ADDON_EXPORT int32_t ZynUtilStyleSetLowLevel(int32_t TextFieldWidget, double DValue,
                                                 ArbParam_t IValue, ArbParam_t ObjectSet,
                                                 int32_t AssignModifier, const char *P1,
                                                 const char *P2, const char *P3, const char *P4,
                                                 const char *P5, const char *P6,
                                                 ZynBoolean_t OkToRecord);
/* The result is a code and not a boolean, so it reads the other way round from most neighbouring
   exports: 0 means set and 1 means unchanged. Test for a refusal with result >= 2; a plain if
   (result) would treat an unchanged style as a failure. */
ZYN_ADDON_EXPORT int32_t ZynUtilFrameSetName(const char *Name);
ZYN_ADDON_EXPORT int32_t ZynUtilFrameSetMode(int32_t NewFrameMode);
/* Works on a set of zones even when one zone is meant: allocate a set, add the number, make the
   call and free the set. AssignModifier decides how the set is combined with what is active, so
   the call does not simply replace the active zones in every case. */
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetActive(Set_pa ZoneSet, int32_t AssignModifier);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetActive(Set_pa XYMapSet, int32_t AssignModifier);
/* Layer is a keyword and so is written in upper case, like the other keyword texts of this
   section. The flag turns the named layer on or off, so one function does both. */
ZYN_ADDON_EXPORT int32_t ZynUtilFieldSetLayer(const char *Layer, ZynBoolean_t TurnOnFieldLayer);
ZYN_ADDON_EXPORT int32_t ZynUtilXYSetLayer(const char *Layer, ZynBoolean_t TurnOnXYLayer);
ZYN_ADDON_EXPORT int32_t ZynUtilContourSetVariable(int32_t NewVariable);
/* The new value has two possible slots: DValue for a floating-point number and IValue for an
   integer, an enumeration value or an address. Both must be passed in any case, and which of them
   counts depends on the attribute. The same pattern returns in many setters below. */
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetMesh(const char *Attribute, Set_pa ZoneSet, double DValue,
                                            ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetContour(const char *Attribute, Set_pa ZoneSet, double DValue,
                                               ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetVector(const char *Attribute, Set_pa ZoneSet, double DValue,
                                              ArbParam_t IValue);
/* Skip is a plain 32-bit integer here and there is no double, unlike the general vector setter
   above, which has the two value slots. */
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetVectorIJKSkip(const char *Attribute, Set_pa ZoneSet,
                                                     int32_t Skip);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetScatter(const char *Attribute, Set_pa ZoneSet, double DValue,
                                               ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetScatterIJKSkip(const char *Attribute, Set_pa ZoneSet,
                                                      int32_t Skip);
/* Leaves out DValue, so every value goes through the pointer-sized IValue.
   ZynUtilXYMapSetSymbolShape below follows the same form. */
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetScatterSymbolShape(const char *Attribute, Set_pa ZoneSet,
                                                          ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetShade(const char *Attribute, Set_pa ZoneSet, double DValue,
                                             ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetBoundary(const char *Attribute, Set_pa ZoneSet,
                                                double DValue, ArbParam_t IValue);
/* Has two keywords, Attribute and then SubAttribute, ahead of the set. The sub-attribute adds one
   more step to the keyword path that reaches the style setter. */
ZYN_ADDON_EXPORT int32_t ZynUtilZoneSetIJKMode(const char *Attribute, const char *SubAttribute,
                                               Set_pa ZoneSet, ArbParam_t IValue);
/* The set comes first and the name second, while the attribute setters around it start with a
   text. Because one name is given for a whole set, a map that needs its own name needs its own
   call. */
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetName(Set_pa XYMapSet, const char *NewName);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetAssignment(const char *Attribute, Set_pa XYMapSet,
                                                   double DValue, ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetLine(const char *Attribute, Set_pa XYMapSet, double DValue,
                                             ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetCurve(const char *Attribute, Set_pa XYMapSet, double DValue,
                                              ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetSymbol(const char *Attribute, Set_pa XYMapSet,
                                               double DValue, ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetSymbolShape(const char *Attribute, Set_pa XYMapSet,
                                                    ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetBarChart(const char *Attribute, Set_pa XYMapSet,
                                                 double DValue, ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetErrorBar(const char *Attribute, Set_pa XYMapSet,
                                                 double DValue, ArbParam_t IValue);
/* The text pair Attribute and SubAttribute comes first here too, as in ZynUtilZoneSetIJKMode, and
   the set is a set of map numbers. A zone set has the same type and would compile as well. */
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapSetIndices(const char *Attribute, const char *SubAttribute,
                                                Set_pa XYMapSet, ArbParam_t IValue);
/* Takes no set, because the print settings do not belong to single zones or maps.
   ZynUtilExportSetup has the same signature, so the two differ only in the function called. */
ZYN_ADDON_EXPORT int32_t ZynUtilPrintSetup(const char *Attribute, const char *SubAttribute,
                                           double DValue, ArbParam_t IValue);
ZYN_ADDON_EXPORT int32_t ZynUtilExportSetup(const char *Attribute, const char *SubAttribute,
                                            double DValue, ArbParam_t IValue);
/* Changes a style setting and returns a setter code. ZynUtilColorMapCopyStandard further down is
   an action with a boolean result, so the two results are tested differently. */
ZYN_ADDON_EXPORT int32_t ZynUtilColorMapSetBase(int32_t BaseColorMap);

/* ---- Texts of the current frame (TID from 1; 0 is no text) ---------------
   Positions and heights in FRAME units are percent of the frame, angles
   degrees; setters clamp into the stored ranges and redraw nothing. The
   string getters hand out copies freed with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT void ZynUtilTextGetXYPos(int32_t TID, double *XPos, double *YPos);
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetPositionCoordSys(int32_t TID);
/* One number serves for either a zone or a map. Read it together with ZynUtilTextIsAttached, which
   says whether the text is attached at all. */
ZYN_ADDON_EXPORT int16_t ZynUtilTextGetZoneOrMap(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextIsAttached(int32_t TID);
ZYN_ADDON_EXPORT int16_t ZynUtilTextGetColor(int32_t TID);
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetFont(int32_t TID);
/* The number means nothing without its units, so ZynUtilTextGetSizeUnits has to be asked as well.
   In FRAME units a height of 5 is 5 percent of the frame. */
ZYN_ADDON_EXPORT double ZynUtilTextGetHeight(int32_t TID);
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetSizeUnits(int32_t TID);
ZYN_ADDON_EXPORT int32_t ZynUtilTextBoxGetType(int32_t TID);
ZYN_ADDON_EXPORT double ZynUtilTextBoxGetMargin(int32_t TID);
ZYN_ADDON_EXPORT double ZynUtilTextBoxGetLineThickness(int32_t TID);
ZYN_ADDON_EXPORT int16_t ZynUtilTextBoxGetColor(int32_t TID);
ZYN_ADDON_EXPORT int16_t ZynUtilTextBoxGetFillColor(int32_t TID);
ZYN_ADDON_EXPORT double ZynUtilTextGetAngle(int32_t TID);
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetAnchor(int32_t TID);
ZYN_ADDON_EXPORT double ZynUtilTextGetLineSpacing(int32_t TID);
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetScope(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextGetMacroFunctionCmd(int32_t TID, char **MacroFunctionCmd);
/* *TextString receives a copy, so changing it leaves the text on the plot as it was; the changed
   string has to go back through ZynUtilTextSetString. The copy is freed after that. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextGetString(int32_t TID, char **TextString);
/* Returns 0 after the last text. That value ends the walk and must not be passed on to another
   text call, where it would be an invalid argument. */
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetNext(int32_t TID);
ZYN_ADDON_EXPORT int32_t ZynUtilTextGetPrev(int32_t TID);
/* Out-of-range input is clamped, not refused, and nothing is returned. A caller that must know the
   stored place reads it back with ZynUtilTextGetXYPos, and calls ZynUtilRedraw once after its last
   change to make the result visible. */
ZYN_ADDON_EXPORT void ZynUtilTextSetXYPos(int32_t TID, double XPos, double YPos);
/* Sets both in one call, although each has its own getter. To change only one of them, read the
   other first and pass it back unchanged. The coordinate system comes before the units. */
ZYN_ADDON_EXPORT void ZynUtilTextSetCoordSysAndUnits(int32_t TID, int32_t CoordSys, int32_t Units);
ZYN_ADDON_EXPORT void ZynUtilTextSetZoneOrMap(int32_t TID, int16_t ZoneOrMap);
/* Attaching needs a number to attach to, which is set separately with ZynUtilTextSetZoneOrMap.
   This call takes only the flag. */
ZYN_ADDON_EXPORT void ZynUtilTextSetAttached(int32_t TID, ZynBoolean_t AttachToZone);
ZYN_ADDON_EXPORT void ZynUtilTextSetColor(int32_t TID, int16_t Color);
ZYN_ADDON_EXPORT void ZynUtilTextSetFont(int32_t TID, int32_t Font);
/* The height is read in the units the text has at that moment. When both change, set the units
   first with ZynUtilTextSetCoordSysAndUnits and then the height, so that the number is taken in
   the intended units. */
ZYN_ADDON_EXPORT void ZynUtilTextSetHeight(int32_t TID, double Height);
ZYN_ADDON_EXPORT void ZynUtilTextBoxSetType(int32_t TID, int32_t TextBoxType);
ZYN_ADDON_EXPORT void ZynUtilTextBoxSetMargin(int32_t TID, double Margin);
ZYN_ADDON_EXPORT void ZynUtilTextBoxSetLineThickness(int32_t TID, double LineThickness);
ZYN_ADDON_EXPORT void ZynUtilTextBoxSetColor(int32_t TID, int16_t BoxColor);
ZYN_ADDON_EXPORT void ZynUtilTextBoxSetFillColor(int32_t TID, int16_t BoxFillColor);
/* The angle is in degrees, so a value from the C library's atan2, which is in radians, has to be
   multiplied by 180 / pi first: pi / 2 becomes 90. */
ZYN_ADDON_EXPORT void ZynUtilTextSetAngle(int32_t TID, double Angle);
ZYN_ADDON_EXPORT void ZynUtilTextSetAnchor(int32_t TID, int32_t Anchor);
ZYN_ADDON_EXPORT void ZynUtilTextSetLineSpacing(int32_t TID, double LineSpacing);
ZYN_ADDON_EXPORT void ZynUtilTextSetScope(int32_t TID, int32_t Scope);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextSetMacroFunctionCmd(int32_t TID, const char *Command);
/* Unlike the numeric setters, this one and ZynUtilTextSetMacroFunctionCmd return a boolean, and
   the result should be tested before the new text is relied on. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextSetString(int32_t TID, const char *TextString);
/* A factory-default text in the current frame; 0 when out of memory. */
ZYN_ADDON_EXPORT int32_t ZynUtilTextCreate(int32_t PositionCoordSys, double XPos, double YPos,
                                           int32_t HeightUnits, double Height, const char *Text);

/* ---- Geometries of the current frame (GID from 1; 0 is no geometry) ------
   Same units as the texts; polylines and points are numbered from 1. */
ZYN_ADDON_EXPORT void ZynUtilGeomGetXYZAnchorPos(int32_t GID, double *XPos, double *YPos,
                                                 double *ZPos);
ZYN_ADDON_EXPORT int16_t ZynUtilGeomGetZoneOrMap(int32_t GID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomIsAttached(int32_t GID);
ZYN_ADDON_EXPORT int16_t ZynUtilGeomGetColor(int32_t GID);
ZYN_ADDON_EXPORT int16_t ZynUtilGeomGetFillColor(int32_t GID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomGetIsFilled(int32_t GID);
/* Ask for the type before using a getter made for one shape, such as ZynUtilGeomCircleGetRadius or
   ZynUtilGeomSquareGetSize. The GID alone does not say what shape it stands for. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetType(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetLinePattern(int32_t GID);
ZYN_ADDON_EXPORT double ZynUtilGeomGetPatternLength(int32_t GID);
ZYN_ADDON_EXPORT double ZynUtilGeomGetLineThickness(int32_t GID);
/* A 16-bit count, as in the matching setter. A larger number computed in 32 bits has to be limited
   before it is passed to the setter, since the conversion would otherwise cut it off before the
   engine sees it. */
ZYN_ADDON_EXPORT int16_t ZynUtilGeomEllipseGetNumPoints(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomArrowheadGetStyle(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomArrowheadGetAttach(int32_t GID);
ZYN_ADDON_EXPORT double ZynUtilGeomArrowheadGetSize(int32_t GID);
ZYN_ADDON_EXPORT double ZynUtilGeomArrowheadGetAngle(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetScope(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetPositionCoordSys(int32_t GID);
/* Hands out the command as a copy through the pointer, and the boolean is the return value. The
   copy is freed with ZynUtilStringDealloc. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomGetMacroFunctionCmd(int32_t GID, char **MacroFunctionCmd);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetNext(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomGetPrev(int32_t GID);
/* Three coordinates are always passed, for flat geometries too, while a text's position has only
   two. To move a geometry in one direction, read its place with the matching getter and change one
   of the three. */
ZYN_ADDON_EXPORT void ZynUtilGeomSetXYZAnchorPos(int32_t GID, double XPos, double YPos,
                                                 double ZPos);
ZYN_ADDON_EXPORT void ZynUtilGeomSetZoneOrMap(int32_t GID, int16_t ZoneOrMap);
ZYN_ADDON_EXPORT void ZynUtilGeomSetAttached(int32_t GID, ZynBoolean_t AttachToZone);
ZYN_ADDON_EXPORT void ZynUtilGeomSetColor(int32_t GID, int16_t Color);
ZYN_ADDON_EXPORT void ZynUtilGeomSetFillColor(int32_t GID, int16_t FillColor);
ZYN_ADDON_EXPORT void ZynUtilGeomSetIsFilled(int32_t GID, ZynBoolean_t IsFilled);
ZYN_ADDON_EXPORT void ZynUtilGeomSetLinePattern(int32_t GID, int32_t LinePattern);
ZYN_ADDON_EXPORT void ZynUtilGeomSetPatternLength(int32_t GID, double PatternLength);
ZYN_ADDON_EXPORT void ZynUtilGeomSetLineThickness(int32_t GID, double LineThickness);
ZYN_ADDON_EXPORT void ZynUtilGeomEllipseSetNumPoints(int32_t GID, int16_t NumEllipsePts);
ZYN_ADDON_EXPORT void ZynUtilGeomArrowheadSetStyle(int32_t GID, int32_t ArrowheadStyle);
ZYN_ADDON_EXPORT void ZynUtilGeomArrowheadSetAttach(int32_t GID, int32_t ArrowheadAttachment);
ZYN_ADDON_EXPORT void ZynUtilGeomArrowheadSetSize(int32_t GID, double ArrowheadSize);
ZYN_ADDON_EXPORT void ZynUtilGeomArrowheadSetAngle(int32_t GID, double ArrowheadAngle);
ZYN_ADDON_EXPORT void ZynUtilGeomSetScope(int32_t GID, int32_t Scope);
/* Takes the coordinate system only. There is no units argument as there is for texts, because a
   geometry has no text height. */
ZYN_ADDON_EXPORT void ZynUtilGeomSetPositionCoordSys(int32_t GID, int32_t CoordSys);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomSetMacroFunctionCmd(int32_t GID, const char *Command);

/* ---- Geometry creation, points and sizes --------------------------------
   Creators return the new GID, or 0 when memory ran out. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeomRectangleCreate(int32_t PositionCoordSys, double XPos,
                                                    double YPos, double Width, double Height);
/* One length is enough for a square, while the rectangle above takes a width and a height. The
   later size calls are split the same way, so a geometry must be resized with the functions of the
   shape it was created as. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeomSquareCreate(int32_t PositionCoordSys, double XPos, double YPos,
                                                 double Size);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomCircleCreate(int32_t PositionCoordSys, double XPos, double YPos,
                                                 double Radius);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomEllipseCreate(int32_t PositionCoordSys, double XPos,
                                                  double YPos, double HAxis, double VAxis);
/* Start and end angle are in degrees, in the units shared with the texts. The center is given
   directly, followed by the radius, so the start and end points need not be worked out by the
   caller. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeomArcCreate(int32_t PositionCoordSys, double CenterX,
                                              double CenterY, double Radius, double StartAngle,
                                              double EndAngle);
/* Two-dimensional creators take a coordinate system as their first argument. The three-dimensional
   one below has no such argument and starts with X1, so copying a call from one to the other
   shifts the arguments. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeom2DLineSegmentCreate(int32_t PositionCoordSys, double X1,
                                                        double Y1, double X2, double Y2);
ZYN_ADDON_EXPORT int32_t ZynUtilGeom3DLineSegmentCreate(double X1, double Y1, double Z1, double X2,
                                                        double Y2, double Z2);
/* The arrays run in parallel and need at least NumPts values each. They are not declared const, so
   a C++ caller with const data needs a cast or a copy. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeom2DPolylineCreate(int32_t PositionCoordSys, double *PtsX,
                                                     double *PtsY, int32_t NumPts);
ZYN_ADDON_EXPORT int32_t ZynUtilGeom3DPolylineCreate(double *PtsX, double *PtsY, double *PtsZ,
                                                     int32_t NumPts);
/* Gives only the shape: NumPolys polylines, and in the array one point count for each. With
   NumPolys 2 and the counts 3 and 5, polyline 1 has points 1 to 3 and polyline 2 has points 1 to
   5. No coordinates are passed, so they are filled in afterwards with the point or polyline
   setters. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeom2DMPolyCreate(int32_t PositionCoordSys, int32_t NumPolys,
                                                  int32_t *NumPointsInPolylines);
ZYN_ADDON_EXPORT int32_t ZynUtilGeom3DMPolyCreate(int32_t NumPolys, int32_t *NumPointsInPolylines);
/* Gives the upper limit for PolyNum in the calls below. The point count can differ between
   polylines, so ZynUtilGeomMPolyGetPointCount is asked again for each one. */
ZYN_ADDON_EXPORT int32_t ZynUtilGeomMPolyGetPolylineCnt(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomPolyGetPointCount(int32_t GID);
ZYN_ADDON_EXPORT int32_t ZynUtilGeomMPolyGetPointCount(int32_t GID, int32_t PolyNum);
/* PolyNum comes before PointIndex and both start at 1. The first point of the second polyline is
   2, 1, and not 1, 0 as C subscripts would have it. */
ZYN_ADDON_EXPORT void ZynUtilGeom2DMPolyGetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex,
                                                 double *X, double *Y);
/* For a geometry with a single polyline, so there is no PolyNum. The setter below has the same
   first two arguments but takes its coordinates by value instead of by pointer. */
ZYN_ADDON_EXPORT void ZynUtilGeom2DPolylineGetPoint(int32_t GID, int32_t PointIndex, double *X,
                                                    double *Y);
ZYN_ADDON_EXPORT void ZynUtilGeom2DMPolySetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex,
                                                 double X, double Y);
ZYN_ADDON_EXPORT void ZynUtilGeom2DPolylineSetPoint(int32_t GID, int32_t PointIndex, double X,
                                                    double Y);
/* X and Y hold at least the polyline's point count of values. */
ZYN_ADDON_EXPORT void ZynUtilGeom2DMPolySetPolyline(int32_t GID, int32_t PolyNum, const double *X,
                                                    const double *Y);
/* The three-dimensional form has one more pointer and is otherwise used like the flat one. The
   type and coordinate system of the geometry decide which of the two fits, not the number of
   values the caller wants. */
ZYN_ADDON_EXPORT void ZynUtilGeom3DMPolyGetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex,
                                                 double *X, double *Y, double *Z);
ZYN_ADDON_EXPORT void ZynUtilGeom3DPolylineGetPoint(int32_t GID, int32_t PointIndex, double *X,
                                                    double *Y, double *Z);
ZYN_ADDON_EXPORT void ZynUtilGeom3DMPolySetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex,
                                                 double X, double Y, double Z);
ZYN_ADDON_EXPORT void ZynUtilGeom3DPolylineSetPoint(int32_t GID, int32_t PointIndex, double X,
                                                    double Y, double Z);
/* Replaces the coordinates of one whole polyline and has no count argument: the number of values
   read is the polyline's own point count. Each of the three arrays must hold at least that many,
   so ask ZynUtilGeomMPolyGetPointCount first. */
ZYN_ADDON_EXPORT void ZynUtilGeom3DMPolySetPolyline(int32_t GID, int32_t PolyNum, const double *X,
                                                    const double *Y, const double *Z);
ZYN_ADDON_EXPORT double ZynUtilGeomCircleGetRadius(int32_t GID);
ZYN_ADDON_EXPORT void ZynUtilGeomCircleSetRadius(int32_t GID, double Radius);
ZYN_ADDON_EXPORT double ZynUtilGeomSquareGetSize(int32_t GID);
ZYN_ADDON_EXPORT void ZynUtilGeomSquareSetSize(int32_t GID, double Size);
/* Two results, so both come back through pointers, whereas the circle and square getters return
   their single number directly. */
ZYN_ADDON_EXPORT void ZynUtilGeomRectangleGetSize(int32_t GID, double *Width, double *Height);
ZYN_ADDON_EXPORT void ZynUtilGeomRectangleSetSize(int32_t GID, double Width, double Height);
ZYN_ADDON_EXPORT void ZynUtilGeomEllipseGetSize(int32_t GID, double *HAxis, double *VAxis);
ZYN_ADDON_EXPORT void ZynUtilGeomEllipseSetSize(int32_t GID, double HAxis, double VAxis);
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
/* Start and End are both numbers of streamtraces, not a start and a count. This differs from
   ZynUtilStringListRemoveStrings, which takes a count as its second number. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceDeleteRange(int32_t Start, int32_t End);
/* The count comes first and the two arrays follow, each with at least NumPoints values. The arrays
   are const, so the caller can pass its own data directly. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceSetTermLine(int32_t NumPoints,
                                                            const double *XTermLinePts,
                                                            const double *YTermLinePts);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStreamtraceResetDelta(void);
/* The position is in paper inches, not in the coordinates of a frame or its data. A place known in
   another system has to be converted for both directions before the call. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickAtPosition(double X, double Y,
                                                    ZynBoolean_t CollectingObjects,
                                                    ZynBoolean_t DiggingForObjects);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickDeselectAll(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickAddAll(int32_t ObjectType);
/* Takes a rectangle as two points, an object type and a text filter. ZynUtilPickAddAll has only
   the object type and does not depend on a position. */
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
/* The rectangle is given by two points in paper inches: X1, Y1 and then X2, Y2. It belongs to the
   work-area view, while ZynUtilViewZoom below concerns the view inside the frame. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewZoom(double X1, double Y1, double X2, double Y2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilWorkViewTranslate(double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilColorMapRedistControlPts(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilColorMapCopyStandard(int32_t ColorMap);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilColorMapResetToFactory(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePushTop(void);
/* Names its frame by a number from 1. The neighbours with Top in their name take no number, and
   those with ByName take a text. Frame numbers should be fetched again after the stack has changed
   instead of being kept. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePush(int32_t FrameNum);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePop(int32_t FrameNum);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePopAtPosition(double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameDeleteTop(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameFitAllToPaper(void);
/* RawData must hold at least NumEntries doubles; the array carries no length of its own.
   ZynUtilContourLevelNew has exactly the same signature, so calling the wrong one is not noticed
   at compile time. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelAdd(int32_t NumEntries, const double *RawData,
                                                     ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelNew(int32_t NumEntries, const double *RawData,
                                                     ZynBoolean_t ShowTrace);
/* Takes the two ends of a range of level values as doubles, not level numbers.
   ZynUtilAnimateContourLevels further down does take level numbers. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelDeleteRange(double RangeMin, double RangeMax,
                                                             ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelReset(int32_t NumEntries);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLevelDelNearest(double Level, ZynBoolean_t ShowTrace);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLabelAdd(double X, double Y, double Z,
                                                     ZynBoolean_t IsAligned);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilContourLabelDeleteAll(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewFit(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewDataFit(void);
/* AxisNum is 32 bits wide here and 16 bits in ZynUtilAxisGetRange. A number that fits the narrower
   one can be used in both. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewAxisFit(char Axis, int32_t AxisNum);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewScale(double Scale);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewCenter(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewTranslate(double X, double Y);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewZoom(double X1, double Y1, double X2, double Y2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewLast(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewCopy(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewPaste(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilViewPush(void);
/* The call to make after the text and geometry setters, which redraw nothing themselves. Make it
   once after a group of changes rather than after each one. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilRedraw(ZynBoolean_t DoFullDrawing);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilRedrawAll(ZynBoolean_t DoFullDrawing);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDrawGraphics(ZynBoolean_t DoDrawing);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDoubleBuffer(int32_t DoubleBufferAction);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilQuit(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStyleSetBase(int32_t StyleBase);
/* The position and size are passed in any case; the first flag says whether they are to be used.
   They are in paper inches, with the position ahead of the size. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameCreateNew(ZynBoolean_t UseSuppliedFrameSize, double XPos,
                                                    double YPos, double Width, double Height);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePopByName(const char *Name);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFramePushByName(const char *Name);
ZYN_ADDON_EXPORT int32_t ZynUtilFrameGetBackgroundColor(void);
/* *Name receives a string that the add-on has to free, unlike ZynUtilFrameGetBackgroundColor
   above, whose result is a plain number. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilFrameGetName(char **Name);
/* ZoneList is a set despite its name, so it is built with ZynUtilSetAlloc and ZynUtilSetAddMember
   and not with the string list calls. It remains the caller's handle and is freed by the caller. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneDelete(Set_pa ZoneList);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReadDataSet(
    int32_t ReadDataOption, ZynBoolean_t ResetStyle, StringList_pa FileNamesOrInstructions,
    const char *DataSetReader, int32_t InitialFrameMode, ZynBoolean_t IncludeText,
    ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeCustomLabels, ZynBoolean_t IncludeData,
    ZynBoolean_t CollapseZonesAndVars, Set_pa ZonesToRead, int32_t VarLoadMode,
    Set_pa VarPositionList, StringList_pa VarNameList, int32_t ISkip, int32_t JSkip, int32_t KSkip);
/* Two sets in a row, the zones and then the variables, have the same type. An exchange compiles,
   and the numbers would then be read as the other kind. AsciiPrecision comes last, after the two
   format flags. */
ZYN_ADDON_EXPORT ZynBoolean_t
ZynUtilWriteDataSet(const char *WriteFileName, ZynBoolean_t IncludeText, ZynBoolean_t IncludeGeom,
                    ZynBoolean_t IncludeCustomLabels, ZynBoolean_t IncludeData, Set_pa ZonesToWrite,
                    Set_pa VarsToWrite, ZynBoolean_t WriteBinary, ZynBoolean_t UsePointFormat,
                    int32_t AsciiPrecision);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax,
                                                           double X1, double Y1, double Z1,
                                                           double X2, double Y2, double Z2,
                                                           int32_t FieldDataType);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax,
                                                        double X, double Y, double Radius,
                                                        double Z1, double Z2,
                                                        int32_t FieldDataType);
/* A zone made from two parallel arrays, each with at least NumPoints values. The type comes last,
   as in the two zone-creating calls above. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateSimpleXYZone(int32_t NumPoints, const double *XValues,
                                                        const double *YValues,
                                                        int32_t FieldDataType);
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
/* Three parallel arrays of 16-bit values, one array for each of red, green and blue. Each needs at
   least NumRawRGBValues entries; one interleaved RGB array does not fit this call. */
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
/* Zone, variable and point are all numbered from 1, and the value comes last. For many values in
   one zone and variable, ZynUtilDataValueGetRef followed by ZynUtilDataValueSetByRef names the
   zone and variable only once. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataValueSetByZoneVar(int32_t Zone, int32_t Var,
                                                           int32_t PointIndex, double Value);
/* The index ranges use the same order as in ZynUtilZoneCopy: minimum, maximum, skip, for I, J and
   K in turn. They stand after the zone set, and a NULL set would leave the choice of zones to the
   operation's default. */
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
/* A plane is given by one point on it and a normal vector. A normal of zero length gives no
   direction, so at least one of its three parts has to be different from zero. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilCreateSliceZone(double OriginX, double OriginY, double OriginZ,
                                                     double NormalX, double NormalY,
                                                     double NormalZ);
/* The three coordinate arrays run in parallel with NumPtsInPolyline values each.
   NumPtsToExtractAlongPolyline is a separate number and does not describe the arrays. The file
   name goes with ExtractToFile. */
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
/* The sources are a set and the destination is one zone number. The destination comes between two
   sets, which helps to keep the zone set and the variable set apart. */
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
/* *NumCoincidentPts is written by the call although it stands among the inputs, so the address of
   a real int32_t must be passed there. SourceZones and BoundaryZones are different sets, and
   DoBoundary goes with the second one. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTriangulate(Set_pa SourceZones, ZynBoolean_t DoBoundary,
                                                 Set_pa BoundaryZones,
                                                 ZynBoolean_t IncludeBoundaryPts,
                                                 int32_t *NumCoincidentPts,
                                                 double TriangleKeepFactor);
/* The movie file is controlled by a flag followed by its name. The other animation calls below end
   with the same two arguments. */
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
/* The twelve fractions come in four groups of three, each in the order I, J, K: the start
   minimums, the start maximums, the end minimums and the end maximums. They are not ordered as
   minimum and maximum pairs per direction, so StartIMaxFract is the fourth argument and not the
   second. */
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
/* Takes the command as text, while ZynUtilMacroRunFile takes the name of a file. Both parameters
   are const char *, so the compiler cannot tell a command from a file name. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroExecuteCommand(const char *Command);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilMacroPanelAddTitle(const char *Title);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetSetTitle(const char *DataSetTitle);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarRename(int32_t VarNum, const char *VarName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneRename(int32_t ZoneNum, const char *ZoneName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSystem(const char *Command, ZynBoolean_t Wait);
/* InitFunctionName is the function called once while the library is loaded, in place of the usual
   InitZynAddOn. It must be found by its plain name, so a C++ add-on needs C linkage on it, which
   ZYN_ADDON_EXPORT supplies. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilAddOnLoad(const char *LibName, const char *InitFunctionName,
                                               int32_t AddOnType);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogLaunch(int32_t DialogToLaunch);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogDrop(int32_t DialogToDrop);
ZYN_ADDON_EXPORT void ZynUtilDialogErrMsg(const char *Message);
/* DialogOption comes first and the result pointer second, ahead of the remaining inputs. The name
   is handed out through *FileName, so it should be used and freed only when one was chosen. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetFileName(int32_t DialogOption, char **FileName,
                                                       const char *FileTypeName,
                                                       const char *DefaultFileName,
                                                       const char *DefaultFilter);
/* The chosen names come back as a list through *FileNames, but DefaultFileNames is passed by
   value: the caller makes that list and frees it as well. The two lists are therefore released
   separately. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogGetFileNames(int32_t DialogOption,
                                                        StringList_pa *FileNames,
                                                        const char *FileTypeName,
                                                        StringList_pa DefaultFileNames,
                                                        const char *DefaultFilter);
ZYN_ADDON_EXPORT void ZynUtilDialogLaunchPercentDone(const char *Label, ZynBoolean_t ShowTheScale);
/* Called between ZynUtilDialogLaunchPercentDone and ZynUtilDialogDropPercentDone, usually once per
   step of a long task. Its result has to be looked at in the loop, and the drop call is still
   needed when the loop is left early. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDialogCheckPercentDone(int32_t PercentDone);
ZYN_ADDON_EXPORT void ZynUtilDialogDropPercentDone(void);
/* The result already ends with "/", so a file name can be appended directly. For a file in the
   same directory, adding another slash is unnecessary. */
ZYN_ADDON_EXPORT char *ZynUtilGetBasePath(const char *FName);
ZYN_ADDON_EXPORT void ZynUtilSidebarAutoSensitivity(ZynBoolean_t DoAuto);
ZYN_ADDON_EXPORT void ZynUtilSidebarSetSensitivity(int32_t MouseMode, ZynBoolean_t IsSensitive);
ZYN_ADDON_EXPORT void ZynUtilInterrupt(void);
/* ---- The binary data-file writer: 0 for success, -1 for failure ---------- */
ZYN_ADDON_EXPORT int32_t ZynUtilZynIni(char *Title, char *Variables, char *FName, char *ScratchDir,
                                       int32_t *Debug, int32_t *VIsDouble);
/* Numbers are passed by address throughout the writer, also when they are only inputs, so a
   constant first has to be stored in a variable. Success is 0 here, the opposite of the boolean
   exports: if (result) takes the failure branch. */
ZYN_ADDON_EXPORT int32_t ZynUtilZynZne(char *ZoneTitle, int32_t *IMx, int32_t *JMx, int32_t *KMx,
                                       char *ZFormat, char *DupList);
/* FieldData has no type of its own, so *IsDouble has to agree with what the array really holds. A
   float array announced as double would be read to twice its length in bytes. */
ZYN_ADDON_EXPORT int32_t ZynUtilZynDat(int32_t *N, void *FieldData, int32_t *IsDouble);
ZYN_ADDON_EXPORT int32_t ZynUtilZynNod(int32_t *NData);
ZYN_ADDON_EXPORT int32_t ZynUtilZynEnd(void);
/* Takes one text, as the next function does. The parameter is not const, so a C++ caller cannot
   pass a string literal directly and has to use a char array. */
ZYN_ADDON_EXPORT int32_t ZynUtilZynLab(char *S);
ZYN_ADDON_EXPORT int32_t ZynUtilZynUsr(char *S);
ZYN_ADDON_EXPORT int32_t ZynUtilZynFil(int32_t *F);
/* A geometry record: NumSegments polylines (1 to MaxGeoSegments) of
   NumSegPts[i] points each, their coordinates one polyline after the other
   in XGeomData, YGeomData (and ZGeomData for 3D line segments). */
ZYN_ADDON_EXPORT int32_t ZynUtilZynGeo(
    double *XPos, double *YPos, double *ZPos, int32_t *PosCoordMode, int32_t *AttachToZone,
    int16_t *Zone, int16_t *Color, int16_t *FillColor, char *IsFilled, int32_t *GeomType,
    int32_t *LinePattern, double *PatternLength, double *LineThickness, int16_t *NumEllipsePts,
    int32_t *ArrowheadStyle, int32_t *ArrowheadAttachment, double *ArrowheadSize,
    double *ArrowheadAngle, int32_t *Scope, int32_t *NumSegments, int32_t *NumSegPts,
    float *XGeomData, float *YGeomData, float *ZGeomData, char *MacroFunctionCommand);
/* A text record. */
ZYN_ADDON_EXPORT int32_t ZynUtilZynTxt(double *XPos, double *YPos, int32_t *PosCoordMode,
                                       int32_t *AttachToZone, int16_t *Zone, int32_t *BFont,
                                       int32_t *FontHeightUnits, double *FontHeight,
                                       int32_t *BoxType, double *BoxMargin,
                                       double *BoxLineThickness, int16_t *BoxColor,
                                       int16_t *BoxFillColor, double *Angle, int32_t *Anchor,
                                       double *LineSpacing, int16_t *TextColor, int32_t *Scope,
                                       char *Text, char *MacroFunctionCommand);

/* ---- A binary data file read into arrays ----------------------------------
   TRUE when the file was read. With GetHeaderInfoOnly only the title, the
   counts, the names, the zone sizes and types and the user records are
   filled. What it allocates is the add-on's: the lists are freed with
   ZynUtilStringListDealloc, the title and the arrays with free(). With
   RawDataspaceAllocated the add-on supplies NodeMap and VDataBase (one
   array per zone, and per zone and variable) and the values are read into
   them. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReadBinaryData(
    ZynBoolean_t GetHeaderInfoOnly, char *FName, int16_t *IVersion, char **DataSetTitle,
    int16_t *NumZones, int16_t *NumVars, StringList_pa *VarNames, StringList_pa *ZoneNames,
    int32_t **NumPtsI, int32_t **NumPtsJ, int32_t **NumPtsK, int32_t **ZoneType,
    StringList_pa *UserRec, ZynBoolean_t RawDataspaceAllocated, int32_t ***NodeMap,
    double ***VDataBase);

/* ---- Data-set construction, data queries, values and nodes ----------------
   Zone, variable and XY-map numbers are 1-based (16-bit values in 32-bit
   slots); point, element, corner and node numbers 1-based 32-bit. Value
   arrays and node maps stay the engine's: valid while their zone and
   variable exist, never freed by the add-on. The raw-address exports hand
   out the address of the first value or node number for walking whole
   arrays; writes through it change the data without notice or redraw. */
typedef struct FieldData_s *FieldData_pa;
/* Opaque like the lists and sets, but owned differently: there is no release function for it. A
   handle kept after its zone was deleted or changed in size must not be used again; ask for a new
   one. */
typedef struct NodeMap_s *NodeMap_pa;

/* VarNames is a string list with one item per variable, and item 1 names variable 1. The data set
   starts without zones from this call; they are added with ZynUtilDataSetAddZone. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetCreate(const char *DataSetTitle, StringList_pa VarNames,
                                                   ZynBoolean_t ResetToDefaultStyle);
ZYN_ADDON_EXPORT int32_t ZynUtilDataSetGetVarLoadMode(void);
/* VarDataType: one type per variable (1 to 7), or NULL. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetAddZone(const char *Name, int32_t IMax, int32_t JMax,
                                                    int32_t KMax, int32_t ZoneType,
                                                    const int32_t *VarDataType);
/* The first two sizes have a double meaning, chosen by the kind of zone: IMax and JMax for an
   ordered zone, the number of points and of elements for a finite-element zone. Addresses from the
   raw-pointer exports should be fetched again after a change of size. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneRealloc(int32_t Zone, int32_t NewIMaxOrNumDataPoints,
                                                 int32_t NewJMaxOrNumElements, int32_t NewKMax);
/* FieldDataType: one type per zone (1 to 7), or NULL. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetAddVar(const char *VarName,
                                                   const int32_t *FieldDataType);
/* Works through a reference fetched earlier, so the zone and variable are not named again for each
   point. PointIndex starts at 1, unlike the subscript of a raw array. */
ZYN_ADDON_EXPORT void ZynUtilDataValueSetByRef(FieldData_pa FD, int32_t PointIndex, double Value);
/* The last number is the one stored and the two before it say where. To make node 7 the second
   corner of element 1, the numbers after the reference are 1, 2, 7. */
ZYN_ADDON_EXPORT void ZynUtilDataNodeSetByRef(NodeMap_pa NM, int32_t Element, int32_t Corner,
                                              int32_t Node);
/* The same store with a zone number in place of the reference. It suits single changes; for a
   whole node map, fetching a reference first avoids naming the zone for each corner. */
ZYN_ADDON_EXPORT void ZynUtilDataNodeSetByZone(int32_t Zone, int32_t Element, int32_t Corner,
                                               int32_t Node);
/* Event: 0 press, 1 release, 2 double click, 3 move, 4 drag, 5 key. */
ZYN_ADDON_EXPORT void ZynUtilDispatchWorkAreaEvent(int32_t X, int32_t Y, int32_t ButtonOrKey,
                                                   int32_t Event, ZynBoolean_t IsShifted,
                                                   ZynBoolean_t IsAlted, ZynBoolean_t IsControlled);

/* NumZones and NumVars point to 16-bit integers, while most calls that take zone and variable
   numbers use 32 bits. The counts are also the highest numbers, since numbering starts at 1. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetGetInfo(char **DataSetTitle, int16_t *NumZones,
                                                    int16_t *NumVars);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetRequiresSaving(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilDataSetIsAvailable(void);
/* Fills three sizes, the node map and nine value references, each through a pointer of its own.
   What comes back as FieldData_pa or NodeMap_pa still belongs to the engine and is not freed. The
   ten handles are thus meant for the ByRef calls and not for direct access. */
ZYN_ADDON_EXPORT void ZynUtilZoneGetInfo(int32_t CurZone, int32_t *IMax, int32_t *JMax,
                                         int32_t *KMax, FieldData_pa *XVar, FieldData_pa *YVar,
                                         FieldData_pa *ZVar, NodeMap_pa *NMap, FieldData_pa *UVar,
                                         FieldData_pa *VVar, FieldData_pa *WVar, FieldData_pa *BVar,
                                         FieldData_pa *CVar, FieldData_pa *SVar);
/* The name comes back through the second argument and the boolean says whether there is one. The
   variable and map name calls below work the same way with their own kind of number. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetName(int32_t Zone, char **ZName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarGetName(int32_t VarNum, char **VName);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapGetName(int32_t Map, char **Name);
ZYN_ADDON_EXPORT int32_t ZynUtilZoneGetType(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsFiniteElement(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsOrdered(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneIsEnabled(int32_t Zone);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarIsEnabled(int32_t Var);
/* Takes the address of a Set_pa variable and hands out a set, so no set needs to be allocated
   beforehand. The caller frees it afterwards with ZynUtilSetDealloc. The other calls here that
   take a Set_pa * follow the same rule. */
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetActive(Set_pa *ActiveZones);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilZoneGetEnabled(Set_pa *EnabledZones);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilVarGetEnabled(Set_pa *EnabledVars);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilXYMapGetActive(Set_pa *ActiveXYMaps);
ZYN_ADDON_EXPORT int32_t ZynUtilXYMapGetCount(void);
/* Five of the results are 16 bits wide, but the last one, FunctionDependency, is 32 bits. The
   variables passed must match these widths one by one. */
ZYN_ADDON_EXPORT void ZynUtilXYMapGetAssignment(int32_t XYMap, int16_t *Zone, int16_t *XAxisVar,
                                                int16_t *YAxisVar, int16_t *XAxis, int16_t *YAxis,
                                                int32_t *FunctionDependency);
/* Var: a role letter of "XYUVCS" (2D) or "XYZUVWCS" (3D); 0 when unassigned. */
ZYN_ADDON_EXPORT int32_t ZynUtilVarGetNumByAssignment(char Var);
/* Goes from a name to a number, which the other variable calls need. ZynUtilVarGetName is the
   opposite direction. Numbers start at 1, so the result can be used directly and needs no adding
   of 1. */
ZYN_ADDON_EXPORT int32_t ZynUtilVarGetNumByName(const char *VarName);
ZYN_ADDON_EXPORT void ZynUtilVarGetMinMax(int32_t Var, double *VarMin, double *VarMax);
ZYN_ADDON_EXPORT int32_t ZynUtilLimitGetValue(const char *LimitString);

/* Look the reference up once before a loop and pass it to ZynUtilDataValueGetByRef for each point,
   instead of naming the zone and variable again each time. The reference is valid while that zone
   and variable exist. */
ZYN_ADDON_EXPORT FieldData_pa ZynUtilDataValueGetRef(int32_t Zone, int32_t Var);
ZYN_ADDON_EXPORT int32_t ZynUtilDataValueGetRefType(FieldData_pa FieldData);
/* *DataPtr is untyped, so *FieldDataType must be looked at before the address is cast. The address
   is that of the first value, so point p is at subscript p - 1: point 1 is at 0 and point 10 at 9. */
ZYN_ADDON_EXPORT void ZynUtilDataValueGetRawPtr(int32_t Zone, int32_t Var, void **DataPtr,
                                                int32_t *FieldDataType);
ZYN_ADDON_EXPORT double ZynUtilDataValueGetByZoneVar(int32_t Zone, int32_t Var, int32_t PointIndex);
/* Always returns a double, so the caller need not know the stored type, which is the price of
   speed the raw address avoids. The numbering also stays 1-based here. */
ZYN_ADDON_EXPORT double ZynUtilDataValueGetByRef(FieldData_pa FieldData, int32_t PointIndex);
ZYN_ADDON_EXPORT NodeMap_pa ZynUtilDataNodeGetRef(int32_t Zone);
/* The address comes back through a pointer to a pointer, so the call takes &nodes for a variable
   int32_t *nodes. A write through it changes the connections at once and without notice, so
   ZynUtilStateChanged and a redraw are left to the add-on. */
ZYN_ADDON_EXPORT void ZynUtilDataNodeGetRawPtr(int32_t Zone, int32_t **NodeMapPtr);
ZYN_ADDON_EXPORT int32_t ZynUtilDataNodeGetByZone(int32_t Zone, int32_t Element, int32_t Corner);
/* Element comes before Corner and both start at 1. The node number returned is 1-based too, so it
   can be used directly as PointIndex in the value calls. */
ZYN_ADDON_EXPORT int32_t ZynUtilDataNodeGetByRef(NodeMap_pa NodeMapPtr, int32_t Element,
                                                 int32_t Corner);
/* Returns four node numbers through separate pointers, and all four addresses have to be given.
   Face comes before CellIndex, the larger unit being the last of the three inputs. */
ZYN_ADDON_EXPORT void ZynUtilDataFECellGetNodes(int32_t Zone, int32_t Face, int32_t CellIndex,
                                                int32_t *I1, int32_t *I2, int32_t *I3, int32_t *I4);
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
/* Takes no argument and returns nothing, so a caller learns nothing about whether a banner was
   showing. */
ZYN_ADDON_EXPORT void ZynUtilDropOpeningBanner(void);

/* ---- Host entries ------------------------------------------------------------
   What the host program that loads libzyn.so calls (the host itself exports
   QzInfoProc, and optionally QzMsgBoxProc, which the engine finds in the
   process). A message is the platform's window-message record (MSG of
   platform/win/WinTypes.h), opaque here. */
typedef struct ZynHostMessage_s ZynHostMessage_t;
/* Right after loading: the start (host check, command line, main window).
   1 on success; 0 when the host must end. */
ZYN_ADDON_EXPORT uint8_t LibZynInitInstance(void);
/* Before unloading, with the exit code of the host's loop; returns the
   process's exit code. */
ZYN_ADDON_EXPORT int LibZynExitInstance(int QuitCode);
/* Every message the host's loop gets passes through these two first; a
   non-zero result means the engine took it. */
ZYN_ADDON_EXPORT int LibZynMsgFilter(int Code, ZynHostMessage_t *Message);
/* The second of the two calls for a message, without the Code argument of LibZynMsgFilter. When
   either returns non-zero the host must not handle the message further; only a message that both
   let through goes on to normal translation and dispatch. */
ZYN_ADDON_EXPORT int LibZynPreTransMsg(ZynHostMessage_t *Message);
/* When the host shuts the engine down: add-ons, frames, recording and
   graphics released. */
ZYN_ADDON_EXPORT void LibZynMopUp(void);
/* Query 3: the addresses of the engine's active edit field and of the flag
   that suppresses its commit, and the commit message; returns 3 (other
   queries write nothing). */
ZYN_ADDON_EXPORT int LibZynEdtCtlInfo(int Query, intptr_t *EditWindow, intptr_t *CommitFlag,
                                      intptr_t *CommitMessage);

#endif
