# Compiler settings shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# A build tree holds several checkouts' worth of debug information: static libraries only point at the objects (thin
# archives), and linked programs keep their debug sections compressed.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
add_link_options($<$<CONFIG:Debug>:-Wl,--compress-debug-sections=zlib>)

add_library(nf_options INTERFACE)
# Attribute and damage arithmetic must round the same everywhere: no fused multiply-add.
target_compile_options(nf_options INTERFACE -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)
# GCC collects its garbage from 128 MB of heap on, and a unit here keeps 0.3-1.3 GB: the collections took 7-14% of a
# compile. From 512 MB on they take a few percent, for 200-300 MB more at a compiler's peak (the largest units stay
# under 1.8 GB). The objects are the same, so the compiler cache leaves the setting out of its key (CMakePresets.json).
target_compile_options(nf_options INTERFACE --param=ggc-min-heapsize=524288)
# GCC 12's optimiser reports string and bounds overflows inside the standard library that cannot happen
# (false positives at -O2 and above); keep them from failing optimised builds.
target_compile_options(nf_options INTERFACE
  $<$<CONFIG:Release,RelWithDebInfo>:-Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict -Wno-free-nonheap-object -Wno-array-bounds -Wno-maybe-uninitialized>)
if(NINEFOLD_SANITIZE)
  target_compile_options(nf_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(nf_options INTERFACE -fsanitize=address,undefined)
endif()

function(nf_target_defaults target)
  target_link_libraries(${target} PRIVATE nf_options)
endfunction()
