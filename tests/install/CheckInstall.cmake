# Installs the build into a scratch prefix, checks what a user of the prefix
# relies on, starts an installed program to see it finds its data, then builds
# and runs the example program against the installed package alone.
#   BUILD, SOURCE, WORK     build tree, source tree, scratch folder
#   PLUGIN_FILE             the style plugin's file name, empty when it is not built
#   PLUGIN_DIR              Qt's plugin folder relative to a prefix
#   LIBDIR                  the library folder relative to a prefix
#   GENERATOR, CXX, LAUNCHER  how to build the example
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

set(expected
    bin/VespiraStudio bin/VespiraShowcase bin/vespira
    share/vespira/Sections.ini share/vespira/VespiraStudio.ini
    "share/vespira/Skins/Vespira Light/Options.dat" "share/vespira/Skins/Vespira Dark/Options.dat"
    share/vespira/Skins/Slate/Options.dat share/vespira/Skins/Sunrise/Options.dat
    ${LIBDIR}/libvespira_engine.a ${LIBDIR}/libvespira_controls.a ${LIBDIR}/libvespira_graphics.a
    ${LIBDIR}/cmake/Vespira/VespiraConfig.cmake ${LIBDIR}/cmake/Vespira/VespiraConfigVersion.cmake
    ${LIBDIR}/cmake/Vespira/VespiraTargets.cmake ${LIBDIR}/cmake/Vespira/VespiraXcb.cmake
    share/applications/vespira-studio.desktop share/applications/vespira-showcase.desktop
    share/icons/hicolor/scalable/apps/vespira-studio.svg share/icons/hicolor/scalable/apps/vespira-showcase.svg)
# Every header of the installed layers, in the layout the sources include them by.
foreach(layer graphics skinfiles engine platform render controls dialogs)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE} ${SOURCE}/${layer}/*.h)
  list(TRANSFORM headers PREPEND include/vespira/)
  list(APPEND expected ${headers})
endforeach()
if(PLUGIN_FILE)
  list(APPEND expected ${PLUGIN_DIR}/styles/${PLUGIN_FILE})
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${prefix}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()

# The editor's first settings point at the installed samples and preview program.
file(STRINGS ${prefix}/share/vespira/VespiraStudio.ini settings)
string(REPLACE "\r" "" settings "${settings}")
foreach(line "SkinsPath=${prefix}/share/vespira/Skins" "DemoFileName=${prefix}/bin/VespiraShowcase")
  if(NOT line IN_LIST settings)
    fail("VespiraStudio.ini lacks ${line}: ${settings}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  run(${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/vespira-studio.desktop
      ${prefix}/share/applications/vespira-showcase.desktop)
endif()

# The installed preview program offers the installed samples: it found its
# data in share/vespira. It reports that in its state file as it starts.
set(state ${WORK}/showcase.state)
file(MAKE_DIRECTORY ${WORK}/runtime)
file(CHMOD ${WORK}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE) # as a runtime folder must be
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=VESPIRA_PROGRAM_DIR QT_QPA_PLATFORM=offscreen
          XDG_RUNTIME_DIR=${WORK}/runtime XDG_CONFIG_HOME=${WORK}/config
          sh -c "\"$0\" --state \"$1\" & pid=$!; i=0
                 while [ ! -s \"$1\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
                 kill $pid; wait $pid" ${prefix}/bin/VespiraShowcase ${state}
  OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS ${state})
  fail("the installed VespiraShowcase wrote no state")
endif()
file(STRINGS ${state} folder REGEX "^folder=")
if(NOT folder STREQUAL "folder=${prefix}/share/vespira/Skins")
  fail("the installed VespiraShowcase looks for skins in ${folder}")
endif()

# A program of one's own, built against the installed package only.
set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/SkinnedForm -B ${WORK}/example -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} ${launcher} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/example)
# It shows its form in a built-in skin (exit status 1 when no skin loads), quietly.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${WORK}/runtime
                        ${WORK}/example/SkinnedForm --quit-after-paint
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  fail("the example program failed (${result}):\n${output}")
endif()

# The installed tree is large (programs with debug information); a failed run keeps it to look at.
file(REMOVE_RECURSE ${prefix})
