# The browser build's headless runner: the same program as the desktop's `menagerie --headless`,
# built to run under node on the host's files, so the scenarios and the executable's checks run
# in the browser build too. Scripts that call the program by path get a launcher beside it.
add_executable(menagerie_headless ${CMAKE_CURRENT_LIST_DIR}/../main.cpp)
target_link_libraries(menagerie_headless PRIVATE menagerie_app menagerie_node_program
                      menagerie_warnings)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/app/menagerie-under-node
     CONTENT "#!/bin/sh\nexec node --no-experimental-fetch '$<TARGET_FILE:menagerie_headless>' \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)
