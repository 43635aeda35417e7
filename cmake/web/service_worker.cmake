# Writes build-web/service-worker.js from web/service-worker.js: the cache's
# name comes from a hash of every file the worker keeps, so that a new build
# is a new worker with a new cache and the old one is dropped.
#   cmake -DBUILD_DIR=<build-web> -DTEMPLATE=<web/service-worker.js>
#         -DFILES=<file,file...> -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${BUILD_DIR}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 build_hash "${contents}")
string(SUBSTRING "${build_hash}" 0 16 build_hash)
set(PIVRA_CACHE_NAME "pivra-lusko-${build_hash}")
list(JOIN quoted ", " PIVRA_CACHED_FILES)
configure_file("${TEMPLATE}" "${BUILD_DIR}/service-worker.js" @ONLY)
include("${CMAKE_CURRENT_LIST_DIR}/strip_comments.cmake")
file(READ "${BUILD_DIR}/service-worker.js" worker)
pivra_strip_comments(worker)
file(WRITE "${BUILD_DIR}/service-worker.js" "${worker}")
