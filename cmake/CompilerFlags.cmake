# Warnings for every target, and the sanitizer build when asked for.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra)
  if(PLM_WERROR)
    add_compile_options(-Werror)
  endif()
endif()

if(PLM_SANITIZE)
  set(PLM_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${PLM_SANITIZER_FLAGS})
  add_link_options(${PLM_SANITIZER_FLAGS})
endif()
