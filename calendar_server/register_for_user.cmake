# cmake -DREGSVR=<registrar> -DLIBRARY=<library> -P register_for_user.cmake
# Registers the library in the user's registry store. A store that cannot be written (a read-only home
# on a build machine) warns instead of failing the build.
execute_process(COMMAND ${REGSVR} ${LIBRARY} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed)
  message(WARNING "Kelvantor is not registered for this user, so the program cannot create its objects:\n${err}")
else()
  message(STATUS "${out}")
endif()
