# cmake -DSHELL=web -DOUT=build/web -P WebPageFiles.cmake: copies the page's files into OUT
# and writes the service worker with this build's version (a hash of what it caches), so
# that a new build replaces the cached game and an unchanged one is not downloaded again.
file(COPY "${SHELL}/index.html" "${SHELL}/granja-page.js" "${SHELL}/granja-page.css"
          "${SHELL}/manifest.webmanifest" "${SHELL}/icons" DESTINATION "${OUT}")
set(hashes "")
foreach(f index.html granja-page.js granja-page.css manifest.webmanifest granja.js granja.wasm granja.data)
  file(SHA256 "${OUT}/${f}" h)
  string(APPEND hashes "${h}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SHELL}/sw.js" worker)
string(REPLACE "@GRANJA_BUILD@" "${version}" worker "${worker}")
file(WRITE "${OUT}/sw.js" "${worker}")
