# `format` rewrites the sources with clang-format (scripts/format.sh; `--check` only reports); `tidy` runs
# clang-tidy over the compiled files (scripts/tidy.sh).
add_custom_target(format COMMAND ${PROJECT_SOURCE_DIR}/scripts/format.sh
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "clang-format" VERBATIM)
add_custom_target(tidy COMMAND ${PROJECT_SOURCE_DIR}/scripts/tidy.sh ${CMAKE_BINARY_DIR}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "clang-tidy" VERBATIM)
