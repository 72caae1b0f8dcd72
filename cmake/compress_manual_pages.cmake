# Run by CPack on the package's staged files before the .deb is made: the
# manual pages gzipped as Debian keeps them (gzip -9n: no name or time
# inside, so the same pages give the same bytes). make install leaves them
# as they are.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot gzip the manual page ${page}")
  endif()
endforeach()
