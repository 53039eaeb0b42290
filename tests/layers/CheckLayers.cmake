# Fails when a library of the source tree includes a header of a library above it, naming the file
# and line of each such include. The libraries from the bottom up:
#   common < app < gfx < media < ui < puzzle < scene < screens
# A file belongs to the library of its first folder under the tree (scene/objects is scene); files at
# the top (the program's main) may include anything. Run as
#   cmake -DSOURCE_DIR=<the src folder> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(LAYERS common app gfx media ui puzzle scene screens)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "layers: no source folder \"${SOURCE_DIR}\" (pass -DSOURCE_DIR=...)")
endif()

# The rank of the library a path inside the tree belongs to, or -1 for none.
function(layer_of relative out)
    string(REGEX MATCH "^[^/]+/" first "${relative}")
    string(REPLACE "/" "" first "${first}")
    list(FIND LAYERS "${first}" rank)
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The rank of the library an include names: its first folder when that is a library, else the
# library of the file it finds beside the including one; -1 for a system or outside header.
function(layer_of_include include dir out)
    layer_of("${include}" rank)
    if(rank EQUAL -1 AND EXISTS "${dir}/${include}")
        cmake_path(ABSOLUTE_PATH include BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE resolved)
        cmake_path(IS_PREFIX SOURCE_DIR "${resolved}" NORMALIZE inside)
        if(inside)
            file(RELATIVE_PATH relative "${SOURCE_DIR}" "${resolved}")
            layer_of("${relative}" rank)
        endif()
    endif()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

get_filename_component(root_name "${SOURCE_DIR}" NAME)
set(include_regex "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
set(violations 0)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp"
    "${SOURCE_DIR}/*.cc" "${SOURCE_DIR}/*.inl")
list(SORT sources)
foreach(source IN LISTS sources)
    layer_of("${source}" own)
    if(own EQUAL -1)
        continue()
    endif()
    list(GET LAYERS ${own} own_name)
    get_filename_component(dir "${SOURCE_DIR}/${source}" DIRECTORY)
    file(READ "${SOURCE_DIR}/${source}" text)
    # List separators and brackets would split or join lines: no include needs them.
    string(REGEX REPLACE "[][;\\\\]" "_" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "${include_regex}")
            continue()
        endif()
        set(include "${CMAKE_MATCH_1}")
        layer_of_include("${include}" "${dir}" target)
        if(target GREATER own)
            list(GET LAYERS ${target} target_name)
            message("${root_name}/${source}:${number}: ${own_name} includes \"${include}\" of ${target_name}, a library above it")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH sources count)
if(violations GREATER 0)
    string(JOIN " < " order ${LAYERS})
    message(FATAL_ERROR "layers: ${violations} upward include(s) in ${SOURCE_DIR}; the order is ${order}")
endif()
message("layers: ${count} files, every include points down or sideways")
