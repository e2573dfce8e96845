#include "engine/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/Texture.h"

namespace nf::engine {
namespace {

/// The noted runs of one texture: the runs of row y are runs[rowStart[y]] up to runs[rowStart[y + 1]].
struct OpaqueRuns {
    struct Run {
        int x0, x1;  // the end excluded
    };
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowStart;
};

// Pictures may be decoded on other threads than the one that draws.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<const Texture*, OpaqueRuns>& registry() {
    static std::unordered_map<const Texture*, OpaqueRuns> noted;
    return noted;
}

}  // namespace

void noteOpaqueRuns(const Texture& texture, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width < kLongOpaqueRun || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return;
    OpaqueRuns noted;
    noted.rowStart.reserve(std::size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        noted.rowStart.push_back(static_cast<std::uint32_t>(noted.runs.size()));
        const std::uint8_t* row = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
        for (int x = 0; x < width;) {
            if (row[std::size_t(x) * 4 + 3] != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && row[std::size_t(end) * 4 + 3] == 255) ++end;
            if (end - x >= kLongOpaqueRun) noted.runs.push_back({x, end});
            x = end;
        }
    }
    noted.rowStart.push_back(static_cast<std::uint32_t>(noted.runs.size()));
    if (noted.runs.empty()) return;
    const std::lock_guard guard(registryLock());
    registry()[&texture] = std::move(noted);
}

void forgetOpaqueRuns(const Texture& texture) {
    const std::lock_guard guard(registryLock());
    registry().erase(&texture);
}

bool isOpaqueIn(const Texture& texture, float x0, float y0, float x1, float y1) {
    // Every pixel the rectangle touches, were it only in part; a hundredth of a pixel is the rounding of the texture
    // coordinates that named the rectangle.
    constexpr float kRounding = 0.01f;
    const int left = static_cast<int>(std::floor(x0 + kRounding)), right = static_cast<int>(std::ceil(x1 - kRounding));
    const int top = static_cast<int>(std::floor(y0 + kRounding)), bottom = static_cast<int>(std::ceil(y1 - kRounding));
    if (left < 0 || top < 0 || right > texture.width() || bottom > texture.height() || left >= right || top >= bottom)
        return false;
    if (texture.isOpaque()) return true;
    const std::lock_guard guard(registryLock());
    const auto found = registry().find(&texture);
    if (found == registry().end()) return false;
    const OpaqueRuns& noted = found->second;
    for (int y = top; y < bottom; ++y) {
        const auto first = noted.runs.begin() + noted.rowStart[std::size_t(y)];
        const auto last = noted.runs.begin() + noted.rowStart[std::size_t(y) + 1];
        if (std::none_of(first, last, [&](const OpaqueRuns::Run& r) { return r.x0 <= left && right <= r.x1; }))
            return false;
    }
    return true;
}

}  // namespace nf::engine
