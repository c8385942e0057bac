# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package, made by CPack's DEB generator from the same install
# rules as `cmake --install`:
#   cpack --config <build>/CPackConfig.cmake    (./build.sh package does this)
# Beside the program's install rules it installs what a Debian package must
# carry: the manual pages and the changelog compressed, and the copyright file.

set(ZORBLY_MAINTAINER "Zorbly Chess developers <developers@zorbly.org>")
set(ZORBLY_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/zorbly-chess")

# The changelog's newest entry must be this version, so that a version change
# without its entry stops the configure instead of shipping a stale changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog zorbly_changelog_head LIMIT_COUNT 1)
if(NOT zorbly_changelog_head MATCHES "^zorbly-chess \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog does not start with version ${PROJECT_VERSION}: "
                        "add an entry for it (first line: ${zorbly_changelog_head})")
endif()

# Manual pages and the changelog are installed gzip'd with -9n (no name or
# time stamp in the header, so that the same sources give the same package).
find_program(GZIP gzip REQUIRED)
set(zorbly_gzipped)
function(zorbly_gzip source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${GZIP} -9nc ${source} > ${output}
                       DEPENDS ${source}
                       COMMENT "Compressing ${source}"
                       VERBATIM)
    set(zorbly_gzipped ${zorbly_gzipped} ${output} PARENT_SCOPE)
endfunction()
set(gz_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${gz_dir})
zorbly_gzip(${PROJECT_SOURCE_DIR}/packaging/man/zorbly-chess.6 ${gz_dir}/zorbly-chess.6.gz)
zorbly_gzip(${PROJECT_SOURCE_DIR}/packaging/man/zorbly-book.1 ${gz_dir}/zorbly-book.1.gz)
zorbly_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${gz_dir}/changelog.gz)
add_custom_target(zorbly-package-docs ALL DEPENDS ${zorbly_gzipped})

install(FILES ${gz_dir}/zorbly-chess.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${gz_dir}/zorbly-book.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${gz_dir}/changelog.gz packaging/copyright DESTINATION ${ZORBLY_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbly-chess)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorbly Chess developers")
set(CPACK_PACKAGE_CONTACT ${ZORBLY_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess puzzles and songs for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorbly Chess is a chess tutor for children of four to eight. The child is
shown a puzzle on a big cartoon board and clicks the White piece that eats
the cheese: Black's king is a wedge of cheese. Right answers are praised and
the pieces glide across the board; progress is kept in the puzzle book.

The hub window has songs: a set-up song that builds White's army piece by
piece, a dance of the pieces and an opening-song cartoon.

The package also holds zorbly-book, which checks, shows, imports and composes
puzzle books, with the help of the stockfish chess engine.")

# zorbly-chess_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZORBLY_MAINTAINER})
# A chess tutor: education (the games section is for programs in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binaries (dpkg-shlibdeps); what the program
# loads by name at run time is listed by hand: the GStreamer plugins behind
# Qt Multimedia's player for the clips and the video, and the font of the
# balloons. (The web engine's helper process comes with the shlibs of
# libqt6webenginecore6.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-good, fonts-comic-neue")
# zorbly-book checks mates in two with a chess engine; Qt's own translations
# give the Yes and No of a message box in German, French and Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "stockfish, qt6-translations-l10n")
include(CPack)
