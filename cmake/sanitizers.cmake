# `make test` builds the suite a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer (into build-asan/), so an overrun or undefined operation fails
# the test that caused it even when the result happens to come out right.
option(VEXILLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VEXILLO_SANITIZE)
  if(VEXILLO_FUZZ)
    message(FATAL_ERROR "VEXILLO_SANITIZE and VEXILLO_FUZZ are separate builds: the fuzz build has its sanitizers already")
  endif()
  # A finding of UBSan ends the program like one of ASan, so no test passes over it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
