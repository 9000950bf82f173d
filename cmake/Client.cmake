# The client: a stack of libraries, each linking only those below it (the
# same order as cmake/layers.txt, which scripts/check-layers enforces for
# includes). A folder's subfolder with its own CMakeLists.txt (tools, test
# support) is built by that file instead.
set(VANTREL_CLIENT_SUBPROJECTS)

# vantrel_client_layer(<target> FOLDERS <folder>... LINKS <target>...)
function(vantrel_client_layer target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINKS" ${ARGN})
  set(srcs)
  set(subprojects ${VANTREL_CLIENT_SUBPROJECTS})
  foreach(dir ${ARG_FOLDERS})
    set(root ${PROJECT_SOURCE_DIR}/${dir})
    if(NOT IS_DIRECTORY ${root})
      continue()
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp)
    file(GLOB_RECURSE subs CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
    foreach(sub ${subs})
      get_filename_component(subdir ${sub} DIRECTORY)
      list(APPEND subprojects ${subdir})
      list(FILTER found EXCLUDE REGEX "^${subdir}/")
    endforeach()
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  set(VANTREL_CLIENT_SUBPROJECTS ${subprojects} PARENT_SCOPE)
endfunction()

vantrel_client_layer(framework FOLDERS framework LINKS engine platform)
vantrel_client_layer(puzzle FOLDERS puzzle LINKS framework)
vantrel_client_layer(data FOLDERS data LINKS puzzle packets)
vantrel_client_layer(network FOLDERS network LINKS data packets network_frame platform)
# The jumps the screens ask of the scenes, and the game UI kit, below the screens.
vantrel_client_layer(scenenav FOLDERS scenenav LINKS network)
vantrel_client_layer(gameui FOLDERS gameui LINKS scenenav)
# Screens call each other both ways: the screen folders are one library.
vantrel_client_layer(game
  FOLDERS skill battle boot lobby hero quest shop stage ranch story sprite devtools
  LINKS gameui)
vantrel_client_layer(root FOLDERS root LINKS game)

# The whole client, for the executable, its drivers and tests.
add_library(client INTERFACE)
target_link_libraries(client INTERFACE root)
