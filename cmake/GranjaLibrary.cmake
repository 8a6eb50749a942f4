# granja_library(NAME DIRS dir... LIBS lib...)
# One static library from every .cpp under the given folders (relative to src/), so that a new
# file needs no edit here. A folder with no sources yet gives an interface library.
function(granja_library name)
  cmake_parse_arguments(GL "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS GL_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS GL_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${ex}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${GL_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${GL_LIBS})
  endif()
endfunction()

# granja_test(NAME DIRS dir... [EXCLUDE dir...] LIBS lib...): one GoogleTest binary from every
# .cpp under tests/<dir>, so that tests sit in the same folders as the sources they test.
function(granja_test name)
  cmake_parse_arguments(GT "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(found "")
  foreach(dir IN LISTS GT_DIRS)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND found ${more})
  endforeach()
  foreach(ex IN LISTS GT_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "/tests/${ex}/")
  endforeach()
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${GT_LIBS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GRANJA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    GRANJA_ASSET_DIR="${GRANJA_ASSET_DIR}")
  if(EMSCRIPTEN)
    granja_web_test(${name})  # cmake/WebBuild.cmake: the suite runs whole under node
  else()
    # NO_PRETTY_VALUES: CTest names the cases of a parameterised suite by its name generator,
    # not by a dump of the parameter's bytes.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
  endif()
endfunction()
