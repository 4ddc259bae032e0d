# qelvo_add_translations(<target> <name>)
# The interface texts are written in Brazilian Portuguese; translations/<name>_en.ts holds their
# English. lrelease compiles it with the build and the .qm is embedded in the target as
# ":/i18n/<name>_en.qm", where the language loader finds it. The target <target>_lupdate (and
# update_translations for all of them) brings the .ts up to date with the sources; no line
# numbers are kept in it, so an edit that moves code does not touch the translations.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

function(qelvo_add_translations target name)
    set(ts ${PROJECT_SOURCE_DIR}/translations/${name}_en.ts)
    # lupdate reads the target's own sources (.cpp, .h, .ui), not what the build generates.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|h|ui)$")
    list(FILTER sources EXCLUDE REGEX "(^|/)qrc_")
    qt_add_lupdate(${target} TS_FILES ${ts} SOURCES ${sources}
        OPTIONS -locations none -no-obsolete -source-language pt_BR)
    qt_add_lrelease(${target} TS_FILES ${ts} QM_FILES_OUTPUT_VARIABLE qm)
    qt_add_resources(${target} ${name}_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm})
endfunction()
