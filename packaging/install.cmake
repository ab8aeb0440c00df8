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

# The release the package makes, as its changelog and its AppStream entry
# date it.
set(ORVALIA_RELEASE_DATE 2026-12-13)
set(ORVALIA_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")

# The AppStream entry, for software centres. Its id must read as a reverse
# domain name; the project has no domain of its own yet, so the default
# names none: its first part is no top-level domain, and so can be nobody
# else's. Once the project has a home, its id goes here. The same goes for
# the screenshot, which an entry can only give by a web address: the
# entry shows one only when its address is given (docs/screenshot.png,
# published with the release), never an address that does not exist.
set(ORVALIA_APPSTREAM_ID orvalia.app.orvalia CACHE STRING
    "AppStream component id: the reverse domain name of the project's home")
set(ORVALIA_SCREENSHOT_URL "" CACHE STRING
    "Web address of docs/screenshot.png as published, for the AppStream entry; empty for none")
set(ORVALIA_SCREENSHOTS "")
if(ORVALIA_SCREENSHOT_URL)
    string(CONCAT ORVALIA_SCREENSHOTS
           "  <screenshots>\n"
           "    <screenshot type=\"default\">\n"
           "      <caption>A verse on the scroll</caption>\n"
           "      <caption xml:lang=\"es\">Un versículo en el rollo</caption>\n"
           "      <caption xml:lang=\"it\">Un versetto sul rotolo</caption>\n"
           "      <image type=\"source\" width=\"425\" height=\"296\">${ORVALIA_SCREENSHOT_URL}</image>\n"
           "    </screenshot>\n"
           "  </screenshots>\n")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvalia.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ORVALIA_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ORVALIA_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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

# Debian's changelog of the package, compressed as Debian keeps it: the
# version from project(), no time stamp or name inside the gzip stream.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
               @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
                   COMMAND sh -c "gzip -9nc changelog.Debian > changelog.Debian.gz"
                   WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
                   VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvalia)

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
       "verse has been shown once. The interface speaks Italian, English or"
       "Spanish, as the desktop's language asks.")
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
# Qt's own translations give the buttons of its dialogs in the interface's
# language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-core, qt6-translations-l10n")
# Bibles for the helper are only suggested: the program comes with its own
# Italian Bible, Debian has no Italian SWORD module, and a recommendation
# would install an English Bible on every machine by default.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sword-text-kjv | sword-text-web | sword-text-sparv")
include(CPack)
