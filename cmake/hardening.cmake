# The hardening that Debian's dpkg-buildflags gives with hardening=+all, for the builds that are
# shipped (Release, RelWithDebInfo) with GCC and Clang, each flag only where the compiler and the
# linker take it; MinGW gets its counterparts. Included from the top CMakeLists.txt before any
# target. -DMAZE_HARDEN=OFF builds without, for the benchmark's comparison.
option(MAZE_HARDEN "Build Release and RelWithDebInfo with the distribution's hardening flags" ON)
if(NOT MAZE_HARDEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
set(maze_shipped $<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>>)

# The flags given, when the compiler takes them together (-Werror=format-security needs -Wformat).
function(maze_compile_flag)
  string(JOIN " " together ${ARGN})
  string(MAKE_C_IDENTIFIER "MAZE_CXX ${together}" accepted)
  check_cxx_compiler_flag("${together}" ${accepted})
  if(${accepted})
    foreach(flag ${ARGN})
      add_compile_options($<${maze_shipped}:${flag}>)
    endforeach()
  endif()
endfunction()

function(maze_link_flag flag)
  string(MAKE_C_IDENTIFIER "MAZE_LD${flag}" accepted)
  check_linker_flag(CXX ${flag} ${accepted})
  if(${accepted})
    add_link_options($<${maze_shipped}:${flag}>)
  endif()
endfunction()

maze_compile_flag(-fstack-protector-strong)
if(MAZE_CXX__fstack_protector_strong)
  # At the link too, where MinGW's compiler adds the library that checks the canaries.
  add_link_options($<${maze_shipped}:-fstack-protector-strong>)
endif()
maze_compile_flag(-Wformat -Werror=format-security)
if(MINGW)
  # Address space layout randomisation with 64-bit addresses, and no executable data.
  maze_link_flag(-Wl,--dynamicbase)
  maze_link_flag(-Wl,--nxcompat)
  maze_link_flag(-Wl,--high-entropy-va)
else()
  maze_compile_flag(-fstack-clash-protection)
  maze_compile_flag(-fcf-protection)
  # Fortified functions need the optimiser, which both shipped builds have; a compiler that
  # defines the macro itself would warn of the redefinition, hence the -U.
  add_compile_options($<${maze_shipped}:-U_FORTIFY_SOURCE> $<${maze_shipped}:-D_FORTIFY_SOURCE=2>)
  # A position-independent executable, and the relocations read-only and bound at start.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  maze_link_flag(-Wl,-z,relro)
  maze_link_flag(-Wl,-z,now)
endif()
