# norvi::onnxruntime gives the headers of ONNX Runtime. Its library is never linked: it is loaded on first use,
# from beside the program or from ONNXRUNTIME_LIBDIR.

add_library(norvi_onnxruntime INTERFACE)
add_library(norvi::onnxruntime ALIAS norvi_onnxruntime)

pkg_check_modules(ONNXRUNTIME QUIET libonnxruntime>=1.23)
if(NOT ONNXRUNTIME_FOUND)
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/fetch-onnxruntime" COMMAND_ERROR_IS_FATAL ANY)
    set(ONNXRUNTIME_INCLUDE_DIRS "${PROJECT_SOURCE_DIR}/.cache/onnxruntime/include")
    set(ONNXRUNTIME_LIBDIR "${PROJECT_SOURCE_DIR}/.cache/onnxruntime/lib")
    set(NORVI_BUNDLED_ONNXRUNTIME "${ONNXRUNTIME_LIBDIR}/libonnxruntime.so.1" CACHE INTERNAL "")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/fetch-onnxruntime"
        "${ONNXRUNTIME_LIBDIR}/libonnxruntime.so.1")
endif()

target_include_directories(norvi_onnxruntime SYSTEM INTERFACE ${ONNXRUNTIME_INCLUDE_DIRS})
