# What keeps a full build short on a small machine, none of it at the cost of
# warnings or debug info:
# - precompiled headers: Qt's headers are most of what every file compiles, so
#   they are compiled once per Qt level instead of once per file;
# - unity builds of the libraries: their files are compiled a dozen at a time,
#   so the headers and templates they share are read and instantiated once;
# - lld: it links the tests' executables, heavy with debug info, several times
#   faster than the default linker.
#
# qelvo_build_fast(<target> <level>) sets up a library:
# <level> is the highest Qt module the target's files use (core, gui or
# widgets; each adds to the one before). Tests reuse the precompiled header of
# the level their folder names (see qelvo_add_test).
option(QELVO_PCH "Precompile the Qt headers of each library and test folder" ON)
option(QELVO_UNITY "Compile each library's files together, a dozen at a time" ON)
option(QELVO_LLD "Link with lld when the compiler can use it" ON)

if(QELVO_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld QELVO_HAVE_LLD)
    if(QELVO_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

set(QELVO_PCH_core
    <QObject> <QString> <QStringList> <QList> <QHash> <QVariant> <QCoreApplication> <QDir>
    <QFile> <QFileInfo> <QDateTime> <QRegularExpression> <QSettings> <QTextStream>
    <memory> <vector> <functional> <algorithm>)
set(QELVO_PCH_gui ${QELVO_PCH_core} <QColor> <QFont> <QFontMetricsF> <QImage> <QPainter> <QPixmap>)
set(QELVO_PCH_widgets ${QELVO_PCH_gui}
    <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit> <QComboBox> <QPushButton>
    <QTableView> <QHeaderView> <QToolButton> <QMessageBox>)

# A precompiled header is some 150 to 200 MB with debug info, and every file
# that uses one reads it: one per Qt level, made by the first library of that
# level and reused by the others and by the tests, instead of one per library
# and test folder.
#
# Each class's moc output is included at the end of its own .cpp, so it is
# compiled within the unity batches; what AUTOMOC compiles beside them is then
# empty and would only pay for loading the precompiled header.
function(qelvo_build_fast target level)
    if(QELVO_PCH)
        get_property(owner GLOBAL PROPERTY QELVO_PCH_OWNER_${level})
        if(owner)
            target_precompile_headers(${target} REUSE_FROM ${owner})
        else()
            target_precompile_headers(${target} PRIVATE ${QELVO_PCH_${level}})
            set_property(GLOBAL PROPERTY QELVO_PCH_OWNER_${level} ${target})
        endif()
        qelvo_skip_pch_for_moc(${target})
    endif()
    if(QELVO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    endif()
endfunction()

function(qelvo_skip_pch_for_moc target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
