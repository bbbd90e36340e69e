# The game as a page: menagerie.html (from shell.html) beside menagerie.js, .wasm and .data, the
# last holding content/ and the two fonts at the paths the desktop reads them from. SHELL: keeps
# each option beside its argument (CMake folds repeated options into one otherwise).
set(MENAGERIE_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MENAGERIE_FONTS /usr/share/fonts/truetype/dejavu)
# The fonts go into the page cut down to the characters the game can show (Debian's python3, which
# python3-fonttools serves): a fifteenth of their size on the wire.
set(MENAGERIE_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/web_fonts)
set(MENAGERIE_WEB_FONT_FILES ${MENAGERIE_WEB_FONT_DIR}/DejaVuSans.ttf
    ${MENAGERIE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE MENAGERIE_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${MENAGERIE_WEB_FONT_FILES}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/web_parts/font_subset.py
          ${MENAGERIE_WEB_FONT_DIR} ${MENAGERIE_FONTS}/DejaVuSans.ttf
          ${MENAGERIE_FONTS}/DejaVuSans-Bold.ttf
          --text ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/game
          ${PROJECT_SOURCE_DIR}/engine
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web_parts/font_subset.py ${MENAGERIE_WEB_CONTENT}
  COMMENT "Cutting the page's fonts down to the game's characters" VERBATIM)
add_custom_target(menagerie_web_fonts DEPENDS ${MENAGERIE_WEB_FONT_FILES})
add_dependencies(menagerie menagerie_web_fonts)
# A content folder packed apart from the page's data, as NAME.data and NAME.js beside the page,
# fetched by shell.html once the game runs; what the first screen does not need waits there.
function(menagerie_web_package name folder comment)
  set(outputs ${CMAKE_CURRENT_BINARY_DIR}/${name}.data ${CMAKE_CURRENT_BINARY_DIR}/${name}.js)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/${folder}/*)
  add_custom_command(OUTPUT ${outputs}
    COMMAND /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py
            ${CMAKE_CURRENT_BINARY_DIR}/${name}.data
            --preload ${PROJECT_SOURCE_DIR}/content/${folder}@/content/${folder} ${ARGN}
            --js-output=${CMAKE_CURRENT_BINARY_DIR}/${name}.js --no-node
    DEPENDS ${files}
    COMMENT "${comment}" VERBATIM)
  add_custom_target(menagerie_web_${name} DEPENDS ${outputs})
  add_dependencies(menagerie menagerie_web_${name})
endfunction()
# The models (their meshes; the coats' images are small and read at start), fetched as soon as
# the first screen is drawn: that screen shows none of them, so they no longer hold back its
# download, and the game opens no other scene before they are in
# (app/player_app/src/later_content.cpp).
menagerie_web_package(models models "Packing the models apart from the page's data"
                      --exclude *.png)
# The baked navigation meshes, fetched once the models are in: a scene opened before they
# arrive builds its mesh as it would without a baked one.
menagerie_web_package(navigation navigation
                      "Packing the baked navigation meshes apart from the page's data")
set_target_properties(menagerie PROPERTIES SUFFIX .html)
target_link_options(menagerie PRIVATE
  "SHELL:--shell-file ${MENAGERIE_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${MENAGERIE_WEB_DIR}/saved_data.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.navmesh"
  "SHELL:--exclude-file *.glb"
  "SHELL:--preload-file ${MENAGERIE_WEB_FONT_DIR}/DejaVuSans.ttf@${MENAGERIE_FONTS}/DejaVuSans.ttf"
  "SHELL:--preload-file ${MENAGERIE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${MENAGERIE_FONTS}/DejaVuSans-Bold.ttf"
  -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  # SDL's web audio calls these; without them the page stops before its first frame.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MENAGERIE_WEB_DIR}/library_functions.json
  -sEXPORTED_RUNTIME_METHODS=@${MENAGERIE_WEB_DIR}/runtime_methods.json)
set_property(TARGET menagerie APPEND PROPERTY LINK_DEPENDS
  ${MENAGERIE_WEB_DIR}/shell.html ${MENAGERIE_WEB_DIR}/saved_data.js
  ${MENAGERIE_WEB_DIR}/library_functions.json ${MENAGERIE_WEB_DIR}/runtime_methods.json)
# A changed content file reaches the page's data on the next build.
set_property(TARGET menagerie APPEND PROPERTY LINK_DEPENDS ${MENAGERIE_WEB_CONTENT}
             ${MENAGERIE_WEB_FONT_FILES})
# The code the frame does not run (starting the engine, reading content and model files, the
# settings store, analytics, ads, the start-up screens, the scenario runner) is compiled for
# size, the rest for speed: a smaller download at no cost to the frame.
foreach(cold engine_runtime engine_content engine_settings engine_analytics engine_ads
        engine_mesh_asset menagerie_web_tinygltf game_analytics game_ads game_shell menagerie_app)
  if(TARGET ${cold})
    target_compile_options(${cold} PRIVATE -Os)
  endif()
endforeach()
