# Writes PAGE to OUT with @PR_SITE_FILES@ replaced by "name=bytes ..." for each file of SITE
# that the title needs, and the portal settings PORTAL, PORTAL_SDK and BREAK_EVERY.
set(entries)
foreach(name phase-runner.js phase-runner.wasm phase-runner.data)
  file(SIZE ${SITE}/${name} bytes)
  list(APPEND entries "${name}=${bytes}")
endforeach()
list(JOIN entries " " files)
file(READ ${PAGE} page)
string(REPLACE "@PR_SITE_FILES@" "${files}" page "${page}")
string(REPLACE "@PR_PORTAL@" "${PORTAL}" page "${page}")
string(REPLACE "@PR_PORTAL_SDK@" "${PORTAL_SDK}" page "${page}")
string(REPLACE "@PR_BREAK_EVERY@" "${BREAK_EVERY}" page "${page}")
file(WRITE ${OUT} "${page}")
