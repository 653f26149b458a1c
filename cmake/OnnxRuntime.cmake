# norvi::onnxruntime gives the headers of ONNX Runtime. Its library is never linked: it is loaded on first use,
# from one of the folders in NORVI_ONNXRUNTIME_DEFINITIONS.
include(GNUInstallDirs)

add_library(norvi_onnxruntime INTERFACE)
add_library(norvi::onnxruntime ALIAS norvi_onnxruntime)

pkg_check_modules(ONNXRUNTIME QUIET libonnxruntime>=1.23)
if(NOT ONNXRUNTIME_FOUND)
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/fetch-onnxruntime" COMMAND_ERROR_IS_FATAL ANY)
    set(ONNXRUNTIME_INCLUDE_DIRS "${PROJECT_SOURCE_DIR}/.cache/onnxruntime/include")
    set(ONNXRUNTIME_LIBDIR "${PROJECT_SOURCE_DIR}/.cache/onnxruntime/lib")
    install(FILES "${ONNXRUNTIME_LIBDIR}/libonnxruntime.so.1" DESTINATION "${CMAKE_INSTALL_LIBDIR}/norvi")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/fetch-onnxruntime"
        "${ONNXRUNTIME_LIBDIR}/libonnxruntime.so.1")
endif()

# Relative to the program, so that an installation can be moved.
file(RELATIVE_PATH installed "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/norvi")
target_include_directories(norvi_onnxruntime SYSTEM INTERFACE ${ONNXRUNTIME_INCLUDE_DIRS})
set(NORVI_ONNXRUNTIME_DEFINITIONS
    NORVI_ONNXRUNTIME_INSTALL_DIR="${installed}" NORVI_ONNXRUNTIME_BUILD_DIR="${ONNXRUNTIME_LIBDIR}")
