# cmake -DSOURCE_DIR=... -DLINKS_FILE=... -P LayerCheck.cmake
# Fails when a library of the Qt-free core (engine, imaging, screen, platform, settings) includes
# a header of the application or the user interface or of Qt, or links a library of theirs.
set(core_folders engine imaging screen platform settings)
set(violations "")

foreach(folder IN LISTS core_folders)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false
        "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            if(line MATCHES "[<\"](app|ui)/" OR line MATCHES "<Qt?[A-Z][A-Za-z]*[>/]")
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
                string(STRIP "${line}" line)
                list(APPEND violations "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

# Each line of the links file: a core target, a colon, and every library it links, directly or
# through others, as "name@folder" (the folder of the project it is defined in, or "-"),
# separated by spaces.
file(STRINGS "${LINKS_FILE}" link_lines)
foreach(line IN LISTS link_lines)
    string(FIND "${line}" ": " colon)
    string(SUBSTRING "${line}" 0 ${colon} target)
    math(EXPR colon "${colon} + 2")
    string(SUBSTRING "${line}" ${colon} -1 deps)
    separate_arguments(deps UNIX_COMMAND "${deps}")
    foreach(dep IN LISTS deps)
        string(FIND "${dep}" "@" at REVERSE)
        string(SUBSTRING "${dep}" 0 ${at} name)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${dep}" ${at} -1 folder)
        if(folder MATCHES "^(app|ui)(/|$)" OR name MATCHES "^Qt[0-9]*::")
            list(APPEND violations "${target} links ${name}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " shown)
    message(FATAL_ERROR "The Qt-free core reaches up into the application, the user interface "
                        "or Qt:\n  ${shown}")
endif()
list(LENGTH link_lines targets)
message(STATUS "The core's ${targets} libraries stay below the application and the interface")
