# For the install-time scripts: the absolute path of an install directory
# under the prefix now in force (`cmake --install --prefix` sets it only at
# install time), never including DESTDIR, which only stages. This is the
# install-time form of CMAKE_INSTALL_FULL_<dir>: a relative directory goes
# under the prefix, an absolute one stands as it is.
function(expcalc_installed_path out dir)
  set(path "${dir}")
  if(NOT IS_ABSOLUTE "${path}")
    # Joined as the install rules join it: `--prefix /` leaves an empty prefix.
    set(path "${CMAKE_INSTALL_PREFIX}/${path}")
  endif()
  # A relative --prefix counts from the working directory, as in file(INSTALL).
  cmake_path(ABSOLUTE_PATH path NORMALIZE)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
