# Precompiled headers: nearly every source file reaches the JSON library, Boost.Describe and the
# usual standard headers through the engine's reflection, and parsing them again in each file was
# most of a build. Each target gets its own (their flags and definitions differ).
option(LB_PCH "Build with precompiled headers" ON)

set(LB_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <unordered_map> <vector>
  <nlohmann/json.hpp> <boost/describe.hpp> <boost/mp11.hpp>)

function(lb_precompile target)
  if(LB_PCH)
    target_precompile_headers(${target} PRIVATE ${LB_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# ccache reuses objects built with a precompiled header only with these relaxations (the header's
# __DATE__/__TIME__ and its macro definitions are not part of its key otherwise).
if(LB_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
