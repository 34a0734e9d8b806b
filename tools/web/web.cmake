# The WebAssembly build of the gatebreak target (included by the top-level
# CMakeLists.txt under emscripten): gatebreak.js + .wasm + .data (the packed
# assets and fonts) and the page (index.html, its manifest, icons and service
# worker, and compressed copies of the big files; finish.mjs) in the build
# folder.
set(GB_WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
set_target_properties(gatebreak PROPERTIES SUFFIX ".js")

# SDL2's browser audio and timers call these from JS.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
file(COPY ${DEJAVU_SANS} ${DEJAVU_SANS_BOLD} DESTINATION ${CMAKE_BINARY_DIR}/fonts)

target_link_options(gatebreak PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  # The page's tests read the private folder and the screens through these.
  "-sEXPORTED_RUNTIME_METHODS=[FS,ccall]"
  "SHELL:--pre-js ${GB_WEB_DIR}/pixel_ratio.js"
  "SHELL:--pre-js ${GB_WEB_DIR}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")

# Relink when the packed files or the page script change.
file(GLOB_RECURSE GB_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET gatebreak APPEND PROPERTY LINK_DEPENDS ${GB_WEB_DIR}/pre.js ${GB_WEB_DIR}/pixel_ratio.js
  ${GB_WEB_ASSETS})

find_program(GB_NODE NAMES node nodejs REQUIRED)
set(GB_WEB_PAGE_FILES ${GB_WEB_DIR}/index.html ${GB_WEB_DIR}/sw.js ${GB_WEB_DIR}/manifest.webmanifest
  ${GB_WEB_DIR}/finish.mjs ${GB_WEB_DIR}/icons/icon-192.png ${GB_WEB_DIR}/icons/icon-512.png
  ${GB_WEB_DIR}/icons/icon-maskable-512.png)
# The page's files change without the game relinking: a target of their own.
add_custom_target(gatebreak_page ALL
  COMMAND ${GB_NODE} ${GB_WEB_DIR}/finish.mjs ${GB_WEB_DIR} $<TARGET_FILE_DIR:gatebreak>
  DEPENDS gatebreak ${GB_WEB_PAGE_FILES}
  VERBATIM)
