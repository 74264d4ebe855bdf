# The third-party libraries, as targets named the same on both toolchains:
#   deadline_json    nlohmann-json (header only)
#   deadline_stb     stb image, image write, truetype (headers; the implementations come from
#                    Debian's libstb natively, from engine/app/web/StbImplementations.cpp on the web)
#   deadline_bullet  Bullet: Debian's libbullet-dev natively; on the web, the WebAssembly build
#                    scripts/setup-web makes from Debian's source package in DEADLINE_WEB_PREFIX
#   deadline_openal  OpenAL: the library natively; Emscripten's own implementation on the web
# SQLite, libcurl, GLFW and EGL are native only: their modules find them where they are used.
add_library(deadline_json INTERFACE)
add_library(deadline_stb INTERFACE)
add_library(deadline_bullet INTERFACE)
add_library(deadline_openal INTERFACE)

if(NOT DEADLINE_WEB)
  find_package(PkgConfig REQUIRED)
  find_package(nlohmann_json 3.10 REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
  find_package(OpenAL REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
  target_link_libraries(deadline_json INTERFACE nlohmann_json::nlohmann_json)
  target_link_libraries(deadline_stb INTERFACE PkgConfig::STB)
  target_link_libraries(deadline_bullet INTERFACE PkgConfig::BULLET)
  target_link_libraries(deadline_openal INTERFACE OpenAL::OpenAL)
  return()
endif()

# The web: header-only libraries are used as Debian installs them, through a folder that holds
# only them (the rest of /usr/include is the host's C library and must stay out of sight).
set(DEADLINE_WEB_PREFIX "/opt/deadline-web" CACHE PATH "where scripts/setup-web builds the web's libraries")
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
if(NOT EXISTS /usr/include/nlohmann/json.hpp OR NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "the web build needs nlohmann-json3-dev and libstb-dev (scripts/setup installs them)")
endif()
file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)
foreach(header stb_image.h stb_image_write.h stb_truetype.h)
  file(CREATE_LINK /usr/include/stb/${header} ${web_include}/${header} SYMBOLIC)
endforeach()
target_include_directories(deadline_json SYSTEM INTERFACE ${web_include})
target_include_directories(deadline_stb SYSTEM INTERFACE ${web_include})

foreach(lib BulletDynamics BulletCollision LinearMath)
  if(NOT EXISTS ${DEADLINE_WEB_PREFIX}/lib/lib${lib}.a)
    message(FATAL_ERROR "${DEADLINE_WEB_PREFIX}/lib/lib${lib}.a is missing: run scripts/setup (it builds Bullet for the web)")
  endif()
  target_link_libraries(deadline_bullet INTERFACE ${DEADLINE_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()
target_include_directories(deadline_bullet SYSTEM INTERFACE ${DEADLINE_WEB_PREFIX}/include/bullet)
target_link_options(deadline_openal INTERFACE -lopenal)
