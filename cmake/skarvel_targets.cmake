# What every target of ours links (PRIVATE), in place of options for the whole tree:
#   skarvel_warnings    the compiler warnings, which the build keeps clean
#   skarvel_sanitizers  the instrumentation of the checked builds (SKARVEL_SANITIZE, SKARVEL_FUZZ);
#                       empty in the others
add_library(skarvel_warnings INTERFACE)
target_compile_options(skarvel_warnings INTERFACE -Wall -Wextra -Wpedantic)

add_library(skarvel_sanitizers INTERFACE)
if(SKARVEL_SANITIZE OR SKARVEL_FUZZ)
  target_compile_options(skarvel_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(skarvel_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(SKARVEL_FUZZ)
  target_compile_options(skarvel_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Gives the target the include directory of each named source folder: a folder of the build
# tree that holds a link to that source folder and nothing else. Includes keep naming their
# folder ("platform/controls/drop_down.h"), yet a library sees only its own folder and those of the
# libraries it links, so an include against the layering (pricing/ reaching platform/) does not
# compile.
function(skarvel_include_folders target scope)
  foreach(folder IN LISTS ARGN)
    set(root ${PROJECT_BINARY_DIR}/include/${folder})
    # A folder within a folder (platform/text) keeps its whole path in the includes.
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()
