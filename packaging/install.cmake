# Installation and the Debian package: the program, a launcher that seeds the
# user's data folder and starts it, the desktop entry, the icons and the
# default data.
include(GNUInstallDirs)

set(ORVALIA_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/orvalia)
set(ORVALIA_PROGRAM_DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orvalia)

# The launcher finds the program and the defaults relative to itself, so the
# installed tree works under any prefix.
file(RELATIVE_PATH ORVALIA_LAUNCHER_TO_DATA
     /${CMAKE_INSTALL_BINDIR} /${ORVALIA_DATA_DESTINATION})
file(RELATIVE_PATH ORVALIA_LAUNCHER_TO_PROGRAM
     /${CMAKE_INSTALL_BINDIR} /${ORVALIA_PROGRAM_DESTINATION}/orvalia)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvalia.in
               ${CMAKE_BINARY_DIR}/packaging/orvalia @ONLY)

# The program keeps its own name (the application title comes from it); the
# command users start is the launcher.
install(TARGETS orvalia RUNTIME DESTINATION ${ORVALIA_PROGRAM_DESTINATION})
# Beside it, the Bible helper, the only program of the package that links
# libsword, with the selection of verses it can take from any Bible.
install(TARGETS orvalia-bible RUNTIME DESTINATION ${ORVALIA_PROGRAM_DESTINATION})
install(FILES ${PROJECT_SOURCE_DIR}/data/selection.txt DESTINATION ${ORVALIA_DATA_DESTINATION})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/orvalia DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orvalia.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME orvalia.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/sample/VRDAT.VLN
              ${PROJECT_SOURCE_DIR}/data/sample/DUT766I.TTF
              ${PROJECT_SOURCE_DIR}/data/sample/DUT766I-LICENSE.txt
              ${PROJECT_SOURCE_DIR}/data/sample/README
        DESTINATION ${ORVALIA_DATA_DESTINATION})
# Who holds the rights to what, in the form Debian reads.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvalia)
install(FILES ${PROJECT_SOURCE_DIR}/data/bible/riveduta1927.vln
              ${PROJECT_SOURCE_DIR}/data/bible/README
        DESTINATION ${ORVALIA_DATA_DESTINATION}/bible)

set(ORVALIA_MAINTAINER "Orvalia maintainers <maintainers@users.noreply.c-seed-c0c0db04.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvalia)
set(CPACK_PACKAGE_VENDOR "Orvalia")
set(CPACK_PACKAGE_CONTACT "${ORVALIA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one Bible verse each time it starts")
# Debian wants the long description wrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Orvalia shows one verse of the Italian Bible (Riveduta 1927) each time it"
       "is started, in a small borderless window shaped by its skin picture."
       "Verses are dealt from a shuffled deck, so none comes back until every"
       "verse has been shown once. The interface is in Italian.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvalia)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVALIA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps (libsword's
# package among them, for the Bible helper); the platform plugins that draw
# the window are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-core")
# Bibles for the helper are only suggested: the program comes with its own
# Italian Bible, Debian has no Italian SWORD module, and a recommendation
# would install an English Bible on every machine by default.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sword-text-kjv | sword-text-web | sword-text-sparv")
include(CPack)
