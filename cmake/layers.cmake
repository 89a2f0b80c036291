# buydesk_layer(<name> <SHARED|STATIC|OBJECT> [USES <layer>...] [EXCLUDE <file>...])
#
# Makes the sources below the current folder the library <name>. It may include and link only
# itself and the layers that it USES; any other include of ours fails the build.
function(buydesk_layer name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES;EXCLUDE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    foreach(excluded IN LISTS arg_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()

    set(checked ${CMAKE_CURRENT_BINARY_DIR}/includes.checked)
    add_custom_command(
        OUTPUT ${checked}
        COMMAND ${CMAKE_COMMAND} "-Dallowed=${name};${arg_USES}" "-Dsources=${sources}"
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_includes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${checked}
        DEPENDS ${sources}
        COMMENT "Checking the includes of ${name}"
        VERBATIM)

    add_library(${name} ${kind} ${sources} ${checked})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(used IN LISTS arg_USES)
        # An OBJECT layer goes into its shared library only. A second copy would have constants of its own.
        get_target_property(used_kind ${used} TYPE)
        if(NOT (kind STREQUAL "STATIC" AND used_kind STREQUAL "OBJECT_LIBRARY"))
            target_link_libraries(${name} PUBLIC ${used})
        endif()
    endforeach()
endfunction()
