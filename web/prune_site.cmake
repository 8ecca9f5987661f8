# cmake -DSITE=folder -DKEEP=name;name;... -P prune_site.cmake
# Removes the files of SITE that KEEP does not name.
cmake_minimum_required(VERSION 3.25)
file(GLOB present RELATIVE ${SITE} ${SITE}/*)
foreach(name ${present})
  if(NOT name IN_LIST KEEP)
    message(STATUS "Removing ${name}, which this build does not make")
    file(REMOVE_RECURSE ${SITE}/${name})
  endif()
endforeach()
