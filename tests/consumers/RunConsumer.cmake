# Builds and runs one consumer project, as `cmake -P` from a test:
#   -DMODE=installed     installs BUILD into a fresh prefix under WORK first
#   -DMODE=subdirectory  builds SOURCE inside the consumer
# with -DSOURCE=<tree> -DBUILD=<its build> -DWORK=<scratch folder>, and
# -DFLAGS=<the build's compiler flags> so that a sanitized build's libraries
# link into a sanitized consumer.
foreach(var MODE SOURCE BUILD WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunConsumer.cmake needs -D${var}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${shown}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
set(consumer_build ${WORK}/build)
if(MODE STREQUAL "installed")
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)
  # The install holds the public headers, every one, flat under its prefix, and no other.
  include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)
  pellix_public_folders(folders ${SOURCE})
  pellix_public_headers(public ${folders})
  set(flat ${public})
  list(REMOVE_DUPLICATES flat)
  if(NOT flat STREQUAL public)
    message(FATAL_ERROR "two layers hold a public header of one name: ${public}")
  endif()
  file(GLOB_RECURSE installed RELATIVE ${WORK}/prefix/include ${WORK}/prefix/include/*)
  list(SORT public)
  list(SORT installed)
  if(NOT installed STREQUAL public)
    message(FATAL_ERROR "installed headers: ${installed}\nthe public ones: ${public}")
  endif()
  run(${CMAKE_COMMAND} -S ${SOURCE}/tests/consumers/installed -B ${consumer_build} -G Ninja
      -DCMAKE_PREFIX_PATH=${WORK}/prefix "-DCMAKE_CXX_FLAGS=${FLAGS}")
elseif(MODE STREQUAL "subdirectory")
  run(${CMAKE_COMMAND} -S ${SOURCE}/tests/consumers/subdirectory -B ${consumer_build} -G Ninja
      -DPELLIX_SOURCE_DIR=${SOURCE} "-DCMAKE_CXX_FLAGS=${FLAGS}")
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
run(${CMAKE_COMMAND} --build ${consumer_build} --parallel 4)
run(${consumer_build}/consumer)
