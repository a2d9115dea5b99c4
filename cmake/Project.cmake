# Common compile settings, test and fuzz helpers.

add_compile_options(-Wall -Wextra -Wpedantic)

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The leak check at a test's exit can crash on the thread-local storage of a library
  # loaded after the start (GCC 12's LeakSanitizer misreads where such a block begins,
  # depending on where it lies). The tests load two later: libjpeg with Qt's JPEG plugin,
  # ALSA with the sound module. Linked into the tests, their storage is static.
  find_library(LATE_TLS_JPEG NAMES libjpeg.so.62 jpeg)
  find_library(LATE_TLS_ASOUND NAMES libasound.so.2 asound)
endif()

if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()

# project_test(<name> SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
# Tests run on Qt's offscreen platform with SDL's dummy audio driver, never a display
# or a sound card.
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(SANITIZE)
    target_link_libraries(${name} PRIVATE "-Wl,--push-state,--no-as-needed"
                          ${LATE_TLS_JPEG} ${LATE_TLS_ASOUND} "-Wl,--pop-state")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# project_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target, built only with FUZZ=ON.
function(project_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
  # Seed inputs live beside the target's source, in a folder named after it.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name} ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds SYMBOLIC)
  endif()
endfunction()

# project_desktop_entry(<program> <template>): installs the program's desktop entry
# (<template> is <program>.desktop.in), written at install time so that its Exec
# names the program where it was installed (cmake/InstallDesktopEntry.cmake).
function(project_desktop_entry program template)
  install(CODE "
    set(DESKTOP_TEMPLATE \"${template}\")
    set(DESKTOP_PROGRAM \"${program}\")
    set(DESKTOP_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(DESKTOP_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
endfunction()

# project_desktop_icons(<program>): installs the program's icon at every size the
# asset generator drew it.
function(project_desktop_icons program)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/${program}/install/icons DESTINATION ${CMAKE_INSTALL_DATADIR})
endfunction()
