# The browser build (emcmake cmake ... -DGRANJA_WEB_LIBS=DIR): the library targets the rest of
# the build links, made from the WebAssembly libraries in DIR (scripts/web/build-libs.sh), and
# the compile and link settings every browser target shares. Configured by `make web`.
if(NOT GRANJA_WEB_LIBS OR NOT EXISTS "${GRANJA_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "GRANJA_WEB_LIBS must name the folder scripts/web/build-libs.sh printed")
endif()
set(GRANJA_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# Emscripten's linker steps run JavaScript tools that load Debian's node modules (acorn); a
# node not installed by Debian does not look in their folder.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# Exceptions are thrown and caught across the whole program (a hook that throws is logged and
# the frame goes on), so every object is built with them.
add_compile_options(-fexceptions)
# libc++ 13 has coroutines only as <experimental/coroutine> (host/time/Coroutine.h picks it);
# its compiler warns at every co_await that the experimental form will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Built for size: the page downloads the wasm on every cold start on a phone's network, and the
# frame costs a fraction of a millisecond either way (the browser test's figures).
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
add_link_options($<$<CONFIG:Release>:-Os>)

function(granja_web_library target)
  cmake_parse_arguments(WL "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS WL_LIBS)
    list(APPEND libs "${GRANJA_WEB_LIBS}/lib/lib${lib}.a")
  endforeach()
  set(includes "${GRANJA_WEB_LIBS}/include")
  foreach(dir IN LISTS WL_INCLUDES)
    list(APPEND includes "${GRANJA_WEB_LIBS}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  # Treated as system headers: their warnings are not ours.
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

granja_web_library(SQLite::SQLite3 LIBS sqlite3)
granja_web_library(fmt::fmt LIBS fmt)
granja_web_library(PkgConfig::SDL2 LIBS SDL2_image SDL2_ttf SDL2_mixer SDL2 png16 freetype z INCLUDES SDL2)
granja_web_library(GTest::gtest LIBS gtest)
granja_web_library(GTest::gmock LIBS gmock gtest)
# Header-only: Debian's nlohmann-json3-dev headers, copied next to the other libraries so that
# no host include folder is searched.
granja_web_library(nlohmann_json::nlohmann_json)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread in the browser
target_link_options(PkgConfig::SDL2 INTERFACE -lGL)

# What the game's page shell, the service worker and the browser test find beside the program.
set(GRANJA_WEB_SHELL "${CMAKE_SOURCE_DIR}/web")

# The unit suites as wasm under node, with the machine's real files (temporary folders, the
# source tree's assets and test data). What cannot run in a browser's runtime is left out here,
# by name, with the reason:
set(GRANJA_WEB_TEST_EXCLUDE
  # they start a child process (kill it at varied moments; run the sqlite3 tool): wasm has none
  "CrashTest.*"
  "Kills/KilledActionTest.*"
  "SaveScopeTest.AKillAfterTheCommitFindsTheWholeAction"
  "SaveScopeTest.ANestedScopeJoinsTheOuterOneAndOnlyTheOuterOneCommits"
  "DBConnectionTest.TheSqliteToolReadsTheSaveOnceTheGameClosedIt"
  # the recording writer puts blocks on disk from a thread of its own; the browser build has
  # one thread (it records into memory instead: MemoryRecording, whose tests run here but the one
  # that holds it to the writer)
  "RecordingWriterTest.WritesWhatTheReaderGivesBackExactly"
  "RecordingWriterTest.ASaveMidGameIsACompleteRecordingAndTheGameGoesOn"
  "RecordingWriterTest.AFingerGoingDownReachesTheDiskWithoutWaitingForAFullBlock"
  "MemoryRecording.GivesTheReaderTheSameGameAsTheFileWriter"
  # GoogleTest's capture of standard output (dup2 onto descriptor 1) ends the process there
  "Mision.ASpecialMissionPrintsWhatItUnlocks"
  "MenuMisionesTest.TheSpecialMissionPaysNothingAndShowsTheMineAsItsReward"
)
# Suites that need a window, X or child processes are not built for node at all.
set(GRANJA_WEB_SUITES host_tests store_tests game_tests layout_tests)
# How many shards a suite is cut into under node (1 where not named).
set(GRANJA_WEB_TEST_SHARDS_layout_tests 6)
set(GRANJA_WEB_TEST_SHARDS_game_tests 2)

function(granja_web_test name)
  if(NOT name IN_LIST GRANJA_WEB_SUITES)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  # Compiled synchronously: this Emscripten would fetch() the wasm by path under node 18+.
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      -sWASM_ASYNC_COMPILATION=0)
  target_link_options(${name} PRIVATE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/WebTestEnvironment.js")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/WebTestEnvironment.js")
  list(JOIN GRANJA_WEB_TEST_EXCLUDE ":" excluded)
  # One wasm process runs one test at a time, several times slower than the native build: the
  # large suites are cut into shards (GoogleTest's own sharding) that run side by side, so no
  # process comes near the time limit on a slow machine.
  set(shards 1)
  if(DEFINED GRANJA_WEB_TEST_SHARDS_${name})
    set(shards ${GRANJA_WEB_TEST_SHARDS_${name}})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test ${name}_wasm)
    if(shards GREATER 1)
      set(test ${name}_wasm_${index})
    endif()
    add_test(NAME ${test} COMMAND node "$<TARGET_FILE:${name}>" "--gtest_filter=-${excluded}")
    set_tests_properties(${test} PROPERTIES TIMEOUT 600
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
