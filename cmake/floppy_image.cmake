# SPDX-License-Identifier: GPL-3.0-or-later
# Builds dos/image.img in the program folder: a 1.44 MB FAT12 floppy image holding the
# files of dist/dos/floppy. Needs mkfs.fat (dosfstools) or mformat (mtools), and mcopy
# (mtools); scripts/install-deps.sh installs both packages.

find_program(QUINTREL_MKFS_FAT NAMES mkfs.fat mkfs.vfat PATHS /sbin /usr/sbin)
find_program(QUINTREL_MFORMAT mformat)
find_program(QUINTREL_MCOPY mcopy)
if(NOT QUINTREL_MCOPY OR (NOT QUINTREL_MKFS_FAT AND NOT QUINTREL_MFORMAT))
  message(FATAL_ERROR
    "The floppy image dos/image.img needs mtools (mcopy) and dosfstools (mkfs.fat) or "
    "mtools' mformat. Install them with: sudo apt-get install mtools dosfstools "
    "(or run scripts/install-deps.sh).")
endif()

file(GLOB QUINTREL_FLOPPY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/dos/floppy/*)
set(QUINTREL_FLOPPY_IMAGE ${QUINTREL_PROGRAM_DIR}/dos/image.img)
set(floppy_tmp ${CMAKE_BINARY_DIR}/image.img.tmp)

if(QUINTREL_MKFS_FAT)
  # Fixed volume id and label, so that the image depends on its files only.
  set(floppy_format ${QUINTREL_MKFS_FAT} -C -F 12 -n QUINTREL -i 51540000 ${floppy_tmp} 1440)
else()
  set(floppy_format ${CMAKE_COMMAND} -E env MTOOLS_SKIP_CHECK=1
      ${QUINTREL_MFORMAT} -C -f 1440 -v QUINTREL -N 51540000 -i ${floppy_tmp} ::)
endif()

add_custom_command(
  OUTPUT ${QUINTREL_FLOPPY_IMAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${floppy_tmp}
  COMMAND ${floppy_format}
  COMMAND ${CMAKE_COMMAND} -E env MTOOLS_SKIP_CHECK=1
          ${QUINTREL_MCOPY} -o -m -i ${floppy_tmp} ${QUINTREL_FLOPPY_FILES} ::
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUINTREL_PROGRAM_DIR}/dos
  COMMAND ${CMAKE_COMMAND} -E rename ${floppy_tmp} ${QUINTREL_FLOPPY_IMAGE}
  DEPENDS ${QUINTREL_FLOPPY_FILES}
  COMMENT "Making the floppy image dos/image.img"
  VERBATIM)
add_custom_target(floppy_image ALL DEPENDS ${QUINTREL_FLOPPY_IMAGE})
add_dependencies(quintrel floppy_image)
