# Installed files beyond the program, and the packages that CPack makes of them: a .deb and a
# tarball on POSIX, a .zip with maze.exe on Windows. Included from the top CMakeLists.txt.

if(WIN32)
  # Windows editors expect CR LF in text files.
  foreach(text README.md LICENSE)
    file(READ ${PROJECT_SOURCE_DIR}/${text} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    get_filename_component(stem ${text} NAME_WE)
    file(WRITE ${PROJECT_BINARY_DIR}/package/${stem}.txt "${content}")
    install(FILES ${PROJECT_BINARY_DIR}/package/${stem}.txt DESTINATION .)
  endforeach()
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # Shipped without its symbols: less than half the size.
  set(CPACK_STRIP_FILES ON)
else()
  # The manual pages carry the version, and are installed gzipped, as Debian ships them; so
  # is the changelog that Debian asks of every package.
  find_program(MAZE_GZIP gzip REQUIRED)
  set(manual_pages)
  foreach(page maze.1 zh_CN/maze.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
    list(APPEND manual_pages ${PROJECT_BINARY_DIR}/man/${page}.gz)
  endforeach()
  set(compressed ${manual_pages} ${PROJECT_BINARY_DIR}/man/changelog.gz)
  foreach(gz ${compressed})
    string(REGEX REPLACE "\\.gz$" "" plain ${gz})
    if(gz MATCHES "changelog")
      set(plain ${PROJECT_SOURCE_DIR}/docs/changelog)
    endif()
    add_custom_command(OUTPUT ${gz} COMMAND ${MAZE_GZIP} -9n -c ${plain} > ${gz} DEPENDS ${plain}
                       VERBATIM)
  endforeach()
  add_custom_target(maze_documents ALL DEPENDS ${compressed})
  install(FILES ${PROJECT_BINARY_DIR}/man/maze.1.gz DESTINATION share/man/man1)
  install(FILES ${PROJECT_BINARY_DIR}/man/zh_CN/maze.1.gz DESTINATION share/man/zh_CN/man1)
  install(FILES README.md docs/copyright ${PROJECT_BINARY_DIR}/man/changelog.gz
          DESTINATION share/doc/maze)
  # The pictures that the README shows, where its links look for them.
  file(GLOB readme_pictures ${PROJECT_SOURCE_DIR}/docs/*.png ${PROJECT_SOURCE_DIR}/docs/*.gif
                            ${PROJECT_SOURCE_DIR}/docs/*.jpg)
  install(FILES ${readme_pictures} DESTINATION share/doc/maze/docs)

  # Stripped as a distribution strips its binaries: without the compiler's notes either, which
  # lintian counts as an unneeded section.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
                                --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/maze\")")

  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # A homepage only where one is given: the package names no address as a fact that is none.
  set(MAZE_HOMEPAGE "" CACHE STRING "The homepage that the .deb names (none by default)")
  if(MAZE_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MAZE_HOMEPAGE})
  endif()
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the maze developers")
# The maintainer, from DEBFULLNAME and DEBEMAIL where they are set, as Debian's own tools take
# it (dch, debmake).
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(CPACK_PACKAGE_CONTACT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(CPACK_PACKAGE_CONTACT "The maze developers <maze-developers@lists.example.org>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console maze solver that shows its depth-first search")
# Lines of their own, as Debian's control file wants them under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "maze reads a maze of up to 1000 by 1000 cells, typed or from a file, and finds
a path from the top-left to the bottom-right cell, depth first or shortest. It
draws the maze as text or as a PNG picture, plays the search move by move in
the terminal, reports the search's figures, and makes random mazes to try.
Its texts are Simplified Chinese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
