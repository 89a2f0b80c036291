# Fails when one of `sources` includes a header from a folder that is not in `allowed`.
cmake_minimum_required(VERSION 3.25)

foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^/\"]*).*" "\\1" layer "${include}")
        if(NOT layer IN_LIST allowed)
            message(SEND_ERROR "${source} may not use ${layer}: ${include}")
        endif()
    endforeach()
endforeach()
