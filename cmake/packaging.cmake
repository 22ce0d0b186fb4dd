# The Debian package of the console: `cmake --build --preset release --target package`. It holds
# what `cmake --install` puts in place (the program, its desktop entry, icons and AppStream
# metadata); the demo service, tests and benchmarks have no install rules and stay out.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallimo)
set(CPACK_PACKAGE_VENDOR "Vendrel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orvanta Tallimo, administration console of the Orvanta backup service")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Service staff, resellers, sellers and a customer's own licence users \
look after the Orvanta backup service with it: sellers, customers and licences, workstations, \
workstation groups and their backup-client settings, alerts, statistics and reports.")
set(CPACK_PACKAGE_CONTACT "Vendrel <tuki@orvanta.fi>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.orvanta.fi/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the program links come from dpkg-shlibdeps; the platform plugins that draw the
# windows and libcurl (opened on the first request) are loaded at run time, so no linked library
# names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcurl4 (>= 7.85.0)")
include(CPack)
