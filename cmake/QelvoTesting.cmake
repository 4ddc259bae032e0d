# qelvo_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One Qt Test executable per area, linked against the layer it tests (sources
# are never compiled twice). Tests run with the C locale unless they set one.
# Each test carries the label of its folder (the layer it tests: ctest -L db)
# besides any given. Tests reuse the libraries' precompiled header of the Qt
# level their folder sets in QELVO_TEST_PCH_LEVEL (core by default).
function(qelvo_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    # The tests' own code is optimised lightly: it runs for seconds, and -O1
    # compiles it a fifth faster than -O2 with the same warnings and better
    # debug info. The libraries under test keep the build type's level.
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
    # A test's only meta-object is its test class, declared in its own .cpp and
    # included from there as "<stem>.moc". moc needs none of the include paths
    # AUTOMOC would hand it to see that class: without them it runs in
    # milliseconds instead of parsing Qt's headers for most of a second.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    list(GET T_SOURCES 0 test_source)
    get_filename_component(stem ${test_source} NAME_WE)
    set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
    file(MAKE_DIRECTORY ${moc_dir})
    add_custom_command(OUTPUT ${moc_dir}/${stem}.moc
        COMMAND Qt6::moc ${CMAKE_CURRENT_SOURCE_DIR}/${test_source} -o ${moc_dir}/${stem}.moc
        DEPENDS ${test_source} Qt6::moc
        COMMENT "moc ${test_source}"
        VERBATIM)
    target_sources(${name} PRIVATE ${moc_dir}/${stem}.moc)
    target_include_directories(${name} PRIVATE ${moc_dir})
    # Shared helpers ("support/GoldenFile.h") and golden files are found from the tests folder.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE QELVO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    list(APPEND T_LABELS ${layer})
    if(QELVO_PCH)
        if(NOT QELVO_TEST_PCH_LEVEL)
            set(QELVO_TEST_PCH_LEVEL core)
        endif()
        get_property(pch_owner GLOBAL PROPERTY QELVO_PCH_OWNER_${QELVO_TEST_PCH_LEVEL})
        if(pch_owner)
            target_precompile_headers(${name} REUSE_FROM ${pch_owner})
        endif()
    endif()
    set(env "QT_QPA_PLATFORM=offscreen" "QELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
