# Run by CPack after it has installed the game into its staging folder, before the Debian
# package is made: Debian keeps games in /usr/games, so the two programs move there (the data
# folder is still found as <program folder>/../share/bonbon-trail).
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER staged INCLUDE REGEX "/usr/bin/bonbon[^/]*$")
set(staged_programs ${staged})
foreach(program ${staged_programs})
  get_filename_component(bin_dir "${program}" DIRECTORY)
  get_filename_component(usr_dir "${bin_dir}" DIRECTORY)
  get_filename_component(name "${program}" NAME)
  file(MAKE_DIRECTORY "${usr_dir}/games")
  file(RENAME "${program}" "${usr_dir}/games/${name}")
  file(GLOB left "${bin_dir}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin_dir}")
  endif()
endforeach()
