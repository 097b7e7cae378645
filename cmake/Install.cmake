# Installing the game and packing it as a .deb.
#
# Layout under the prefix (the program finds its data from its own folder,
# see src/launcher/AssetPaths):
#   bin/tindralis
#   share/tindralis/assets/     the art, pictures, texts, recipes and settings
#   share/tindralis/sounds/     the sounds the build rendered
#   share/tindralis/pictures/   the picture atlas the build drew
#   share/applications/, share/icons/hicolor/  the menu entry and the icon
# The font comes from the system (fonts-nanum through fontconfig).
# packaging/tindralis.png is drawn from tindralis.svg by hand:
#   rsvg-convert -w 256 -h 256 packaging/tindralis.svg -o packaging/tindralis.png

# The one version of the program: the project's version, printed by --version.
target_compile_definitions(tnd_launcher PRIVATE TND_VERSION="${PROJECT_VERSION}")
# The root's version text (vNo), which the ad side reports, is the same number.
target_compile_definitions(tnd_shell PRIVATE TND_VERSION="${PROJECT_VERSION}")

set(tnd_share share/tindralis)
install(TARGETS tindralis RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${tnd_share}/assets)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/sounds/ DESTINATION ${tnd_share}/sounds
  FILES_MATCHING PATTERN "*.wav")
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/pictures/ DESTINATION ${tnd_share}/pictures)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tindralis.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tindralis.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tindralis.png DESTINATION share/icons/hicolor/256x256/apps)

# The install test copies this build into a temporary prefix and runs it there.
if(TARGET test_launcher)
  target_compile_definitions(test_launcher PRIVATE
    TND_CMAKE_COMMAND="${CMAKE_COMMAND}" TND_BUILD_DIR="${PROJECT_BINARY_DIR}" TND_VERSION="${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tindralis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tindralis developers <tindralis@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle tapping game: a world tree on a small planet grows jewels")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links come from dpkg-shlibdeps; the font
# is read at run time and so is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, fontconfig")
include(CPack)
