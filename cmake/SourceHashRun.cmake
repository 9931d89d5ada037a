# cmake -DOUT=file.h -DNAME=kSymbol -DSALT=text -DSOURCES="a|b|..." -P SourceHashRun.cmake
# Writes a header holding one string: a hash of the sources' text and the salt (the compiler and
# build type), so anything made by that code can be kept and recognised between runs.
set(text "${SALT}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
foreach(source ${SOURCES})
  file(SHA256 ${source} h)
  string(APPEND text "${h}")
endforeach()
string(SHA256 digest "${text}")
string(SUBSTRING "${digest}" 0 16 digest)
set(content "#pragma once\n// Generated at build time from the code's sources: do not edit.\ninline constexpr char ${NAME}[] = \"${digest}\";\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUT} "${content}")
