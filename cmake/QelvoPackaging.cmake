# The Debian package, made by CPack from the install rules (scripts/package.sh
# runs it): everything `cmake --install` puts under the prefix, with the
# dependencies dpkg-shlibdeps finds in the programs and the Qt SQL drivers of
# the four server families as recommendations (the programs load them by name).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qelvo-report-wizard)
set(CPACK_PACKAGE_VENDOR Qelvo)
set(CPACK_PACKAGE_CONTACT "Qelvo <suporte@qelvo.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report wizard for database applications")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only what a user runs: no debug information in the package.
set(CPACK_STRIP_FILES ON)
# Folders as a package has them (755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the drivers: the fonts the reports are measured in, and Qt's own texts in Portuguese.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql
    libqt6sql6-ibase fonts-liberation qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS poppler-utils)
# The long description; CPack puts the summary above it and indents it as a control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Keeps a catalogue of reports, a repository of SQL SELECT commands and the
field metadata of each report in the user's own database (SQLite,
PostgreSQL, MySQL/MariaDB or Firebird/InterBase). Running a report writes
the user's filters into each data source's SQL, builds the banded layout
from the metadata, and shows a preview or writes a PDF, XLSX or CSV file.

qelvo-report-demo is the demonstration program with the wizard's windows;
qelvo-report runs the same reports from the command line, without a
display.")

include(CPack)
