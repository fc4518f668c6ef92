# Our own targets build warning-free; third-party headers come in as SYSTEM.
# Warnings are errors only where the warnings are known, in our own test
# command: a user's compiler or build type may warn where ours does not.
option(PELLIX_WERROR "Treat warnings in Pellix's own targets as errors" OFF)

function(pellix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual)
  # GCC 12 reports overlapping copies inside libstdc++'s own string code
  # wherever a short literal is assigned and inlined (a known regression of
  # 12): every one is a false positive, so the check is off there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(PELLIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
