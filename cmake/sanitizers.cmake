# The sanitizer tree: -DTARIX_SANITIZE=ON builds every target of the tree (the libraries,
# the program, the tests, the benchmarks and whatever else any folder adds) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Undefined behaviour ends the program as
# an invalid access does, and every program of the tree carries the run-time options of
# cmake/sanitizer_options.cpp, so that a finding fails the test or the build step
# that made it.
#
# -O1 -g1: the tree is built cold in CI beside the ordinary one. -O1 keeps the
# instrumented code fast enough for the whole suite (unoptimised ASan code runs several
# times slower) while inlining little enough for exact stack traces; -g1 gives the line
# tables the traces need without the full debug information, which makes the objects and
# the links several times larger. The frame pointers keep the traces of leaks whole.
#
# float-cast-overflow is named besides "undefined": gcc's group leaves it out, and a real
# number converted to an integer that cannot hold it (int(1e30), a coordinate of a huge
# page position) is undefined behaviour like any other.
option(TARIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TARIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  foreach(config IN ITEMS RELWITHDEBINFO RELEASE DEBUG MINSIZEREL)
    set(CMAKE_CXX_FLAGS_${config} "-O1 -g1")
    set(CMAKE_C_FLAGS_${config} "-O1 -g1")
  endforeach()

  set(tarix_sanitizer_options_source ${CMAKE_SOURCE_DIR}/cmake/sanitizer_options.cpp)
  # Every executable of every folder gets the run-time options, once all folders are read.
  function(tarix_sanitizer_options_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${tarix_sanitizer_options_source})
        set_source_files_properties(${tarix_sanitizer_options_source} TARGET_DIRECTORY ${target}
          PROPERTIES COMPILE_DEFINITIONS
            "TARIX_LSAN_SUPPRESSIONS=\"${CMAKE_SOURCE_DIR}/tools/sanitizers/lsan.supp\"")
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
      tarix_sanitizer_options_in(${subdir})
    endforeach()
  endfunction()
  function(tarix_sanitizer_options)
    tarix_sanitizer_options_in(${CMAKE_SOURCE_DIR})
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarix_sanitizer_options)
endif()
