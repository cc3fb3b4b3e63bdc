# Run by cpack after it has installed the files into its staging folder: every
# file and folder gets the time SOURCE_DATE_EPOCH names. rpmbuild would only
# lower the times past it, and a file's time would otherwise be when it was
# checked out or built.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
if(entries)
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${entries}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot set the staged files' times")
  endif()
endif()
