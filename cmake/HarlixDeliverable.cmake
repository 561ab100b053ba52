# A deliverable exports exactly the names listed in its linker version script;
# the check below keeps it so.

# harlix_deliverable(TARGET EXPORTS_MAP map-file ALLOWED_EXPORTS regex)
function(harlix_deliverable target)
  cmake_parse_arguments(ARG "" "EXPORTS_MAP;ALLOWED_EXPORTS" "" ${ARGN})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${ARG_EXPORTS_MAP} -Wl,--as-needed -Wl,-z,defs)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${ARG_EXPORTS_MAP})
  add_test(NAME ${target}.exports
    COMMAND ${CMAKE_SOURCE_DIR}/testing/check-exports $<TARGET_FILE:${target}> "${ARG_ALLOWED_EXPORTS}")
endfunction()
