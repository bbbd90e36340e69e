# Reads the modes table, content/config/modes.json, into the lines of the generated headers:
# GameMode's goat values, the scene names and build indices, the synchronous loader's route and
# the declarations of the mode folders' register functions. The content generators read the same
# file, so the code, the menu and the build list cannot disagree.
#
# Included by game/CMakeLists.txt; also a script of its own, so that a check can try a table
# without configuring the project:
#   cmake -DMODES_JSON=<table> -DOUT=<folder> -P game/modes_table.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(MENAGERIE_MODES_TEMPLATES ${CMAKE_CURRENT_LIST_DIR})

function(menagerie_check_identifier what value)
  if(NOT value MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "modes.json: ${what} \"${value}\" is not a name the code can use")
  endif()
endfunction()

# Sets `out` to the last index of the list `key` of `json` (-1 for an empty list).
function(menagerie_json_last out json key)
  string(JSON length LENGTH "${json}" ${key})
  math(EXPR last "${length} - 1")
  set(${out} ${last} PARENT_SCOPE)
endfunction()

# Sets, in the caller's scope: GAME_MODE_FOLDERS (the mode folders), GAME_MODE_LINES,
# GAME_SCENE_LINES, GAME_MODE_ROUTE_LINES, GAME_MODE_DEFAULT_ROUTE and GAME_MODE_REGISTER_LINES.
function(menagerie_read_mode_table json_path)
  file(READ ${json_path} table)

  set(folders "")
  set(register_lines "")
  menagerie_json_last(folder_last "${table}" folders)
  foreach(i RANGE ${folder_last})
    string(JSON folder GET "${table}" folders ${i})
    menagerie_check_identifier("the folder" "${folder}")
    list(APPEND folders ${folder})
    string(SUBSTRING ${folder} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${folder} 1 -1 rest)
    string(APPEND register_lines "void register${first}${rest}Types();  // game/${folder}\n")
  endforeach()

  set(scene_names "")
  set(scene_lines "")
  menagerie_json_last(scene_last "${table}" scenes)
  foreach(i RANGE ${scene_last})
    string(JSON scene GET "${table}" scenes ${i} name)
    string(JSON file GET "${table}" scenes ${i} file)
    menagerie_check_identifier("the scene" "${scene}")
    if(scene IN_LIST scene_names)
      message(FATAL_ERROR "modes.json: the scene \"${scene}\" is listed twice")
    endif()
    list(APPEND scene_names ${scene})
    string(APPEND scene_lines "inline constexpr int k${scene}Index = ${i};  // ${file}\n"
                              "inline constexpr const char* ${scene} = \"${scene}\";\n")
  endforeach()

  set(mode_lines "")
  set(route_lines "")
  set(default_route "")
  menagerie_json_last(mode_last "${table}" modes)
  foreach(i RANGE ${mode_last})
    string(JSON name GET "${table}" modes ${i} name)
    string(JSON value GET "${table}" modes ${i} value)
    string(JSON title GET "${table}" modes ${i} card title)
    string(JSON scene GET "${table}" modes ${i} scene)
    # The synchronous loader opens the mode's scene unless the table names another.
    string(JSON loading ERROR_VARIABLE no_loading GET "${table}" modes ${i} sceneLoading)
    if(no_loading)
      set(loading ${scene})
    endif()
    menagerie_check_identifier("the mode" "${name}")
    foreach(s ${scene} ${loading})
      if(NOT s IN_LIST scene_names)
        message(FATAL_ERROR "modes.json: the mode ${name} opens \"${s}\", which \"scenes\" lacks")
      endif()
    endforeach()
    string(APPEND mode_lines "    ${name} = ${value},  // the card \"${title}\"\n")
    string(APPEND route_lines "        case ${value}: return sceneIds::k${loading}Index;  // ${name}\n")
    if(i EQUAL 0)
      set(default_route "sceneIds::k${loading}Index")
    endif()
  endforeach()

  set(GAME_MODE_FOLDERS ${folders} PARENT_SCOPE)
  set(GAME_MODE_LINES "${mode_lines}" PARENT_SCOPE)
  set(GAME_SCENE_LINES "${scene_lines}" PARENT_SCOPE)
  set(GAME_MODE_ROUTE_LINES "${route_lines}" PARENT_SCOPE)
  set(GAME_MODE_DEFAULT_ROUTE "${default_route}" PARENT_SCOPE)
  set(GAME_MODE_REGISTER_LINES "${register_lines}" PARENT_SCOPE)
endfunction()

# Writes <modes_root>/game/common/game_modes.h, which every layer sees, and
# <registers_root>/game/mode_registers.h, which only game/register.cpp sees.
function(menagerie_write_mode_headers modes_root registers_root)
  configure_file(${MENAGERIE_MODES_TEMPLATES}/common/game_modes.h.in
                 ${modes_root}/game/common/game_modes.h @ONLY)
  configure_file(${MENAGERIE_MODES_TEMPLATES}/mode_registers.h.in
                 ${registers_root}/game/mode_registers.h @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT MODES_JSON OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DMODES_JSON=<table> -DOUT=<folder> -P modes_table.cmake")
  endif()
  menagerie_read_mode_table(${MODES_JSON})
  menagerie_write_mode_headers(${OUT} ${OUT})
endif()
