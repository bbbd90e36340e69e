# Compile and link options of the browser build, for every target: exceptions on (the engine
# reports through Status, but the standard library and the JSON reader throw), no threads (a page
# with threads must be cross-origin isolated), a heap that grows, WebGL 2.
add_compile_options(-fexceptions)
# The browser build's standard library keeps coroutines in std::experimental and says so at
# each use (engine/core/coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2
                 -sMAX_WEBGL_VERSION=2)
# Programs run under node rather than in a page (the tests, the headless runner of the scenarios):
# the host's files through node's own file system, and the program's exit code as node's.
add_library(menagerie_node_program INTERFACE)
# Their link optimises less than the page's (the compiled code is the same): the dozens of test
# programs would otherwise spend minutes each in the wasm optimiser.
target_link_options(menagerie_node_program INTERFACE -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1 -O1)
# The libraries built by scripts/web live in one prefix, found before the host's.
if(MENAGERIE_WEB_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${MENAGERIE_WEB_PREFIX})
  list(PREPEND CMAKE_PREFIX_PATH ${MENAGERIE_WEB_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${MENAGERIE_WEB_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# The models' glTF reader: Debian's single header compiled here into a wasm library (the host's
# libtinygltf and libstb are x86 shared libraries), found by find_package(TinyGLTF) through a
# config file of our own.
configure_file(/usr/include/tiny_gltf.h ${CMAKE_BINARY_DIR}/web_tinygltf/include/tiny_gltf.h
               COPYONLY)
add_library(menagerie_web_tinygltf STATIC ${CMAKE_CURRENT_LIST_DIR}/tinygltf_build.cpp)
target_include_directories(menagerie_web_tinygltf SYSTEM PUBLIC
                           ${CMAKE_BINARY_DIR}/web_tinygltf/include /usr/include/stb
                           ${MENAGERIE_WEB_PREFIX}/include)
file(WRITE ${CMAKE_BINARY_DIR}/web_tinygltf/TinyGLTFConfig.cmake
     "if(NOT TARGET TinyGLTF::TinyGLTF)\n"
     "  add_library(TinyGLTF::TinyGLTF ALIAS menagerie_web_tinygltf)\n"
     "endif()\n")
set(TinyGLTF_DIR ${CMAKE_BINARY_DIR}/web_tinygltf)
