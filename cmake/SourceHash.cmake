# gd_source_hash(TARGET name OUT header SOURCES files...): `header` (included as <header's
# name>) defines the string `name`, a hash of the sources, the compiler and the build type,
# remade whenever one of them changes.
function(gd_source_hash target)
  cmake_parse_arguments(H "" "NAME;OUT" "SOURCES" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/generated/${H_OUT})
  set(salt "${CMAKE_CXX_COMPILER_ID}-${CMAKE_CXX_COMPILER_VERSION}-${CMAKE_BUILD_TYPE}-${GD_SANITIZE}")
  string(REPLACE ";" "|" sources "${H_SOURCES}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAME=${H_NAME} "-DSALT=${salt}"
            "-DSOURCES=${sources}" -P ${CMAKE_SOURCE_DIR}/cmake/SourceHashRun.cmake
    DEPENDS ${H_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/SourceHashRun.cmake
    COMMENT "Hashing the sources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
