# Run by CPack once the install step has filled the package's staging tree,
# before the package is made from it: adds the files only a package carries
# (/usr/share/doc/expcalc/copyright and changelog.gz) and compresses the
# manual pages, as Debian's rules for binary packages want.
# From the CPack configuration: CPACK_TEMPORARY_DIRECTORY (the staging
# tree), CPACK_PACKAGING_INSTALL_PREFIX, CPACK_PACKAGE_NAME,
# CPACK_EXPCALC_DEBIAN_DIR and CPACK_EXPCALC_CHANGELOG.

set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/bin")
  message(FATAL_ERROR "no staged program under ${usr}: the install step put the files elsewhere")
endif()

# gzip -9n: the best compression, and no name or time stamp in the header,
# so that the same tree always makes the same package.
function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed: ${failed}")
  endif()
endfunction()

set(regular_file OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(folder OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
  WORLD_EXECUTE)

file(GLOB_RECURSE pages "${usr}/share/man/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    compress("${page}")
  endif()
endforeach()

set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(CHMOD "${usr}/share/doc" "${doc}" PERMISSIONS ${folder})
file(COPY_FILE "${CPACK_EXPCALC_DEBIAN_DIR}/copyright" "${doc}/copyright")
file(COPY_FILE "${CPACK_EXPCALC_CHANGELOG}" "${doc}/changelog")
compress("${doc}/changelog")
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" PERMISSIONS ${regular_file})
