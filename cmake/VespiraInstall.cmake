# cmake --install lays out a prefix P as
#   P/bin                                    VespiraStudio, VespiraShowcase, vespira
#   P/share/vespira                          Sections.ini, Skins/ (the installed program folder)
#   P/lib*/libvespira_*.a                    the layer libraries
#   P/include/vespira/<layer>/*.h            their headers, included as "engine/sSkinManager.h"
#   P/lib*/cmake/Vespira                     the package find_package(Vespira) reads
#   P/<Qt's plugin folder>/styles            the style plugin, at the place Qt's own
#                                            layout puts plugins relative to its prefix
#                                            (lib/<multiarch>/qt6/plugins on Debian)
#   P/share/applications, P/share/icons      desktop entries and their icons
include(CMakePackageConfigHelpers)

set(VESPIRA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vespira)
set(VESPIRA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vespira)

# Layer folder and the name the package gives it (Vespira::<name>), bottom to top.
set(vespira_exported_layers
    graphics Graphics skinfiles SkinFiles engine Engine platform Platform
    render Render controls Controls dialogs Dialogs)
while(vespira_exported_layers)
  list(POP_FRONT vespira_exported_layers layer name)
  set_target_properties(vespira_${layer} PROPERTIES EXPORT_NAME ${name})
  install(TARGETS vespira_${layer} EXPORT VespiraTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY ${layer}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vespira/${layer} FILES_MATCHING PATTERN "*.h")
endwhile()

install(EXPORT VespiraTargets NAMESPACE Vespira:: DESTINATION ${VESPIRA_PACKAGE_DIR})
configure_package_config_file(cmake/VespiraConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/VespiraConfig.cmake
                              INSTALL_DESTINATION ${VESPIRA_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VespiraConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VespiraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/VespiraConfigVersion.cmake
              cmake/VespiraXcb.cmake
        DESTINATION ${VESPIRA_PACKAGE_DIR})

# The programs find their data in share/vespira when nothing is beside them.
install(TARGETS VespiraStudio VespiraShowcase vespira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/Sections.ini DESTINATION ${VESPIRA_DATA_DIR})
install(DIRECTORY data/Skins DESTINATION ${VESPIRA_DATA_DIR})
# The editor's first settings: the installed samples, and the preview program
# in bin rather than beside the settings.
install(CODE "
  set(SETTINGS_FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VESPIRA_DATA_DIR}/VespiraStudio.ini\")
  set(SKINS_PATH \"\${CMAKE_INSTALL_PREFIX}/${VESPIRA_DATA_DIR}/Skins\")
  set(DEMO_FILE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/VespiraShowcase\")
  include(\"${PROJECT_SOURCE_DIR}/data/FirstSettings.cmake\")")

install(FILES data/desktop/vespira-studio.desktop data/desktop/vespira-showcase.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/vespira-studio.svg data/desktop/vespira-showcase.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(TARGET vespirastyle)
  install(TARGETS vespirastyle LIBRARY DESTINATION ${QT6_INSTALL_PLUGINS}/styles)
endif()
