# The game's page: build/web (or GRANJA_WEB_OUT) gets index.html, granja.js, granja.wasm,
# granja.data (the packed assets), the page script, the service worker, the manifest and icons.
set(GRANJA_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where make web puts the page")

file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*.cpp")
# The browser records every game as the desktop's --record does (app/GameRecording.cpp).
list(APPEND web_sources "${CMAKE_SOURCE_DIR}/app/GameRecording.cpp")
add_executable(granja ${web_sources})
target_include_directories(granja PRIVATE "${CMAKE_SOURCE_DIR}/app")
target_link_libraries(granja PRIVATE granja_layout granja_backend)
set_target_properties(granja PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${GRANJA_WEB_OUT}")
target_link_options(granja PRIVATE
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--js-library=${GRANJA_WEB_SHELL}/granja-library.js"
  -lidbfs.js
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall']"
  -sINITIAL_MEMORY=67108864)
set_property(TARGET granja APPEND PROPERTY LINK_DEPENDS
  "${GRANJA_WEB_SHELL}/granja-library.js")

# The page's own files next to the program, and a service worker that knows this build: run
# on every build (it takes no time), so an edited page file is never left behind.
add_custom_target(granja_page ALL
  COMMAND "${CMAKE_COMMAND}" -DSHELL=${GRANJA_WEB_SHELL} -DOUT=${GRANJA_WEB_OUT}
          -P "${CMAKE_SOURCE_DIR}/cmake/WebPageFiles.cmake"
  DEPENDS granja
  VERBATIM)
