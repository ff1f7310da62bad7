# Writes the dynamic list the game exports to a module it loads: every symbol the module takes
# from outside (what the game does not define is left to the libraries) and every one it defines
# for itself as well, such as a template's statics, which must be one object for both.
# cmake -DNM=nm -DMODULE=module.so -DOUT=exports.list -P module_exports.cmake
execute_process(COMMAND ${NM} -D ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list the symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  # "  U name@VERSION" or "address T name"
  if(line MATCHES "([^ ]+)$")
    string(REGEX REPLACE "@.*" "" name "${CMAKE_MATCH_1}")
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
string(JOIN "\";\n  \"" body ${names})
set(text "{\n  \"${body}\";\n};\n")
# Written only when it changes, so that the game is linked again only then.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
