# The installed tree, as the build tree lays it out:
#   bin/                  zynaris, pluvex, zynregsvr
#   lib/zynaris/          libplatform.so, libzyn.so, the add-ons
#   lib/pkgconfig/        zynaddon.pc, panelo.pc, zynautomation.pc
#   include/zynaris/      the headers of add-on writers and automation clients
#   share/zynaris/        the engine home (configuration, font, calibration)
#   share/pluvex/         the site program's install directory
# Every RUNPATH is relative ($ORIGIN), so the tree runs wherever it is put.

set(ZYN_VERSION 7.5)

set_target_properties(zynaris zynregsvr PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/zynaris")
set_target_properties(platform zyn PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS zynaris zynregsvr RUNTIME DESTINATION bin)
install(TARGETS platform zyn LIBRARY DESTINATION lib/zynaris)
install(TARGETS panelo zynax LIBRARY DESTINATION lib/zynaris)

install(FILES "${PROJECT_SOURCE_DIR}/engine/addonapi/ZynAddOn.h"
              "${PROJECT_SOURCE_DIR}/engine/addonapi/ZynAddOnTypes.h"
              "${PROJECT_SOURCE_DIR}/addons/panelo/panelo.h"
              "${PROJECT_SOURCE_DIR}/platform/com/ZynAutomation.h"
              "${PROJECT_SOURCE_DIR}/platform/com/ZynAutomationTypes.h"
        DESTINATION include/zynaris)

# The pkg-config files find the tree from their own place (pcfiledir), so a
# moved tree needs no editing.
foreach(pc zynaddon panelo zynautomation)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/pkgconfig/${pc}.pc.in"
                 "${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc" DESTINATION lib/pkgconfig)
endforeach()

# The engine home the build writes: configuration, font and calibration.
install(DIRECTORY "${ZYN_SHARE_DIR}/zynaris" DESTINATION share)
