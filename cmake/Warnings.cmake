# Warning and sanitizer flags shared by every target of the project.
add_library(cardeloom_options INTERFACE)
target_compile_options(cardeloom_options INTERFACE -Wall -Wextra -Wpedantic)
if(CARDELOOM_WERROR)
  target_compile_options(cardeloom_options INTERFACE -Werror)
endif()
if(CARDELOOM_FUZZ)
  # clang 14 cannot emit the function-type check's prologue data for split coroutines; the other checks stay.
  target_compile_options(cardeloom_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                                     -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cardeloom_options INTERFACE -fsanitize=address,undefined)
endif()
if(CARDELOOM_SANITIZE)
  target_compile_options(cardeloom_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cardeloom_options INTERFACE -fsanitize=address,undefined)
endif()
