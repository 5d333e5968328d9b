# Writes the editor's first settings file, which points it at the bundled
# sample skins (and at the preview program when that is not beside the
# settings). A settings file already there is the user's and stays as it is.
#   SETTINGS_FILE  the file to write
#   SKINS_PATH     the folder of sample skins
#   DEMO_FILE      the preview program, optional
if(NOT EXISTS "${SETTINGS_FILE}")
  set(settings "[Options]\r\nSkinsPath=${SKINS_PATH}\r\n")
  if(DEMO_FILE)
    string(APPEND settings "DemoFileName=${DEMO_FILE}\r\n")
  endif()
  file(WRITE "${SETTINGS_FILE}" "${settings}")
endif()
