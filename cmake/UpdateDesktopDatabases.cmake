# Run by `cmake --install` once every program's files are in place: the prefix's MIME
# database (which names the types of files by their names) and desktop database
# (which programs open each type), so that the desktop opens a double-clicked file with
# its program. Each tool that is missing is skipped, and a failure only warns: the
# files are installed all the same. An install into DESTDIR is a package being built,
# whose own triggers update the databases on the system it lands on. Expects
# DESKTOP_DATADIR.

function(update_database tool folder)
  find_program(program_${tool} ${tool})
  if(NOT program_${tool} OR NOT IS_DIRECTORY "${folder}")
    return()
  endif()
  message(STATUS "Updating: ${folder}")
  execute_process(COMMAND "${program_${tool}}" "${folder}" RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${folder} failed (${result}); the desktop may not know the new files until it runs")
  endif()
endfunction()

function(update_desktop_databases)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  if(IS_ABSOLUTE "${DESKTOP_DATADIR}")
    set(datadir "${DESKTOP_DATADIR}")
  else()
    set(datadir "${CMAKE_INSTALL_PREFIX}/${DESKTOP_DATADIR}")
  endif()
  update_database(update-mime-database "${datadir}/mime")
  update_database(update-desktop-database "${datadir}/applications")
endfunction()

update_desktop_databases()
