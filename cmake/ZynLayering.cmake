# Checks that the layering holds in the build. Each check compiles one file
# holding a single include of a header across a boundary, with the include
# directories of the lower target, and passes only when the compiler stops
# because that header is not found. The header must exist, so a check never
# passes on a misspelt name. The checks build targets of this build tree,
# so they take turns (RESOURCE_LOCK) and run in the default test run only.
#
# zyn_layering_check(<name> <target> <header>)
function(zyn_layering_check name target header)
  if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${header}")
    message(FATAL_ERROR "Layering check ${name}: ${header} does not exist")
  endif()
  set(check zyn_layering_${name})
  set(source "${CMAKE_BINARY_DIR}/layering/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
  add_library(${check} OBJECT EXCLUDE_FROM_ALL "${source}")
  target_include_directories(${check} PRIVATE
    "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  add_test(NAME layering_${name}
           COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${check})
  string(REPLACE "." "\\." pattern "${header}: No such file or directory")
  set_tests_properties(layering_${name} PROPERTIES
    LABELS layering
    PASS_REGULAR_EXPRESSION "${pattern}"
    RESOURCE_LOCK zyn_build_tree
    TIMEOUT ${ZYN_TEST_TIMEOUT})
endfunction()

# The engine's base library is below the data model, and below the macro
# language whose command flag it owns.
zyn_layering_check(base_not_data zyn_base engine/data/DataSet.h)
zyn_layering_check(base_not_macro zyn_base engine/macro/ExecutionState.h)
# The data model reaches neither the macro language (nor its execution
# state) nor the frame record; it sees frames through FrameAccess.h only.
zyn_layering_check(data_not_macro zyn_data engine/macro/MacroFile.h)
zyn_layering_check(data_not_macro_state zyn_data engine/macro/ExecutionState.h)
zyn_layering_check(data_not_frame zyn_data engine/framecore/FrameCore.h)
# Plot drawing sits above the data model and the graphics layer.
zyn_layering_check(data_not_render zyn_data engine/render/PlotDrawing.h)
zyn_layering_check(graphics_not_render zyn_graphics engine/render/PlotDrawing.h)
# A module's private headers are for its own folder: the add-on interface
# links the data model but does not see the converter's pieces.
zyn_layering_check(data_private_headers zyn_addon engine/data/AsciiTokenizer.h)
# The site models use the standard library only.
zyn_layering_check(models_not_platform pluvex_models platform/os/Os.h)
zyn_layering_check(models_not_engine pluvex_models engine/ZynTypes.h)
# The global style records sit below everything and see no frame; the frame
# stack sees the frame templates but not the macro language.
zyn_layering_check(settings_not_frame zyn_settings engine/framecore/FrameCore.h)
zyn_layering_check(frame_not_macro zyn_frame engine/macro/MacroFile.h)
# The folders split from the frame layer keep their order: the frame record
# sees no frame stack, text no 3D view, the view none of the drawing on top.
zyn_layering_check(framecore_not_frame zyn_framecore engine/frame/FrameStack.h)
zyn_layering_check(fonts_not_text zyn_fonts engine/text/RichText.h)
zyn_layering_check(text_not_view zyn_text engine/view/ThreeDView.h)
zyn_layering_check(view_not_framedraw zyn_view engine/framedraw/AxisDrawing.h)
zyn_layering_check(frame_not_startup zyn_frame engine/startup/Startup.h)
# The graphics layer is below the window framework, which installs its
# hooks into it; the base library sees neither.
zyn_layering_check(graphics_not_gui zyn_graphics engine/gui/StateChange.h)
zyn_layering_check(base_not_graphics zyn_base engine/graphics/GraphicsLayer.h)
# The macro language runs action commands through the dispatcher that the
# action layer installs; it does not see the actions.
zyn_layering_check(macro_not_action zyn_macro engine/action/Actions.h)
# The style writers build on the action layer's command builder; the style
# layer that SetValue lives in stays below them.
zyn_layering_check(style_not_style_writers zyn_style engine/action/StyleWriterCore.h)
# The data operations sit above the action layer and plot rendering, which
# reach them only through the services they install.
zyn_layering_check(action_not_dataops zyn_action engine/dataops/DataOpsServices.h)
zyn_layering_check(render_not_dataops zyn_render engine/dataops/DataOpsServices.h)
# The interaction layer sits above the window framework and the action
# layer, which reach it only through the service tables it fills.
zyn_layering_check(gui_not_interact zyn_gui engine/interact/Interaction.h)
zyn_layering_check(action_not_interact zyn_action engine/interact/Interaction.h)
# The dialog families sit above the window framework, which reaches them
# only through the launchers and entry points they register at start-up.
zyn_layering_check(gui_not_dialogs zyn_gui engine/dialogs/pattern/DialogPattern.h)
