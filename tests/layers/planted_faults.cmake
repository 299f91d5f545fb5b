# cmake -DCHECK=LayerCheck.cmake -DWORK_DIR=... -P planted_faults.cmake
cmake_minimum_required(VERSION 3.20)
# Shows that the layer check catches each kind of fault: a small tree in the project's shape
# passes, then each fault is planted in a fresh copy of it and the check must fail, naming it.

function(write_clean_tree root)
    file(REMOVE_RECURSE "${root}")
    file(WRITE "${root}/platform/bitmap.h" "#pragma once\n#include <cstdint>\n")
    file(WRITE "${root}/engine/cards.h" "#include \"platform/bitmap.h\"\n")
    file(WRITE "${root}/imaging/image.cpp" "#include \"imaging/image.h\"\n#include \"platform/bitmap.h\"\n")
    file(WRITE "${root}/imaging/image.h" "#pragma once\n")
    file(WRITE "${root}/settings/settings.h" "#include <string>\n")
    file(WRITE "${root}/practice/game.cpp" "#include \"imaging/image.h\"\n#include \"canvas.h\"\n")
    file(WRITE "${root}/practice/canvas.h" "#pragma once\n")
    file(WRITE "${root}/practice/window/main.cpp" "#include <QApplication>\n")
    file(WRITE "${root}/resources/builtin.cpp" "#include \"practice/canvas.h\"\n")
    file(WRITE "${root}/screen/game_screen.cpp"
        "#include \"engine/cards.h\"\n#include \"resources/builtin.h\"\n#include \"settings/settings.h\"\n")
    file(WRITE "${root}/control/assistant.cpp" "#include \"screen/game_screen.h\"\n")
    file(WRITE "${root}/ui/panel.cpp" "#include <QWidget>\n#include \"control/assistant.h\"\n")
    file(WRITE "${root}/app/main.cpp" "#include <QString>\n#include \"ui/panel.h\"\n")
    file(WRITE "${root}/links.txt"
        "brisquel_engine@engine: brisquel_platform@platform\n"
        "brisquel_screen@screen: brisquel_engine@engine brisquel_resources@resources pthread@-\n"
        "brisquel_practice_server@practice: brisquel_practice@practice Qt6::Network@-\n"
        "brisquel_control@control: brisquel_screen@screen\n"
        "brisquel_ui@ui: brisquel_control@control brisquel_screen@screen Qt6::Widgets@-\n"
        "brisquel@app: brisquel_ui@ui Qt6::Widgets@-\n")
endfunction()

function(run_check root result_var output_var)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DLINKS_FILE=${root}/links.txt
        -P ${CHECK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(root "${WORK_DIR}/planted")
write_clean_tree("${root}")
run_check("${root}" result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The clean tree should pass the layer check:\n${output}")
endif()

# Each fault: the file planted (relative to the tree; links.txt is appended to), its text, and
# what the check's message must name.
set(faults
    "screen/reader.cpp|#include \"../app/main_window.h\"|screen/reader.cpp"
    "engine/solver.cpp|#include \"QString\"|engine/solver.cpp"
    "imaging/glyphs.cpp|#include <qglobal.h>|imaging/glyphs.cpp"
    "platform/backend.hpp|#include <QtCore/QObject>|platform/backend.hpp"
    "practice/scene.cpp|#include <QPainter>|practice/scene.cpp"
    "resources/pictures.cpp|#include \"ui/skin.h\"|resources/pictures.cpp"
    "control/assistant.cpp|#include <QTimer>|control/assistant.cpp"
    "control/assistant.cpp|#include \"ui/panel.h\"|control/assistant.cpp"
    "engine/worker.cpp|#include \"screen/game_screen.h\"|engine may not include screen"
    "engine/memory.cpp|#include \"imaging/image.h\"|engine may not include imaging"
    "settings/file.cpp|  #  include \"app/main.h\"|settings/file.cpp"
    "links.txt|brisquel_engine2@engine: brisquel_screen@screen|engine may not use screen"
    "links.txt|brisquel_practice@practice: brisquel_imaging@imaging Qt6::Gui@-|brisquel_practice links Qt6::Gui"
    "links.txt|brisquel_art@resources/art: brisquel_ui@ui|resources may not use ui"
    "links.txt|brisquel_control@control: brisquel_ui@ui|control may not use ui"
    "control/options.cpp|#include <QCheckBox>|control/options.cpp"
    "control/news.cpp|#include \"ui/dialogs/ticker_band.h\"|control may not include ui"
    "screen/reader.cpp|#include \"control/assistant.h\"|screen may not include control"
    "links.txt|brisquel_control2@control: brisquel_screen@screen Qt6::Core@-|brisquel_control2 links Qt6::Core")

set(missed "")
foreach(fault IN LISTS faults)
    string(REPLACE "|" ";" parts "${fault}")
    list(GET parts 0 file)
    list(GET parts 1 text)
    list(GET parts 2 expected)
    write_clean_tree("${root}")
    file(APPEND "${root}/${file}" "${text}\n")
    run_check("${root}" result output)
    string(FIND "${output}" "${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
        list(APPEND missed "${file}: ${text}")
    endif()
endforeach()
file(REMOVE_RECURSE "${root}")

if(missed)
    list(JOIN missed "\n  " shown)
    message(FATAL_ERROR "The layer check missed planted faults:\n  ${shown}")
endif()
list(LENGTH faults count)
message(STATUS "The layer check caught all ${count} planted faults")
