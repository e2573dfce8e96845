#include "engine/Occlusion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "engine/Texture.h"

namespace nf::engine {
namespace {

/// The noted runs of one texture: the runs of row y are runs[rowStart[y]] up to runs[rowStart[y + 1]], from the left.
struct OpaqueRuns {
    struct Run {
        std::uint16_t x0, x1;  // the end excluded
    };
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowStart;
    /// The opaque insides found, by the rectangle asked about (the bits of its four edges).
    using Asked = std::array<std::uint32_t, 4>;
    struct AskedHash {
        std::size_t operator()(const Asked& a) const {
            std::size_t h = 0;
            for (const std::uint32_t v : a) h = h * 1000003u ^ v;
            return h;
        }
    };
    std::unordered_map<Asked, std::optional<TexelInsets>, AskedHash> insides;
};

// A texture is drawn from a few hundred rectangles at most; more are forgotten and found again.
constexpr std::size_t kMostInsides = 1024;
// The widest texture whose runs are noted (their ends are kept in 16 bits).
constexpr int kWidestNoted = 65535;

// Pictures may be decoded on other threads than the one that draws.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<const Texture*, OpaqueRuns>& registry() {
    static std::unordered_map<const Texture*, OpaqueRuns> noted;
    return noted;
}

/// The texels a rectangle touches, were it only in part, clamped to the texture (linear filtering reads the edge's
/// own texels beyond it); nothing when it lies outside or is empty. A hundredth of a texel is the rounding of the
/// texture coordinates that named the rectangle.
struct Texels {
    int left, top, right, bottom;
};
std::optional<Texels> touched(const Texture& texture, float x0, float y0, float x1, float y1, bool clamp) {
    constexpr float kRounding = 0.01f;
    Texels t{static_cast<int>(std::floor(x0 + kRounding)), static_cast<int>(std::floor(y0 + kRounding)),
             static_cast<int>(std::ceil(x1 - kRounding)), static_cast<int>(std::ceil(y1 - kRounding))};
    if (clamp) {
        t.left = std::max(t.left, 0), t.top = std::max(t.top, 0);
        t.right = std::min(t.right, texture.width()), t.bottom = std::min(t.bottom, texture.height());
    }
    if (t.left < 0 || t.top < 0 || t.right > texture.width() || t.bottom > texture.height() || t.left >= t.right ||
        t.top >= t.bottom)
        return std::nullopt;
    return t;
}

/// Whether each row of the texels lies in one noted run.
bool inRuns(const OpaqueRuns& noted, const Texels& t) {
    for (int y = t.top; y < t.bottom; ++y) {
        const auto first = noted.runs.begin() + noted.rowStart[std::size_t(y)];
        const auto last = noted.runs.begin() + noted.rowStart[std::size_t(y) + 1];
        // The last run that starts at or before the left edge.
        const auto after =
            std::upper_bound(first, last, t.left, [](int x, const OpaqueRuns::Run& r) { return x < r.x0; });
        if (after == first || std::prev(after)->x1 < t.right) return false;
    }
    return true;
}

/// The least insets of the rectangle whose inside fits (see opaqueInside): the least equal ones first, found by
/// halving as a picture's edges take less off its inside the more is taken, then each side given back what it can.
std::optional<TexelInsets> findInside(const Texture& texture, const OpaqueRuns& noted, float x0, float y0, float x1,
                                      float y1) {
    const auto fits = [&](const TexelInsets& in) {
        const float l = x0 + float(in.left), r = x1 - float(in.right), t = y0 + float(in.top),
                    b = y1 - float(in.bottom);
        if (r - l < 1 || b - t < 1) return false;
        const auto texels = touched(texture, l - 1, t - 1, r + 1, b + 1, true);
        return texels && inRuns(noted, *texels);
    };
    // The most that leaves a texel inside.
    const int most = static_cast<int>(std::floor((std::min(x1 - x0, y1 - y0) - 1) / 2));
    const auto even = [](int k) { return TexelInsets{k, k, k, k}; };
    if (fits(even(0))) return even(0);
    int failing = 0, fitting = 1;
    for (;; failing = fitting, fitting *= 2) {
        if (fitting >= most) {
            fitting = most;
            if (fitting <= failing || !fits(even(fitting))) return std::nullopt;
            break;
        }
        if (fits(even(fitting))) break;
    }
    while (fitting - failing > 1) {
        const int mid = (failing + fitting) / 2;
        (fits(even(mid)) ? fitting : failing) = mid;
    }
    TexelInsets in = even(fitting);
    for (int TexelInsets::*side : {&TexelInsets::left, &TexelInsets::top, &TexelInsets::right, &TexelInsets::bottom}) {
        int low = -1, high = in.*side;  // high fits
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            TexelInsets tried = in;
            tried.*side = mid;
            (fits(tried) ? high : low) = mid;
        }
        in.*side = high;
    }
    return in;
}

}  // namespace

void noteOpaqueRuns(const Texture& texture, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || width > kWidestNoted || height <= 0 ||
        rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return;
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
            noted.runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end)});
            x = end;
        }
    }
    noted.rowStart.push_back(static_cast<std::uint32_t>(noted.runs.size()));
    if (noted.runs.empty()) return;
    noted.runs.shrink_to_fit();
    const std::lock_guard guard(registryLock());
    registry()[&texture] = std::move(noted);
}

void forgetOpaqueRuns(const Texture& texture) {
    const std::lock_guard guard(registryLock());
    registry().erase(&texture);
}

bool isOpaqueIn(const Texture& texture, float x0, float y0, float x1, float y1) {
    const auto texels = touched(texture, x0, y0, x1, y1, false);
    if (!texels) return false;
    if (texture.isOpaque()) return true;
    const std::lock_guard guard(registryLock());
    const auto found = registry().find(&texture);
    return found != registry().end() && inRuns(found->second, *texels);
}

std::optional<TexelInsets> opaqueInside(const Texture& texture, float x0, float y0, float x1, float y1) {
    if (!touched(texture, x0, y0, x1, y1, false)) return std::nullopt;
    if (texture.isOpaque()) return TexelInsets{};
    const std::lock_guard guard(registryLock());
    const auto found = registry().find(&texture);
    if (found == registry().end()) return std::nullopt;
    OpaqueRuns& noted = found->second;
    const OpaqueRuns::Asked asked{std::bit_cast<std::uint32_t>(x0), std::bit_cast<std::uint32_t>(y0),
                                  std::bit_cast<std::uint32_t>(x1), std::bit_cast<std::uint32_t>(y1)};
    if (const auto known = noted.insides.find(asked); known != noted.insides.end()) return known->second;
    if (noted.insides.size() >= kMostInsides) noted.insides.clear();
    return noted.insides[asked] = findInside(texture, noted, x0, y0, x1, y1);
}

}  // namespace nf::engine
