# Everything here comes from the build root's Debian packages.

if(NOT DEFINED JAVA_HOME)
  set(JAVA_HOME /usr/lib/jvm/java-21-openjdk-amd64 CACHE PATH "OpenJDK 21 home")
endif()
set(ENV{JAVA_HOME} ${JAVA_HOME})

find_package(Java 21 REQUIRED COMPONENTS Runtime Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 21 -encoding UTF-8 -Xlint:all -Werror)

find_package(JNI REQUIRED COMPONENTS JVM)

find_package(PkgConfig REQUIRED)
pkg_check_modules(BLAKE3 REQUIRED IMPORTED_TARGET libblake3)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SKIA REQUIRED IMPORTED_TARGET skia)

# Skia as every target takes it. In the sanitizer build its headers are shown
# the container layout the library was built with, so that the code that uses
# them is instrumented like the rest (skia-library-layout.h).
add_library(harlix-skia INTERFACE)
target_link_libraries(harlix-skia INTERFACE PkgConfig::SKIA)
# SHELL: keeps -include and its file together where CMake drops repeated
# options; the rest is then split into words as a shell would split it, so the
# file's path is quoted: a checkout's path may hold blanks. (CMake itself takes
# no source path with double quotes or backslashes.)
if(HARLIX_SANITIZE)
  target_compile_options(harlix-skia INTERFACE "SHELL:-include \"${CMAKE_SOURCE_DIR}/cmake/skia-library-layout.h\"")
endif()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_jar(JUNIT_CONSOLE_JAR junit-platform-console-standalone PATHS /usr/share/java REQUIRED)
