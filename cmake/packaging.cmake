# `cpack -G DEB` in a build folder makes redline_<version>_<arch>.deb from
# the install rules: the game and its assets under /usr. The toolkit and its
# key-list tool are installed from the toolkit's own project (toolkit/README.md).
set(CPACK_PACKAGE_NAME redline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Redline")
set(CPACK_PACKAGE_CONTACT "Redline maintainers <maintainers@redline.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait 3D motorcycle game: rev a bike on a dyno, earn, upgrade, race")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# SDL finds a GL driver at run time; the package runs without one headless.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libgl1-mesa-dri")

# dpkg-shlibdeps (dpkg-dev) reads the libraries the binaries link; CPack also
# needs `file` to find the binaries. Without them the list below is Debian
# 12's names for what the game links.
find_program(REDLINE_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(REDLINE_FILE_COMMAND file)
mark_as_advanced(REDLINE_DPKG_SHLIBDEPS REDLINE_FILE_COMMAND)
if(REDLINE_DPKG_SHLIBDEPS AND REDLINE_FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libepoxy0, libsqlite3-0, libssl3, libfmt9, libstb0")
endif()

include(CPack)
