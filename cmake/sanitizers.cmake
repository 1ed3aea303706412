# VEXILLO_SANITIZE: the whole build with AddressSanitizer and UndefinedBehaviorSanitizer
# (`make test` runs the suite a second time this way, in build-asan/). An overrun, a use
# after free, a leak or an undefined operation then fails the test that caused it, even
# when the result happens to come out right.
option(VEXILLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VEXILLO_SANITIZE)
  if(VEXILLO_FUZZ)
    message(FATAL_ERROR "VEXILLO_SANITIZE and VEXILLO_FUZZ are separate builds; the fuzz build has its sanitizers already")
  endif()
  add_compile_options(
    -fsanitize=address,undefined,float-cast-overflow
    # A UBSan finding ends the program as an ASan one does, so no test passes over it.
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer
    # Indexing a vector or string past its size but within its capacity is invisible to
    # ASan; the library's own bounds checks catch it.
    -D_GLIBCXX_ASSERTIONS
    # Optimised for debugging: about a third less compile time than -O1 (the sanitizers'
    # checks multiply the code to optimise), the suite as fast, and the reports still name
    # file and line.
    -Og -g1)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
