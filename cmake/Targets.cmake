# The kinds of target that the project is made of. Each takes SOURCES, and PUBLIC and PRIVATE libraries.

set(QT_QML_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml")

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/empty.cpp" CONTENT "// For targets that have no source of their own.\n")

# The headers that nearly every source needs, and any further ones named. They make a build three times faster.
function(norvi_add_precompiled_headers target)
    set(headers <QtCore> <QtGui> <QtNetwork> <QQmlEngine> <QQuickItem> <QQuickWindow> <algorithm> <chrono>
        <functional> <memory> <optional> <vector> <nlohmann/json.hpp> <tl/expected.hpp> ${ARGN})
    add_library(${target} OBJECT "${PROJECT_BINARY_DIR}/empty.cpp")
    target_link_libraries(${target} PRIVATE Qt6::Quick)
    target_precompile_headers(${target} PRIVATE ${headers})

    # The result holds this checkout's paths. So it stays out of ccache, which knows it by this file instead.
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum CONTENT "${headers} ${Qt6_VERSION}\n")
endfunction()

norvi_add_precompiled_headers(norvi_precompiled)

function(norvi_configure_target target)
    cmake_parse_arguments(arg "" "PRECOMPILED" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED norvi_precompiled)
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_sources(${target} PRIVATE ${arg_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC Qt6::Core ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${target} REUSE_FROM ${arg_PRECOMPILED})
    get_target_property(type ${target} TYPE)
    if(NORVI_SANITIZERS AND type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE norvi_sanitizers)
    endif()
endfunction()

# A folder of C++, linked as norvi::<name>.
function(norvi_add_library name)
    add_library(norvi_${name} STATIC)
    add_library(norvi::${name} ALIAS norvi_${name})
    norvi_configure_target(norvi_${name} ${ARGN})
endfunction()

# A folder of views (QML) and their view models, linked as norvi::<name> and imported as URI.
# DEPENDENCIES are the modules whose C++ types its own properties have.
function(norvi_add_qml_module name)
    cmake_parse_arguments(arg "" "URI" "DEPENDENCIES;QML;SOURCES;PUBLIC;PRIVATE" ${ARGN})
    set(target norvi_${name})
    add_library(${target} STATIC)
    norvi_configure_target(${target} SOURCES ${arg_SOURCES} PUBLIC Qt6::Quick ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    # The generated type registration includes headers by their bare names.
    target_include_directories(${target} PRIVATE .)

    # Compiling QML ahead of time shortens the start and lengthens the build: only releases do it.
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
        set(caching NO_CACHEGEN)
    endif()
    qt_add_qml_module(${target} URI ${arg_URI} VERSION 1.0 RESOURCE_PREFIX /qt/qml
        DEPENDENCIES QtQuick ${arg_DEPENDENCIES} QML_FILES ${arg_QML} NO_LINT ${caching})

    add_library(${target}_module INTERFACE)
    add_library(norvi::${name} ALIAS ${target}_module)
    target_link_libraries(${target}_module INTERFACE ${target} ${target}plugin)
endfunction()

function(norvi_add_program name)
    add_executable(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${NORVI_PROGRAM_DIR}")
    norvi_configure_target(${name} ${ARGN})
endfunction()
