// libzyn.so as an add-on sees it: loaded as a module, it exports the ZynUtil
// functions and keeps its internals hidden.
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(LibraryExports, AddOnInterfaceIsExportedAndInternalsAreHidden) {
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  ASSERT_NE(module, nullptr) << error;
  for (const char *name :
       {"ZynUtilLockOn", "ZynUtilLockOff", "ZynUtilLockGetCount", "ZynUtilLockIsOn",
        "ZynUtilZynIni", "ZynUtilZynZne", "ZynUtilZynDat", "ZynUtilZynEnd", "ZynUtilReadBinaryData",
        "LibZynInitInstance", "LibZynMopUp"})
    EXPECT_NE(os::ModuleSymbol(module, name), nullptr) << name;
  // C++ names of the engine stay inside too (the mangled ReportError).
  for (const char *name :
       {"AllocSet", "ReportError", "LockOn", "LoadAndInitAddOn", "_Z11ReportErrorPKc"})
    EXPECT_EQ(os::ModuleSymbol(module, name), nullptr) << name;
  os::FreeModule(module);
}

// The data-set construction, data query, value and node, loader
// instruction, layout name and banner exports.
TEST(LibraryExports, DataSetQueryAndLoaderExportsAreExported) {
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  std::string error;
  void *module = os::LoadModule(std::string(build) + "/lib/zynaris/libzyn.so", &error);
  ASSERT_NE(module, nullptr) << error;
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
  os::FreeModule(module);
}

} // namespace
