include(GNUInstallDirs)

# Headers are included by layer ("engine/sSkinManager.h"): from the source
# tree in the build, from include/vespira once installed.
set(VESPIRA_LAYER_INCLUDES
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vespira>)

# One static library per layer, made of every .cpp file in the layer's folder and
# its subfolders but main/. The link list names only lower layers, which is what keeps the layering.
function(vespira_layer name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A layer's main/ folder holds the entry point of its program, not library code.
  list(FILTER sources EXCLUDE REGEX "/main/[^/]*$")
  list(FILTER headers EXCLUDE REGEX "/main/[^/]*$")
  set(target vespira_${name})
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${VESPIRA_LAYER_INCLUDES})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    # A section per function and datum lets a linker that asks for it (the
    # style plugin) leave out what nothing there reaches.
    target_compile_options(${target} PRIVATE -Wall -Wextra -ffunction-sections -fdata-sections)
    # Installed for other programs and linked into the style plugin, a shared module.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${VESPIRA_LAYER_INCLUDES})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  add_library(vespira::${name} ALIAS ${target})
endfunction()
