# cmake -DSOURCE_DIR=... -DLINKS_FILE=... -P LayerCheck.cmake
# Fails when a folder of the project includes or links a folder above it in the one-way order,
# or a sibling on its own level, or when a file or library that must stay free of Qt reaches Qt.
#
# The order, lowest first; folders on one line are siblings and know nothing of each other:
#   platform
#   engine, imaging, settings
#   practice
#   resources
#   screen
#   control
#   ui
#   app
# Tools, tests, benchmarks and fuzz targets sit above everything and are not checked.
cmake_minimum_required(VERSION 3.20)
set(layer_platform 0)
set(layer_engine 1)
set(layer_imaging 1)
set(layer_settings 1)
set(layer_practice 2)
set(layer_resources 3)
set(layer_screen 4)
set(layer_control 5)
set(layer_ui 6)
set(layer_app 7)
set(checked_folders platform engine imaging settings practice resources screen control ui app)

# Qt belongs to the application, the interface and the practice game's window program and web
# server; every other file and library of the checked folders is free of it.
set(qt_folders app ui)
set(qt_files "^practice/window/" "^practice/web/(game_server|request_gate)\\.")
# Targets by name; Qt's resource step adds targets named after the server's.
set(qt_targets "^brisquel_practice_server" "^brisquel-practice$")

set(violations "")

# The layer of a project-relative path ("screen/x.h"), or "" outside the checked folders.
function(layer_of path out)
    string(REGEX MATCH "^[^/]+" folder "${path}")
    if(folder AND DEFINED layer_${folder})
        set(${out} ${layer_${folder}} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

function(allows_qt path out)
    string(REGEX MATCH "^[^/]+" folder "${path}")
    set(allowed FALSE)
    if(folder IN_LIST qt_folders)
        set(allowed TRUE)
    endif()
    foreach(pattern IN LISTS qt_files)
        if(path MATCHES "${pattern}")
            set(allowed TRUE)
        endif()
    endforeach()
    set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Which project file an include names: a quoted name is looked up beside the including file
# first, as the compiler does, then from the project's top; "" when it is no project file.
function(included_path source name quoted out)
    get_filename_component(dir "${source}" DIRECTORY)
    set(result "")
    if(quoted)
        get_filename_component(beside "${dir}/${name}" ABSOLUTE)
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${beside}")
        if(NOT relative MATCHES "^\\.\\./" AND (EXISTS "${beside}" OR name MATCHES "^\\.\\.?/"))
            set(result "${relative}")
        endif()
    endif()
    if(NOT result)
        get_filename_component(top "${SOURCE_DIR}/${name}" ABSOLUTE)
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${top}")
        layer_of("${relative}" layer)
        if(NOT relative MATCHES "^\\.\\./" AND NOT layer STREQUAL "")
            set(result "${relative}")
        endif()
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS checked_folders)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/${folder}/*.h"
        "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.hh"
        "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.cc")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        allows_qt("${shown}" qt_allowed)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
            set(name "${CMAKE_MATCH_1}")
            set(quoted FALSE)
            if(line MATCHES "include[ \t]*\"")
                set(quoted TRUE)
            endif()
            string(STRIP "${line}" line)
            # Qt's own headers: QString, QtCore/QObject, qglobal.h and the like.
            get_filename_component(base "${name}" NAME)
            if(NOT qt_allowed AND (name MATCHES "^Qt[A-Za-z]*/" OR base MATCHES "^Q[A-Z][A-Za-z]*$"
                                   OR base MATCHES "^q[a-z0-9_]+\\.h$"))
                list(APPEND violations "${shown}: ${line} (Qt)")
                continue()
            endif()
            included_path("${source}" "${name}" ${quoted} target)
            if(target STREQUAL "")
                continue()
            endif()
            string(REGEX MATCH "^[^/]+" target_folder "${target}")
            if(target_folder STREQUAL folder)
                continue()
            endif()
            layer_of("${target}" target_layer)
            if(target_layer STREQUAL "")
                list(APPEND violations "${shown}: ${line} (outside the layered folders)")
            elseif(NOT target_layer LESS layer_${folder})
                list(APPEND violations "${shown}: ${line} (${folder} may not include ${target_folder})")
            endif()
        endforeach()
    endforeach()
endforeach()

# Each line of the links file: a target of a checked folder as "name@folder", a colon, and every
# library it links, directly or through others, as "name@folder" (the folder of the project it
# is defined in, or "-"), separated by spaces.
file(STRINGS "${LINKS_FILE}" link_lines)
foreach(line IN LISTS link_lines)
    string(FIND "${line}" ": " colon)
    string(SUBSTRING "${line}" 0 ${colon} owner)
    math(EXPR colon "${colon} + 2")
    string(SUBSTRING "${line}" ${colon} -1 deps)
    string(REGEX REPLACE "@.*$" "" target "${owner}")
    string(REGEX REPLACE "^.*@" "" owner_folder "${owner}")
    string(REGEX MATCH "^[^/]+" owner_folder "${owner_folder}")
    layer_of("${owner_folder}" owner_layer)
    set(qt_allowed FALSE)
    if(owner_folder IN_LIST qt_folders)
        set(qt_allowed TRUE)
    endif()
    foreach(pattern IN LISTS qt_targets)
        if(target MATCHES "${pattern}")
            set(qt_allowed TRUE)
        endif()
    endforeach()
    separate_arguments(deps UNIX_COMMAND "${deps}")
    foreach(dep IN LISTS deps)
        string(FIND "${dep}" "@" at REVERSE)
        string(SUBSTRING "${dep}" 0 ${at} name)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${dep}" ${at} -1 dep_folder)
        if(NOT qt_allowed AND name MATCHES "^Qt[0-9]*::")
            list(APPEND violations "${target} links ${name} (Qt)")
        endif()
        layer_of("${dep_folder}" dep_layer)
        string(REGEX MATCH "^[^/]+" dep_top "${dep_folder}")
        if(NOT dep_layer STREQUAL "" AND NOT dep_top STREQUAL owner_folder
           AND NOT dep_layer LESS owner_layer)
            list(APPEND violations "${target} links ${name} (${owner_folder} may not use ${dep_top})")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " shown)
    message(FATAL_ERROR "The one-way order of the folders is broken:\n  ${shown}")
endif()
list(LENGTH link_lines targets)
message(STATUS "The ${targets} libraries and programs of the layered folders keep the one-way order")
