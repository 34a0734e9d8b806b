# The WebAssembly build of the gatebreak target (included by the top-level
# CMakeLists.txt under emscripten): gatebreak.js + .wasm + .data (the packed
# assets and fonts) and the page, index.html, in the build folder.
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
  -lidbfs.js
  "SHELL:--pre-js ${GB_WEB_DIR}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")

# Relink when the packed files or the page script change.
file(GLOB_RECURSE GB_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET gatebreak APPEND PROPERTY LINK_DEPENDS ${GB_WEB_DIR}/pre.js ${GB_WEB_ASSETS})

add_custom_command(TARGET gatebreak POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GB_WEB_DIR}/index.html $<TARGET_FILE_DIR:gatebreak>/index.html
  VERBATIM)
