# Every outside library is a Debian package. Their headers stay inside the .cpp files of the layer that wraps them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_image)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
find_package(OpenSSL REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)

add_library(nf_deps_host INTERFACE)
target_link_libraries(nf_deps_host INTERFACE PkgConfig::SDL2 PkgConfig::GLES PkgConfig::CURL PkgConfig::LIBZIP
                                             PkgConfig::SQLITE OpenSSL::SSL OpenSSL::Crypto fmt::fmt
                                             nlohmann_json::nlohmann_json pugixml::pugixml Threads::Threads)
target_compile_definitions(nf_deps_host INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

add_library(nf_deps_engine INTERFACE)
target_link_libraries(nf_deps_engine INTERFACE PkgConfig::FREETYPE pugixml::pugixml)
