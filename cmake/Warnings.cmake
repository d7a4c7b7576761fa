# Warnings for our own targets only; third-party headers come in as SYSTEM includes.
function(pr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wno-unused-parameter)
endfunction()
