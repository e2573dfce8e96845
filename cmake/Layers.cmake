# One static library per layer, one object library per feature; sources are globbed, so adding a file touches no list.

set(NF_PCH_HEADERS <string> <vector> <map> <memory> <functional> <optional> <variant> <string_view>
                   <algorithm> <cstdint> <unordered_map> <set>)

# An empty source for a library that needs one. It is written once: rewriting it at every configure (and ./play
# configures at every start) would recompile it and relink everything linked with that library.
function(nf_empty_source out name)
  set(stub ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "")
  endif()
  set(${out} ${stub} PARENT_SCOPE)
endfunction()

# The layers, the features, the stand-in and the tests compile their units in batches: the same inline functions
# and templates, generated again in every unit that uses them, were most of a unit's time, and a batch generates them
# once. A change to one file recompiles its batch. NINEFOLD_UNITY=OFF compiles every file alone, as a check that each
# stands on its own includes. A file-local name must not clash with one of another file of its batch: give it a name or
# a namespace of its own, or, until then, list its file in cmake/unity-alone.txt.
option(NINEFOLD_UNITY "Compile the layers', the features', the stand-in's and the tests' units in batches" ON)
set(NINEFOLD_UNITY_BATCH 8 CACHE STRING "Files in a batch when NINEFOLD_UNITY is on")
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/unity-alone.txt NF_UNITY_ALONE REGEX "^[^#]")
list(TRANSFORM NF_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/)
# Targets whose batches compiled longest in a cold build (half a minute or more for a batch of eight: the tables, the
# stand-in's handlers and their tests, the journeys, the start's steps, the tournaments' screens) compile in batches of
# half the size, for little more CPU: a half batch of an even size holds only files that shared a batch before, so
# halving brings no new clash.
set(NF_UNITY_HALF_BATCH nf_game_core nf_server_lib nf_tests nf_feature_init nf_feature_tournaments)
function(nf_unity target)
  if(NINEFOLD_UNITY)
    set(size ${NINEFOLD_UNITY_BATCH})
    if(target IN_LIST NF_UNITY_HALF_BATCH AND size GREATER 1)
      math(EXPR size "${size} / 2")
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    set_source_files_properties(${NF_UNITY_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

function(nf_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${ex}/")
  endforeach()
  if(NOT sources)
    nf_empty_source(stub ${name})
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE nf_options)
  if(name STREQUAL "nf_host")
    target_precompile_headers(${name} PRIVATE ${NF_PCH_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM nf_host)
  endif()
  nf_unity(${name})
endfunction()

# Each folder under src/game/features is one object library; all of them are linked together into ${name}, since
# features call one another's managers. Each folder of EXTRA (e.g. the start's steps) is one more such library.
function(nf_features name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA" ${ARGN})
  add_library(${name} INTERFACE)
  file(GLOB features LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(extra IN LISTS ARG_EXTRA)
    list(APPEND features ${CMAKE_SOURCE_DIR}/${extra})
  endforeach()
  set(objects)
  foreach(folder IN LISTS features)
    if(IS_DIRECTORY ${folder})
      get_filename_component(feature ${folder} NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
      if(sources)
        add_library(nf_feature_${feature} OBJECT ${sources})
        target_link_libraries(nf_feature_${feature} PUBLIC ${ARG_DEPS} PRIVATE nf_options)
        target_precompile_headers(nf_feature_${feature} REUSE_FROM nf_host)
        nf_unity(nf_feature_${feature})
        list(APPEND objects $<TARGET_OBJECTS:nf_feature_${feature}>)
      endif()
    endif()
  endforeach()
  nf_empty_source(stub ${name})
  add_library(${name}_objects STATIC ${stub} ${objects})
  target_link_libraries(${name}_objects PUBLIC ${ARG_DEPS} PRIVATE nf_options)
  target_precompile_headers(${name}_objects REUSE_FROM nf_host)
  # Screens and managers register themselves from static initialisers: keep every object.
  # (The generator expression, not bare --whole-archive flags: CMake merges repeated flags across a target's
  # libraries, which would leave the features unwrapped in a binary that wraps another library too.)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>" ${ARG_DEPS})
endfunction()
