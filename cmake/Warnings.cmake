# Warnings for our own targets only; third-party headers come in as SYSTEM includes.
option(PR_WERROR "Treat warnings of our own code as errors (CI's clang build)" OFF)
function(pr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wno-unused-parameter)
  if(PR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
