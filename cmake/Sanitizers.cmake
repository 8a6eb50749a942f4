# The checked build (make test runs it in build-asan beside the ordinary one):
#   GRANJA_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer; any
#                    undefined behaviour stops the program. Run its tests with the options of
#                    scripts/sanitizer-env.sh (make test does): leak reports of the system's GL
#                    and X libraries, which keep their allocations until exit, are silenced by
#                    scripts/lsan-suppressions.txt; leak checking stays on.
#   GRANJA_FUZZ      the libFuzzer targets of fuzz/ (needs clang), each with a short bounded run
#                    as a test; `make fuzz` runs each for five minutes.
option(GRANJA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GRANJA_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(GRANJA_SANITIZE)
  set(granja_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${granja_sanitize_flags})
  add_link_options(-fsanitize=address,undefined)
endif()

if(GRANJA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GRANJA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
endif()
