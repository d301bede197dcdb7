// libzyn.so as an add-on sees it: loaded as a module, it exports the ZynUtil
// functions and keeps its internals hidden.
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Names are looked up at run time in the loaded library, so the result depends on its dynamic
// symbol table and not on what the headers declare. The first list must be found and the second
// must not. ReportError is tried in two spellings because a C++ function would be exported under
// its mangled name only: in _Z11ReportErrorPKc the 11 is the length of "ReportError" and PKc
// stands for a pointer to const char. Checking the plain name alone would miss such a leak.
TEST(LibraryExports, AddOnInterfaceIsExportedAndInternalsAreHidden) {
  // The test depends on this environment variable and fails without it; there is no default
  // directory.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  // This has to stop the test, not just note a failure, since building a std::string from a null
  // pointer below is undefined behaviour.
  ASSERT_NE(build, nullptr);
  std::string error;
  // The path is put together from the build directory: with ZYN_BUILD_DIR set to /b it is
  // /b/lib/zynaris/libzyn.so. The library must have been built before the test runs.
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  // Every lookup below needs the handle, so a failed load ends the test here and prints the text
  // the loader left in error.
  ASSERT_NE(module, nullptr) << error;
  // The loop uses EXPECT rather than ASSERT so that a single run reports all the missing names,
  // each printed beside its failure. The lookup takes the plain spelling, so a function that loses
  // its C linkage fails here even though it still compiles and is still in the library.
  for (const char *name :
       {"ZynUtilLockOn", "ZynUtilLockOff", "ZynUtilLockGetCount", "ZynUtilLockIsOn",
        "ZynUtilZynIni", "ZynUtilZynZne", "ZynUtilZynDat", "ZynUtilZynEnd", "ZynUtilReadBinaryData",
        "LibZynInitInstance", "LibZynMopUp"})
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  // C++ names of the engine stay inside too (the mangled ReportError).
  for (const char *name :
       {"AllocSet", "ReportError", "LockOn", "LoadAndInitAddOn", "_Z11ReportErrorPKc"})
    EXPECT_EQ(os::ModuleSymbol(module, name), nullptr) << name;
  // Balances LoadModule. The addresses found above are compared with null and then discarded, so
  // nothing keeps a pointer into the module after this. The fatal checks all come before or at the
  // load, which means no early return can skip this call while a module is held.
  os::FreeModule(module);
}

// The action, data-operation, macro and dialog exports: every one is in the
// library's dynamic symbol table.
TEST(LibraryExports, ActionDataOperationMacroAndDialogExportsAreInTheLibrary) {
  // The set-up is repeated in each test instead of shared, so any one of them can be run alone
  // with a filter.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  // The module gets its own load here and its own release at the end, so this test does not rely
  // on a handle left by another.
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  ASSERT_NE(module, nullptr) << error;
  // Each entry is matched as a whole name, with case. Mind the commas when editing: adjacent
  // string literals are joined by the compiler, so dropping the comma after "ZynUtilPickCut" would
  // look up "ZynUtilPickCutZynUtilPickCopy", and the failure would show that joined name. The
  // comma after the last entry is allowed, so a name can be added at the end without touching its
  // neighbour. A name listed twice is merely looked up twice.
  for (const char *name : {
           "ZynUtilStreamtraceAdd",
           "ZynUtilStreamtraceDeleteAll",
           "ZynUtilStreamtraceDeleteRange",
           "ZynUtilStreamtraceSetTermLine",
           "ZynUtilStreamtraceResetDelta",
           "ZynUtilPickAtPosition",
           "ZynUtilPickDeselectAll",
           "ZynUtilPickAddAll",
           "ZynUtilPickAddAllInRect",
           "ZynUtilPickEdit",
           "ZynUtilPickCut",
           "ZynUtilPickCopy",
           "ZynUtilPickClear",
           "ZynUtilPickPaste",
           "ZynUtilPickShift",
           "ZynUtilPickMagnify",
           "ZynUtilPickPush",
           "ZynUtilPickPop",
           "ZynUtilPickSetMouseMode",
           "ZynUtilWorkViewFitSelectFrames",
           "ZynUtilWorkViewFitAllFrames",
           "ZynUtilWorkViewFitPaper",
           "ZynUtilWorkViewMaximize",
           "ZynUtilWorkViewLastView",
           "ZynUtilWorkViewZoom",
           "ZynUtilWorkViewTranslate",
           "ZynUtilColorMapRedistControlPts",
           "ZynUtilColorMapCopyStandard",
           "ZynUtilColorMapResetToFactory",
           "ZynUtilFramePushTop",
           "ZynUtilFramePush",
           "ZynUtilFramePop",
           "ZynUtilFramePopAtPosition",
           "ZynUtilFrameDeleteTop",
           "ZynUtilFrameFitAllToPaper",
           "ZynUtilContourLevelAdd",
           "ZynUtilContourLevelNew",
           "ZynUtilContourLevelDeleteRange",
           "ZynUtilContourLevelReset",
           "ZynUtilContourLevelDelNearest",
           "ZynUtilContourLabelAdd",
           "ZynUtilContourLabelDeleteAll",
           "ZynUtilViewFit",
           "ZynUtilViewDataFit",
           "ZynUtilViewAxisFit",
           "ZynUtilViewScale",
           "ZynUtilViewCenter",
           "ZynUtilViewTranslate",
           "ZynUtilViewZoom",
           "ZynUtilViewLast",
           "ZynUtilViewCopy",
           "ZynUtilViewPaste",
           "ZynUtilViewPush",
           "ZynUtilRedraw",
           "ZynUtilRedrawAll",
           "ZynUtilDrawGraphics",
           "ZynUtilDoubleBuffer",
           "ZynUtilQuit",
           "ZynUtilStyleSetBase",
           "ZynUtilFrameCreateNew",
           "ZynUtilFramePopByName",
           "ZynUtilFramePushByName",
           "ZynUtilFrameGetBackgroundColor",
           "ZynUtilFrameGetName",
           "ZynUtilZoneDelete",
           "ZynUtilReadDataSet",
           "ZynUtilWriteDataSet",
           "ZynUtilCreateRectangularZone",
           "ZynUtilCreateCircularZone",
           "ZynUtilCreateSimpleXYZone",
           "ZynUtilZoneCopy",
           "ZynUtilNewLayout",
           "ZynUtilSaveLayout",
           "ZynUtilOpenLayout",
           "ZynUtilReadStylesheet",
           "ZynUtilWriteStylesheet",
           "ZynUtilReadColorMap",
           "ZynUtilRawColorMap",
           "ZynUtilWriteColorMap",
           "ZynUtilExport",
           "ZynUtilPrint",
           "ZynUtilReset3DAxes",
           "ZynUtilReset3DScaleFactors",
           "ZynUtilReset3DOrigin",
           "ZynUtilResetVectorLength",
           "ZynUtilViewRotate",
           "ZynUtilXYMapCopy",
           "ZynUtilXYMapCreate",
           "ZynUtilXYMapDelete",
           "ZynUtilXYMapShiftToTop",
           "ZynUtilXYMapShiftToBottom",
           "ZynUtilWriteCurveInfo",
           "ZynUtilDataValueSetByZoneVar",
           "ZynUtilDataAlter",
           "ZynUtilSmooth",
           "ZynUtilCreateMirrorZones",
           "ZynUtilCreateStreamZones",
           "ZynUtilCreateIsoZones",
           "ZynUtilCreateFEBoundary",
           "ZynUtilCreateSliceZone",
           "ZynUtilExtractFromPolyline",
           "ZynUtilExtractFromGeom",
           "ZynUtilPolarToRectangular",
           "ZynUtilRotate2D",
           "ZynUtilAverageCellCenterData",
           "ZynUtilLinearInterpolate",
           "ZynUtilInverseDistInterpolation",
           "ZynUtilKrig",
           "ZynUtilTriangulate",
           "ZynUtilAnimateZones",
           "ZynUtilAnimateXYMaps",
           "ZynUtilAnimateContourLevels",
           "ZynUtilAnimateIJKPlanes",
           "ZynUtilAnimateIJKBlanking",
           "ZynUtilAnimateStream",
           "ZynUtilDelay",
           "ZynUtilMacroRunFunction",
           "ZynUtilMacroRunFile",
           "ZynUtilMacroExecuteCommand",
           "ZynUtilMacroPanelAddTitle",
           "ZynUtilDataSetSetTitle",
           "ZynUtilVarRename",
           "ZynUtilZoneRename",
           "ZynUtilSystem",
           "ZynUtilAddOnLoad",
           "ZynUtilDialogLaunch",
           "ZynUtilDialogDrop",
           "ZynUtilDialogErrMsg",
           "ZynUtilDialogGetFileName",
           "ZynUtilDialogGetFileNames",
           "ZynUtilDialogLaunchPercentDone",
           "ZynUtilDialogCheckPercentDone",
           "ZynUtilDialogDropPercentDone",
           "ZynUtilGetBasePath",
           "ZynUtilSidebarAutoSensitivity",
           "ZynUtilSidebarSetSensitivity",
           "ZynUtilInterrupt",
       })
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  // None of the functions was called, so there is no engine state to undo before the module is
  // released. Several of them, ZynUtilQuit and ZynUtilSystem among them, are plainly not meant to
  // be run from a loop like this.
  os::FreeModule(module);
}

// The text and geometry exports.
TEST(LibraryExports, TextAndGeometryExportsAreInTheLibrary) {
  // getenv returns a pointer into the environment, which is only read here, so there is nothing to
  // free.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  // The message is streamed only when the check fails; on success error is not looked at.
  ASSERT_NE(module, nullptr) << error;
  // Presence is all that is checked. A changed parameter list or return type passes unnoticed,
  // because a C name carries no type information; the callers' headers have to be kept in step
  // separately. Getters and setters do not pair up one to one in this list:
  // ZynUtilTextGetPositionCoordSys and ZynUtilTextGetSizeUnits stand beside the single setter
  // ZynUtilTextSetCoordSysAndUnits, and ZynUtilGeomGetType has no setter at all. A gap in the
  // pattern is therefore not by itself a forgotten entry.
  for (const char *name : {
           "ZynUtilTextGetXYPos",
           "ZynUtilTextGetPositionCoordSys",
           "ZynUtilTextGetZoneOrMap",
           "ZynUtilTextIsAttached",
           "ZynUtilTextGetColor",
           "ZynUtilTextGetFont",
           "ZynUtilTextGetHeight",
           "ZynUtilTextGetSizeUnits",
           "ZynUtilTextBoxGetType",
           "ZynUtilTextBoxGetMargin",
           "ZynUtilTextBoxGetLineThickness",
           "ZynUtilTextBoxGetColor",
           "ZynUtilTextBoxGetFillColor",
           "ZynUtilTextGetAngle",
           "ZynUtilTextGetAnchor",
           "ZynUtilTextGetLineSpacing",
           "ZynUtilTextGetScope",
           "ZynUtilTextGetMacroFunctionCmd",
           "ZynUtilTextGetString",
           "ZynUtilTextGetNext",
           "ZynUtilTextGetPrev",
           "ZynUtilTextSetXYPos",
           "ZynUtilTextSetCoordSysAndUnits",
           "ZynUtilTextSetZoneOrMap",
           "ZynUtilTextSetAttached",
           "ZynUtilTextSetColor",
           "ZynUtilTextSetFont",
           "ZynUtilTextSetHeight",
           "ZynUtilTextBoxSetType",
           "ZynUtilTextBoxSetMargin",
           "ZynUtilTextBoxSetLineThickness",
           "ZynUtilTextBoxSetColor",
           "ZynUtilTextBoxSetFillColor",
           "ZynUtilTextSetAngle",
           "ZynUtilTextSetAnchor",
           "ZynUtilTextSetLineSpacing",
           "ZynUtilTextSetScope",
           "ZynUtilTextSetMacroFunctionCmd",
           "ZynUtilTextSetString",
           "ZynUtilTextCreate",
           "ZynUtilGeomGetXYZAnchorPos",
           "ZynUtilGeomGetZoneOrMap",
           "ZynUtilGeomIsAttached",
           "ZynUtilGeomGetColor",
           "ZynUtilGeomGetFillColor",
           "ZynUtilGeomGetIsFilled",
           "ZynUtilGeomGetType",
           "ZynUtilGeomGetLinePattern",
           "ZynUtilGeomGetPatternLength",
           "ZynUtilGeomGetLineThickness",
           "ZynUtilGeomEllipseGetNumPoints",
           "ZynUtilGeomArrowheadGetStyle",
           "ZynUtilGeomArrowheadGetAttach",
           "ZynUtilGeomArrowheadGetSize",
           "ZynUtilGeomArrowheadGetAngle",
           "ZynUtilGeomGetScope",
           "ZynUtilGeomGetPositionCoordSys",
           "ZynUtilGeomGetMacroFunctionCmd",
           "ZynUtilGeomGetNext",
           "ZynUtilGeomGetPrev",
           "ZynUtilGeomSetXYZAnchorPos",
           "ZynUtilGeomSetZoneOrMap",
           "ZynUtilGeomSetAttached",
           "ZynUtilGeomSetColor",
           "ZynUtilGeomSetFillColor",
           "ZynUtilGeomSetIsFilled",
           "ZynUtilGeomSetLinePattern",
           "ZynUtilGeomSetPatternLength",
           "ZynUtilGeomSetLineThickness",
           "ZynUtilGeomEllipseSetNumPoints",
           "ZynUtilGeomArrowheadSetStyle",
           "ZynUtilGeomArrowheadSetAttach",
           "ZynUtilGeomArrowheadSetSize",
           "ZynUtilGeomArrowheadSetAngle",
           "ZynUtilGeomSetScope",
           "ZynUtilGeomSetPositionCoordSys",
           "ZynUtilGeomSetMacroFunctionCmd",
           "ZynUtilGeomRectangleCreate",
           "ZynUtilGeomSquareCreate",
           "ZynUtilGeomCircleCreate",
           "ZynUtilGeomEllipseCreate",
           "ZynUtilGeomArcCreate",
           "ZynUtilGeom2DLineSegmentCreate",
           "ZynUtilGeom3DLineSegmentCreate",
           "ZynUtilGeom2DPolylineCreate",
           "ZynUtilGeom3DPolylineCreate",
           "ZynUtilGeom2DMPolyCreate",
           "ZynUtilGeom3DMPolyCreate",
           "ZynUtilGeomMPolyGetPolylineCnt",
           "ZynUtilGeomPolyGetPointCount",
           "ZynUtilGeomMPolyGetPointCount",
           "ZynUtilGeom2DMPolyGetPoint",
           "ZynUtilGeom2DPolylineGetPoint",
           "ZynUtilGeom2DMPolySetPoint",
           "ZynUtilGeom2DPolylineSetPoint",
           "ZynUtilGeom2DMPolySetPolyline",
           "ZynUtilGeom3DMPolyGetPoint",
           "ZynUtilGeom3DPolylineGetPoint",
           "ZynUtilGeom3DMPolySetPoint",
           "ZynUtilGeom3DPolylineSetPoint",
           "ZynUtilGeom3DMPolySetPolyline",
           "ZynUtilGeomCircleGetRadius",
           "ZynUtilGeomCircleSetRadius",
           "ZynUtilGeomSquareGetSize",
           "ZynUtilGeomSquareSetSize",
           "ZynUtilGeomRectangleGetSize",
           "ZynUtilGeomRectangleSetSize",
           "ZynUtilGeomEllipseGetSize",
           "ZynUtilGeomEllipseSetSize",
       })
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  // A missing name does not prevent this release, since a failed EXPECT lets the test carry on.
  os::FreeModule(module);
}

} // namespace

namespace {

// The frame, pick-list, axis, interface, dialog and style exports are found
// by name in libzyn.so.
TEST(LibraryExports, QueryInterfaceAndStyleExportsAreInTheLibrary) {
  // The value is used only as a path prefix, so a relative directory would be resolved against the
  // directory the test is started in.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  ASSERT_NE(module, nullptr) << error;
  // The list works in one direction: removing or renaming an export makes the test fail, but a
  // newly added export is not noticed until its name is entered here. After the loop one name is
  // checked the other way round. InternalZynUtilStyleSetLowLevel must not be found although
  // ZynUtilStyleSetLowLevel, which it contains, must be; whole-name matching keeps the two apart.
  for (const char *name : {
           "ZynUtilHelp",
           "ZynUtilInterfaceWinAddPreMsgFn",
           "ZynUtilBlankingCheckDataPoint",
           "ZynUtilBlankingCheckFECell",
           "ZynUtilBlankingCheckIJKCell",
           "ZynUtilFrameGetMode",
           "ZynUtilFrameGetCount",
           "ZynUtilFrameGetPosAndSize",
           "ZynUtilPickListGetCount",
           "ZynUtilPickListGetType",
           "ZynUtilPickListGetFrameName",
           "ZynUtilPickListGetAxisKind",
           "ZynUtilPickListGetAxisNumber",
           "ZynUtilPickListGetZoneNumber",
           "ZynUtilPickListGetZoneIndices",
           "ZynUtilPickListGetXYMapNumber",
           "ZynUtilPickListGetXYMapIndex",
           "ZynUtilPickListGetText",
           "ZynUtilPickListGetGeom",
           "ZynUtilPickListGetGeomInfo",
           "ZynUtilAxisGetRange",
           "ZynUtilProbeAtPosition",
           "ZynUtilTextGetBase",
           "ZynUtilGeomGetBase",
           "ZynUtilTextBoxGetPosition",
           "ZynUtilDialogMessageBox",
           "ZynUtilDialogGetIndexRange",
           "ZynUtilDialogGetVariables",
           "ZynUtilDialogGetSimpleText",
           "ZynUtilImportGetLoaderInstr",
           "ZynUtilGetZynarisVersion",
           "ZynUtilMacroFunctionExists",
           "ZynUtilMacroIsBatchModeActive",
           "ZynUtilMacroIsRecordingActive",
           "ZynUtilInterfaceGetDotsPerInch",
           "ZynUtilInterfaceGetBaseFontSize",
           "ZynUtilStyleSetLowLevel",
           "ZynUtilFrameSetName",
           "ZynUtilFrameSetMode",
           "ZynUtilZoneSetActive",
           "ZynUtilXYMapSetActive",
           "ZynUtilFieldSetLayer",
           "ZynUtilXYSetLayer",
           "ZynUtilContourSetVariable",
           "ZynUtilZoneSetMesh",
           "ZynUtilZoneSetContour",
           "ZynUtilZoneSetVector",
           "ZynUtilZoneSetVectorIJKSkip",
           "ZynUtilZoneSetScatter",
           "ZynUtilZoneSetScatterIJKSkip",
           "ZynUtilZoneSetScatterSymbolShape",
           "ZynUtilZoneSetShade",
           "ZynUtilZoneSetBoundary",
           "ZynUtilZoneSetIJKMode",
           "ZynUtilXYMapSetName",
           "ZynUtilXYMapSetAssignment",
           "ZynUtilXYMapSetLine",
           "ZynUtilXYMapSetCurve",
           "ZynUtilXYMapSetSymbol",
           "ZynUtilXYMapSetSymbolShape",
           "ZynUtilXYMapSetBarChart",
           "ZynUtilXYMapSetErrorBar",
           "ZynUtilXYMapSetIndices",
           "ZynUtilPrintSetup",
           "ZynUtilExportSetup",
           "ZynUtilColorMapSetBase",
       })
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  // The keyword-path builder stays inside.
  EXPECT_EQ(os::ModuleSymbol(module, "InternalZynUtilStyleSetLowLevel"), nullptr);
  // Must follow the hidden-name check as well as the loop, because both look names up through this
  // handle.
  os::FreeModule(module);
}

// The data-set construction, data query, value and node, loader
// instruction, layout name and banner exports.
TEST(LibraryExports, DataSetQueryAndLoaderExportsAreExported) {
  // A null result here would end only this test; the other tests of the suite still run and report
  // for themselves.
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  // LoadModule reports failure through its null result and puts the reason in error, so both are
  // needed for a useful message.
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  ASSERT_NE(module, nullptr) << error;
  // For the loader, layout-name and banner entries this complements LoaderInfoExportsTest: that
  // one calls the functions and checks what they do, this one checks only that an add-on can find
  // them by name. ZynUtilImportWriteLoaderInstr belongs here, while its counterpart
  // ZynUtilImportGetLoaderInstr is in the list of the previous test.
  for (const char *name : {
           "ZynUtilDataSetCreate",
           "ZynUtilDataSetGetVarLoadMode",
           "ZynUtilDataSetAddZone",
           "ZynUtilZoneRealloc",
           "ZynUtilDataSetAddVar",
           "ZynUtilDataValueSetByRef",
           "ZynUtilDataNodeSetByRef",
           "ZynUtilDataNodeSetByZone",
           "ZynUtilDispatchWorkAreaEvent",
           "ZynUtilDataSetGetInfo",
           "ZynUtilDataSetRequiresSaving",
           "ZynUtilDataSetIsAvailable",
           "ZynUtilZoneGetInfo",
           "ZynUtilZoneGetName",
           "ZynUtilVarGetName",
           "ZynUtilXYMapGetName",
           "ZynUtilZoneGetType",
           "ZynUtilZoneIsFiniteElement",
           "ZynUtilZoneIsOrdered",
           "ZynUtilZoneIsEnabled",
           "ZynUtilVarIsEnabled",
           "ZynUtilZoneGetActive",
           "ZynUtilZoneGetEnabled",
           "ZynUtilVarGetEnabled",
           "ZynUtilXYMapGetActive",
           "ZynUtilXYMapGetCount",
           "ZynUtilXYMapGetAssignment",
           "ZynUtilVarGetNumByAssignment",
           "ZynUtilVarGetNumByName",
           "ZynUtilVarGetMinMax",
           "ZynUtilLimitGetValue",
           "ZynUtilDataValueGetRef",
           "ZynUtilDataValueGetRefType",
           "ZynUtilDataValueGetRawPtr",
           "ZynUtilDataValueGetByZoneVar",
           "ZynUtilDataValueGetByRef",
           "ZynUtilDataNodeGetRef",
           "ZynUtilDataNodeGetRawPtr",
           "ZynUtilDataNodeGetByZone",
           "ZynUtilDataNodeGetByRef",
           "ZynUtilDataFECellGetNodes",
           "ZynUtilDataIJKCellGetIndices",
           "ZynUtilImportWriteLoaderInstr",
           "ZynUtilGetCurLayoutFName",
           "ZynUtilDropOpeningBanner",
       })
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  // Comes last because the handle must not be used for a lookup once it has been freed.
  os::FreeModule(module);
}

} // namespace
