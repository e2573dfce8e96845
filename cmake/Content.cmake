# The content builder turns content/*/ sources into build data (build/content) and generated headers (build/gen).
# It is incremental: unchanged outputs keep their time stamps, so only what really changed is recompiled.
find_program(NF_PYTHON /usr/bin/python3 REQUIRED NO_DEFAULT_PATH)
set(NF_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(NF_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
file(MAKE_DIRECTORY ${NF_GEN_DIR})

add_custom_target(content ALL
  COMMAND ${NF_PYTHON} ${CMAKE_SOURCE_DIR}/tools/build_content.py
          --source ${CMAKE_SOURCE_DIR} --out ${NF_CONTENT_DIR} --gen ${NF_GEN_DIR}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Building content"
  USES_TERMINAL)

add_library(nf_generated INTERFACE)
target_include_directories(nf_generated INTERFACE ${NF_GEN_DIR})
add_dependencies(nf_generated content)
