# Checked builds. SF_SANITIZE compiles everything of ours with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour aborts, so a test that meets it fails instead of
# printing a warning nobody reads. GCC leaves a float converted to an integer that cannot hold it
# out of "undefined", so it is named on its own, and no check of any group may recover. SF_FUZZ is the same with libFuzzer's coverage added (clang only);
# the fuzz targets themselves link libFuzzer's main in tests/fuzz.

if(SF_SANITIZE OR SF_FUZZ)
  set(SF_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(SF_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "SF_FUZZ needs clang (CC=clang-14 CXX=clang++-14), found ${CMAKE_CXX_COMPILER_ID}")
    endif()
    list(APPEND SF_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's maybe-uninitialized analysis misfires on instrumented code (in <regex>, for one).
    list(APPEND SF_SANITIZER_FLAGS -Wno-maybe-uninitialized)
  endif()
  add_compile_options(${SF_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
