#pragma once
// Platform ids and names, key codes, the engine's version text, the design resolution rule and the order of the
// resource search paths.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace nf {

enum PlatformId : int {
    PLATFORM_UNKNOWN = 0,
    PLATFORM_IOS = 1,
    PLATFORM_ANDROID = 2,
    PLATFORM_WIN32 = 3,
    PLATFORM_MARMALADE = 4,
    PLATFORM_LINUX = 5,
    PLATFORM_BADA = 6,
    PLATFORM_BLACKBERRY = 7,
    PLATFORM_MAC = 8,
    PLATFORM_NACL = 9,
    PLATFORM_EMSCRIPTEN = 10,
    PLATFORM_TIZEN = 11,
    PLATFORM_WINRT = 12,
    PLATFORM_WP8 = 13,
};

/// "win32" for PLATFORM_WIN32 ...; "unknown" for an id outside the table.
std::string_view platformName(int id);

/// The name of the platform the program runs on, given the id it reports: the desktop id (PLATFORM_WIN32, which every
/// desktop reports to the server) names the desktop system it was built for ("linux", "mac" or "win32"); any other id
/// its own name.
std::string_view runningPlatformName(int id);

namespace KeyCode {
inline constexpr int BACK_SPACE = 8;
inline constexpr int QKNU = 4199;
}  // namespace KeyCode

/// The names of the shaders in the engine's shader cache.
namespace ShaderName {
inline constexpr std::string_view ControlSwitch = "Shader_ControlSwitch";
inline constexpr std::string_view Gray = "GrayShader";
inline constexpr std::string_view HighLight = "HighLight";
inline constexpr std::string_view Mix_uColor = "Mix_uColor";
inline constexpr std::string_view OutLine = "OutLine";
inline constexpr std::string_view PositionColor = "ShaderPositionColor";
inline constexpr std::string_view PositionLengthTexureColor = "ShaderPositionLengthTextureColor";
inline constexpr std::string_view PositionTexture = "ShaderPositionTexture";
inline constexpr std::string_view PositionTextureA8Color = "ShaderPositionTextureA8Color";
inline constexpr std::string_view PositionTextureColor = "ShaderPositionTextureColor";
inline constexpr std::string_view PositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
inline constexpr std::string_view PositionTexture_uColor = "ShaderPositionTexture_uColor";
inline constexpr std::string_view Position_uColor = "ShaderPosition_uColor";
}  // namespace ShaderName

inline constexpr std::string_view kEngineVersion = "ZelqorEngine0.2.8_Beta";

inline constexpr float kDesignHeight = 640;
inline constexpr float kDesignMinWidth = 960;
inline constexpr float kDesignMaxWidth = 1136;

/// The design area for a frame: height 640, width ceil(frame width x 640 / frame height) kept within 960..1136;
/// the whole of it is shown (letterboxed).
engine::Size designSizeFor(engine::Size frame);

/// The entries of the path configuration: one list for both, or separate lists of entries under the writable
/// folder (update) and entries used as they are (package).
struct PathConfig {
    std::vector<std::string> update, package;
};

/// The resource search roots, first searched first: the per-platform download and debug folders ahead of what the
/// path configuration names, and on the desktop a last debug folder. `writable` ends in "/". On Android a usable
/// external-storage root and package name move the writable folder there.
std::vector<std::string> resourceSearchPaths(int platform, std::string writable, const PathConfig* config,
                                             std::string_view sdPath = {}, std::string_view packageName = {});

}  // namespace nf
