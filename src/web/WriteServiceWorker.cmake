# cmake -DSITE=... -DFILES=a,b,... -DTEMPLATE=... -P WriteServiceWorker.cmake
# Writes SITE/sw.js from its template: the list of the folder's files to keep, and the version that
# names their cache, a hash of each file's name and contents. The same files give the same version;
# any change to any of them gives another, which the browser's update check then finds in sw.js.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(manifest "")
set(quoted "")
foreach(file IN LISTS files)
    if(NOT EXISTS "${SITE}/${file}")
        message(FATAL_ERROR "The folder has no ${file}")
    endif()
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND manifest "${file} ${digest}\n")
    list(APPEND quoted "\"${file}\"")
endforeach()
# The worker's own code counts too: a change to it alone is a new version.
file(SHA256 "${TEMPLATE}" digest)
string(APPEND manifest "sw.js ${digest}\n")
# The worker's own file is kept too, so that the cache holds every file of the folder.
list(APPEND quoted "\"sw.js\"")
string(SHA256 version "${manifest}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN quoted ", " quoted)
file(READ "${TEMPLATE}" worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${quoted}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
