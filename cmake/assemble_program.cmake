# SPDX-License-Identifier: GPL-3.0-or-later
# Copies dist/ into the program folder: cmake -DSOURCE=dist -DTARGET=program -P this file.
# The logo library (logoepa/) belongs to the user once it is there: it is copied only into a
# program folder that has none yet, so a rebuild never undoes changes made to the library.
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
file(MAKE_DIRECTORY ${TARGET})
foreach(entry ${entries})
  if(entry STREQUAL "logoepa" AND IS_DIRECTORY ${TARGET}/logoepa)
    continue()
  endif()
  file(COPY ${SOURCE}/${entry} DESTINATION ${TARGET} USE_SOURCE_PERMISSIONS)
endforeach()
