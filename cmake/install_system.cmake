# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout of a package: the programs in bin/, their read-only files in
# share/quintrel/ (the program copies them into each user's own program folder, see
# src/desktop/user_program_folder.h), and what the desktop needs to know about Quintrel.
# The program finds its files as <prefix>/bin/../share/quintrel, so these two stay as they are.
set(pack ${CMAKE_SOURCE_DIR}/packaging)
install(TARGETS quintrel quintrel-logo RUNTIME DESTINATION bin)
# The converter's picture reader, a private module it finds as <prefix>/bin/../lib/quintrel.
install(TARGETS quintrel-pictures LIBRARY DESTINATION lib/quintrel)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/ DESTINATION share/quintrel USE_SOURCE_PERMISSIONS)
install(FILES ${QUINTREL_PROGRAM_DIR}/dos/image.img DESTINATION share/quintrel/dos OPTIONAL)

install(FILES ${pack}/io.github.quintrel.Quintrel.desktop DESTINATION share/applications)
install(FILES ${pack}/quintrel.xml DESTINATION share/mime/packages)
install(FILES ${pack}/io.github.quintrel.Quintrel.metainfo.xml DESTINATION share/metainfo)
install(FILES ${pack}/quintrel.thumbnailer DESTINATION share/thumbnailers)
install(FILES ${pack}/quintrel.1 ${pack}/quintrel-logo.1 DESTINATION share/man/man1)
install(FILES ${pack}/quintrel-logo.bash-completion DESTINATION share/bash-completion/completions
        RENAME quintrel-logo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/quintrel.png DESTINATION share/icons/hicolor/128x128/apps)
foreach(size 16 32 48 64 256)
  install(FILES ${pack}/icons/quintrel-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME quintrel.png)
endforeach()
# Reading and writing this computer's BIOS through pkexec: the helper at the one path that
# the polkit actions name (src/flash/flashrom.h knows it too).
install(PROGRAMS ${pack}/quintrel-flashrom DESTINATION /usr/libexec/quintrel)
install(FILES ${pack}/io.github.quintrel.Quintrel.flashrom.policy DESTINATION share/polkit-1/actions)
install(FILES ${CMAKE_SOURCE_DIR}/dist/quintrel.svg DESTINATION share/icons/hicolor/scalable/apps)
# The screenshots the AppStream data shows.
install(FILES ${CMAKE_SOURCE_DIR}/docs/main-window.png ${CMAKE_SOURCE_DIR}/docs/editor.png
        DESTINATION share/doc/quintrel/screenshots)
