# The content builder turns content/*/ sources into build data (build/content) and generated headers (build/gen).
# It is incremental: unchanged outputs keep their time stamps, so only what really changed is recompiled.
find_program(NF_PYTHON /usr/bin/python3 REQUIRED NO_DEFAULT_PATH)
set(NF_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(NF_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
file(MAKE_DIRECTORY ${NF_GEN_DIR})

# The generated headers are declared as what the builder makes, so that Ninja recompiles what includes a changed
# header in the same build, not one build later (a stale table struct reads rows of another size). Every table
# source (`X.csv`, or a formula `X.formula.yaml`) yields gen/tables/XColumns.h; every messages.proto one header, and
# one codec unit (gen/messages/X.cpp) where the bindings of its structs are compiled once, for the framework layer.
file(GLOB NF_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*/tables/*.csv
     ${CMAKE_SOURCE_DIR}/content/*/tables/*.yaml)
file(GLOB NF_MESSAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*/messages.proto)
set(NF_GEN_HEADERS ${NF_GEN_DIR}/messages/All.h)
foreach(source IN LISTS NF_TABLE_SOURCES)
  get_filename_component(table ${source} NAME)
  string(REGEX REPLACE "(\\.formula)?\\.(csv|yaml)$" "" table ${table})
  list(APPEND NF_GEN_HEADERS ${NF_GEN_DIR}/tables/${table}Columns.h)
endforeach()
foreach(source IN LISTS NF_MESSAGE_SOURCES)
  get_filename_component(feature ${source} DIRECTORY)
  get_filename_component(feature ${feature} NAME)
  list(APPEND NF_GEN_HEADERS ${NF_GEN_DIR}/messages/${feature}.h)
  list(APPEND NF_MESSAGE_CODECS ${NF_GEN_DIR}/messages/${feature}.cpp)
endforeach()
list(REMOVE_DUPLICATES NF_GEN_HEADERS)
list(REMOVE_DUPLICATES NF_MESSAGE_CODECS)

# The headers come first, from their steps alone (a few seconds): the libraries compile against them and wait for
# nothing else. The whole content (layouts, art, sounds: minutes in a fresh tree) is built beside the compilers, and
# only the programs that read it depend on it.
# Their step runs only when a file it read has changed (it names them in a dependency file beside its mark), so an
# unchanged tree runs the builder once, for the whole content, and not once more for the headers.
set(NF_HEADERS_MARK ${NF_GEN_DIR}/headers.mark)
add_custom_command(
  OUTPUT ${NF_HEADERS_MARK}
  BYPRODUCTS ${NF_GEN_HEADERS} ${NF_MESSAGE_CODECS}
  COMMAND ${NF_PYTHON} ${CMAKE_SOURCE_DIR}/tools/build_content.py --headers
          --source ${CMAKE_SOURCE_DIR} --out ${NF_CONTENT_DIR} --gen ${NF_GEN_DIR} --mark ${NF_HEADERS_MARK}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/build_content.py
  DEPFILE ${NF_HEADERS_MARK}.d
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Building the generated headers"
  USES_TERMINAL)
add_custom_target(content_headers DEPENDS ${NF_HEADERS_MARK})
add_custom_target(content ALL
  COMMAND ${NF_PYTHON} ${CMAKE_SOURCE_DIR}/tools/build_content.py
          --source ${CMAKE_SOURCE_DIR} --out ${NF_CONTENT_DIR} --gen ${NF_GEN_DIR}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Building content"
  USES_TERMINAL)
add_dependencies(content content_headers)

add_library(nf_generated INTERFACE)
target_include_directories(nf_generated INTERFACE ${NF_GEN_DIR})
add_dependencies(nf_generated content_headers)
