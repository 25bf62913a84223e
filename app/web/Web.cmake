# The phone build: the same renderer over the browser backend, linked into
# volley.js + volley.wasm + volley.data beside the page, in the build folder's
# top so that the folder itself is what a web server serves.
set(VOLLEY_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
if(NOT EXISTS ${VOLLEY_FONT_FILE})
  message(FATAL_ERROR "${VOLLEY_FONT_FILE} is missing (scripts/setup installs fonts-dejavu-core)")
endif()

add_library(volley_renderer STATIC ${VOLLEY_RENDERER_SOURCES} platform/WebPlatform.cpp platform/WebHaptics.cpp
                                   platform/WebPreferenceStore.cpp platform/WebAudioResume.cpp audio/OpenAlAudio.cpp)
target_link_libraries(volley_renderer PUBLIC volley_app PRIVATE volley_warnings)
volley_precompile(volley_renderer)

add_executable(volley WebMain.cpp)
target_link_libraries(volley PRIVATE volley_renderer volley_warnings)
set_target_properties(volley PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(VOLLEY_WEB_PRE_JS ${CMAKE_CURRENT_SOURCE_DIR}/web/storage.js)
target_link_options(volley PRIVATE
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # Emscripten's own OpenAL over Web Audio.
  -lidbfs.js -lopenal "SHELL:--pre-js ${VOLLEY_WEB_PRE_JS}"
  # Every preloaded file needs its place in the page's file system spelt out.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${VOLLEY_FONT_FILE}@${VOLLEY_FONT_FILE}")

# The preloaded files are packed at link time: a changed level relinks.
file(GLOB_RECURSE VOLLEY_WEB_DATA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET volley APPEND PROPERTY LINK_DEPENDS ${VOLLEY_WEB_DATA} ${VOLLEY_WEB_PRE_JS})

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
