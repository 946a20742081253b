# The Debian package, written by `cpack` in the build folder (scripts/package) from the install
# rules: radialview_<version>_<arch>.deb, its version that of project().
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME radialview)
set(CPACK_PACKAGE_VENDOR "The radialview developers")
set(CPACK_PACKAGE_CONTACT "The radialview developers <radialview@example.org>")
# Debian's synopsis reads after the package name ("radialview provides ..."), so it starts
# without an article; the long description is wrapped for an 80-column terminal.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated four-cylinder engine mechanism")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "radialview shows a four-cylinder engine mechanism, its cylinders in an X around"
    "a central gear train, turning in a small fixed window: twelve rendered pictures"
    "of it, carried inside the program, are played in a loop."
    ""
    "The keys + and - run it forward and backward, * and / stop it or step it one"
    "picture, the mouse position sets the pace, a click switches to crank mode, in"
    "which every mouse movement turns it by one picture, and Esc or a double-click"
    "quits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links, found by dpkg-shlibdeps, so Depends follows the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its Wayland platform plugin at run time, so no linked library names it; without it a
# Wayland desktop can only run the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# Debug information belongs in a separate package, not in the program users install.
set(CPACK_STRIP_FILES ON)
# The folders CPack makes itself would otherwise take their mode from the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
