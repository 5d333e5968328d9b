# The X connection library, through which the glow layers ask the X server
# whether a compositing manager runs. Used by the build and by the installed
# package alike, so both name it the same way.
if(NOT TARGET Vespira::Xcb)
  find_library(VESPIRA_XCB_LIBRARY xcb)
  if(VESPIRA_XCB_LIBRARY)
    add_library(Vespira::Xcb UNKNOWN IMPORTED)
    set_target_properties(Vespira::Xcb PROPERTIES IMPORTED_LOCATION "${VESPIRA_XCB_LIBRARY}")
  endif()
endif()
