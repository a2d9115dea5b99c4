# Run by `cmake --install` (through project_desktop_entry): writes a program's desktop
# entry from its template straight into the prefix, its Exec naming the program by the
# path it was installed to, so that the desktop starts it whether or not the prefix's
# bin is on PATH. Expects DESKTOP_TEMPLATE, DESKTOP_PROGRAM, DESKTOP_BINDIR and
# DESKTOP_DATADIR; CMAKE_INSTALL_PREFIX is the one given to the install.

function(absolute_in_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

function(install_desktop_entry)
  absolute_in_prefix(bindir "${DESKTOP_BINDIR}")
  absolute_in_prefix(datadir "${DESKTOP_DATADIR}")
  set(program "${bindir}/${DESKTOP_PROGRAM}")

  # The Exec key's rules: a path with a character outside the plain ones goes in double
  # quotes, with backslash before '"', '`', '$' and '\'; '%' is written twice; then the
  # value's own escaping doubles every backslash.
  if(program MATCHES "^[A-Za-z0-9/._+,:@=-]+$")
    set(DESKTOP_EXEC "${program}")
  else()
    if(program MATCHES "[\n\r\t]")
      message(FATAL_ERROR "A desktop entry cannot name a program at \"${program}\"")
    endif()
    string(REPLACE "\\" "\\\\" quoted "${program}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "\"${quoted}\"")
    set(DESKTOP_EXEC "${quoted}")
  endif()

  get_filename_component(entry "${DESKTOP_TEMPLATE}" NAME_WLE)
  set(destination "$ENV{DESTDIR}${datadir}/applications/${entry}")
  message(STATUS "Installing: ${destination}")
  configure_file("${DESKTOP_TEMPLATE}" "${destination}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

install_desktop_entry()
