# Test targets: GoogleTest binaries (optionally with an embedded Java virtual
# machine) and JUnit 5 suites, all run through CTest.

set(HARLIX_JVM_TEST_ENVIRONMENT
  JAVA_TOOL_OPTIONS=unset: _JAVA_OPTIONS=unset:)
# -Xcheck:jni reports misuse it can survive as warnings; a test must not cause any.
set(HARLIX_JNI_CHECK_FAILURE "WARNING in native method|FATAL ERROR in native method")

# The test framework's headers, precompiled once per build tree and taken by
# every test binary, as if each of its sources included them first. The owner
# of the precompiled headers is a test binary without tests, compiled like all
# the others.
set(HARLIX_GTEST_PCH_SOURCE ${CMAKE_BINARY_DIR}/generated/harlix-gtest-pch.cpp)
file(GENERATE OUTPUT ${HARLIX_GTEST_PCH_SOURCE} CONTENT "// The owner of the test binaries' precompiled headers.\n")
add_executable(harlix-gtest-pch ${HARLIX_GTEST_PCH_SOURCE})
target_link_libraries(harlix-gtest-pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
target_precompile_headers(harlix-gtest-pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

# Every test has a time-out, so that one that hangs fails under its own name
# (CTest reports it as a time-out) instead of holding up the run: this many
# seconds, unless the test sets TIMEOUT itself because it really needs longer.
# The slowest binaries take about a minute in the sanitizer build of an idle
# machine, and several times that on a loaded one. Applied when the whole
# tree has been read, to the tests of every folder. A death test's child that
# waits is stopped within it (testing/process/DoneInChild.h).
set(HARLIX_TEST_TIMEOUT 300)
function(harlix_default_test_timeouts directory)
  get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_property(timeout TEST ${test} DIRECTORY ${directory} PROPERTY TIMEOUT)
    if(NOT timeout)
      set_property(TEST ${test} DIRECTORY ${directory} PROPERTY TIMEOUT ${HARLIX_TEST_TIMEOUT})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    harlix_default_test_timeouts(${subdirectory})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL harlix_default_test_timeouts ${CMAKE_SOURCE_DIR})

# The binaries of the tests labelled "threads": those that run threads of
# the system, which the thread-sanitizer build (make tsan) builds and runs.
add_custom_target(threaded-tests)

# harlix_add_gtest(NAME SOURCES ... [LIBRARIES ...] [JVM] [CLASSPATH jar-targets...] [OWN_PCH] [THREADS])
# With JVM the test binary embeds one Java virtual machine (-Xcheck:jni) whose
# class path holds harlix.jar and the CLASSPATH jars; the sanitizer build has none.
# OWN_PCH: the binary's libraries change its compile options (Skia's users
# pre-include the header that fixes Skia's container layouts), so it
# precompiles the framework's headers itself.
# THREADS: the tests run threads of the system (label "threads").
function(harlix_add_gtest name)
  cmake_parse_arguments(ARG "JVM;OWN_PCH;THREADS" "" "SOURCES;LIBRARIES;CLASSPATH" ${ARGN})
  if(ARG_JVM AND NOT HARLIX_JVM_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
  if(ARG_OWN_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  else()
    target_precompile_headers(${name} REUSE_FROM harlix-gtest-pch)
  endif()
  if(ARG_JVM)
    set(classpath "$<TARGET_PROPERTY:harlix,JAR_FILE>")
    foreach(jar IN LISTS ARG_CLASSPATH)
      string(APPEND classpath ":$<TARGET_PROPERTY:${jar},JAR_FILE>")
    endforeach()
    set(classpath_source ${CMAKE_CURRENT_BINARY_DIR}/${name}-classpath.cpp)
    file(GENERATE OUTPUT ${classpath_source}
      CONTENT "extern const char* const harlixTestClassPath;\nconst char* const harlixTestClassPath = \"${classpath}\";\n")
    target_sources(${name} PRIVATE ${classpath_source})
    target_link_libraries(${name} PRIVATE harlix-testing-jvm-main)
    add_dependencies(${name} harlix ${ARG_CLASSPATH})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      LABELS jvm
      ENVIRONMENT_MODIFICATION "${HARLIX_JVM_TEST_ENVIRONMENT}"
      FAIL_REGULAR_EXPRESSION "${HARLIX_JNI_CHECK_FAILURE}")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(ARG_THREADS)
    set_property(TEST ${name} APPEND PROPERTY LABELS threads)
    add_dependencies(threaded-tests ${name})
  endif()
endfunction()

# harlix_test_paths(TARGET NAME path [NAME path...])
# Gives the test binary the paths as C strings of those names (declared in
# testing/paths/BuildPaths.h), defined in a generated source of their own.
function(harlix_test_paths target)
  set(content "#include \"paths/BuildPaths.h\"\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND content "const char* const ${name} = \"${path}\";\n")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}-paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/testing)
endfunction()

# harlix_add_junit(NAME SOURCES ... SELECT class... [LIBRARIES targets...])
# Compiles the JUnit 5 test classes against harlix.jar and runs them with the
# console launcher; the libraries' folder is the system property harlix.libraries.
# The sanitizer build has none.
function(harlix_add_junit name)
  cmake_parse_arguments(ARG "" "" "SOURCES;SELECT;LIBRARIES" ${ARGN})
  if(NOT HARLIX_JVM_TESTS)
    return()
  endif()
  add_jar(${name} SOURCES ${ARG_SOURCES} INCLUDE_JARS harlix ${JUNIT_CONSOLE_JAR})
  if(ARG_LIBRARIES)
    add_dependencies(${name} ${ARG_LIBRARIES})
  endif()
  set(selectors)
  foreach(class IN LISTS ARG_SELECT)
    list(APPEND selectors --select-class ${class})
  endforeach()
  add_test(NAME ${name}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -XX:ErrorFile=/tmp/hs_err_pid%p.log -Dharlix.libraries=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}
      -jar ${JUNIT_CONSOLE_JAR} execute --disable-banner --disable-ansi-colors --details=tree --fail-if-no-tests
      --class-path "$<TARGET_PROPERTY:harlix,JAR_FILE>:$<TARGET_PROPERTY:${name},JAR_FILE>"
      ${selectors})
  set_tests_properties(${name} PROPERTIES
    LABELS jvm
    ENVIRONMENT_MODIFICATION "${HARLIX_JVM_TEST_ENVIRONMENT}"
    FAIL_REGULAR_EXPRESSION "${HARLIX_JNI_CHECK_FAILURE}")
endfunction()
