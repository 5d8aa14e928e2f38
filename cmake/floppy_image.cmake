# SPDX-License-Identifier: GPL-3.0-or-later
# Builds dos/image.img in the program folder: a 1.44 MB FAT12 floppy image holding the
# files of dist/dos/floppy. Needs mtools (mformat, mcopy); scripts/install-deps.sh installs it.
#
# The image depends on its files alone: a fixed volume id, and the volume label and every file
# dated SOURCE_DATE_EPOCH (mtools takes "now" from it), in UTC. Without SOURCE_DATE_EPOCH the
# date is the last commit's, or, outside a git checkout, the time of the build.

find_program(QUINTREL_MFORMAT mformat)
find_program(QUINTREL_MCOPY mcopy)
if(NOT QUINTREL_MCOPY OR NOT QUINTREL_MFORMAT)
  message(FATAL_ERROR
    "The floppy image dos/image.img needs mtools (mformat, mcopy). Install it with: "
    "sudo apt-get install mtools (or run scripts/install-deps.sh).")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(floppy_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE floppy_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_failed)
  if(git_failed)
    set(floppy_epoch "")
  endif()
endif()
set(floppy_env MTOOLS_SKIP_CHECK=1 TZ=UTC)
if(floppy_epoch MATCHES "^[0-9]+$")
  list(APPEND floppy_env SOURCE_DATE_EPOCH=${floppy_epoch})
endif()

file(GLOB QUINTREL_FLOPPY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/dos/floppy/*)
set(QUINTREL_FLOPPY_IMAGE ${QUINTREL_PROGRAM_DIR}/dos/image.img)
set(floppy_tmp ${CMAKE_BINARY_DIR}/image.img.tmp)

add_custom_command(
  OUTPUT ${QUINTREL_FLOPPY_IMAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${floppy_tmp}
  COMMAND ${CMAKE_COMMAND} -E env ${floppy_env}
          ${QUINTREL_MFORMAT} -C -f 1440 -v QUINTREL -N 51540000 -i ${floppy_tmp} ::
  # Without -m: each file gets the date above, not its time in this checkout.
  COMMAND ${CMAKE_COMMAND} -E env ${floppy_env} ${QUINTREL_MCOPY} -o -i ${floppy_tmp} ${QUINTREL_FLOPPY_FILES} ::
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUINTREL_PROGRAM_DIR}/dos
  COMMAND ${CMAKE_COMMAND} -E rename ${floppy_tmp} ${QUINTREL_FLOPPY_IMAGE}
  DEPENDS ${QUINTREL_FLOPPY_FILES}
  COMMENT "Making the floppy image dos/image.img"
  VERBATIM)
add_custom_target(floppy_image ALL DEPENDS ${QUINTREL_FLOPPY_IMAGE})
add_dependencies(quintrel floppy_image)
