/*
 * Answers platform names, the design size for a frame and the list of resource folders.
 * resourceSearchPaths() first settles the writable folder for the platform, because the configured
 * update entries are placed under it, and then appends the folders in order of priority.
 */
#include "framework/core/Platform.h"

#include <algorithm>
#include <cmath>

namespace nf {

std::string_view platformName(int id) {
    // Indexed by PlatformId, so the order must follow the enum; an id of -1 or 14 reads "unknown".
    static constexpr std::array<std::string_view, 14> kNames = {
        "unknown",    "ios", "android", "win32",      "marmalade", "linux", "bada",
        "blackberry", "mac", "nacl",    "emscripten", "tizen",     "winrt", "wp8"};
    return id >= 0 && id < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(id)] : kNames[0];
}

std::string_view runningPlatformName(int id) {
    if (id != PLATFORM_WIN32) return platformName(id);
#if defined(__linux__)
    return platformName(PLATFORM_LINUX);
#elif defined(__APPLE__)
    return platformName(PLATFORM_MAC);
#else
    return platformName(PLATFORM_WIN32);
#endif
}

engine::Size designSizeFor(engine::Size frame) {
    if (frame.height <= 0) return {kDesignMinWidth, kDesignHeight};
    // A 1920x1080 frame gives ceil(1137.8) = 1138, cut to 1136; 1024x768 gives 854, raised to 960.
    const float width = std::ceil(frame.width * kDesignHeight / frame.height);
    return {std::clamp(width, kDesignMinWidth, kDesignMaxWidth), kDesignHeight};
}

std::vector<std::string> resourceSearchPaths(int platform, std::string writable, const PathConfig* config,
                                             std::string_view sdPath, std::string_view packageName) {
    std::vector<std::string> front;
    if (platform == PLATFORM_IOS) {
        // The parameter itself changes, so the update entries below land under this folder too.
        writable += "../Library/";
        front = {writable + "QKDebug/"};
    } else if (platform == PLATFORM_ANDROID) {
        // A path of one character, such as "/", does not count as external storage. sdPath must
        // end in "/", since the next folder name is joined straight on.
        if (sdPath.size() > 1 && !packageName.empty())
            writable = std::string(sdPath) + "tovrin/" + std::string(packageName) + "/";
        front = {writable, writable + "QKDebug/"};
    } else {
        front = {writable + "../../Resource/", writable + "../Library/QKDebug/"};
    }
    std::vector<std::string> paths;
    const auto add = [&](std::string path) {
        // A repeated path keeps its first, higher place.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    };
    for (auto& p : front) add(p);
    if (config) {
        for (const auto& u : config->update) add(writable + u);
        for (const auto& p : config->package) add(p);
    }
    if (platform != PLATFORM_IOS && platform != PLATFORM_ANDROID) add(writable + "../Library/QKDebug/");
    return paths;
}

}  // namespace nf
