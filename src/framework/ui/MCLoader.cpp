/*
 * Decodes movie-clip descriptions, registers their page rectangles as sprite frames and expands
 * action ranges into lists of frame names. The decoded documents in cache_ connect the steps:
 * registerPage loads and updates an entry, and buildClipData only reads it. loadClip runs the
 * whole path for one file. Pages have to be registered before the clip data is built, since a
 * frame name counts only once the assets can find it.
 */
#include "framework/ui/MCLoader.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/WidgetService.h"

namespace nf {

namespace {

/// An action longer than this is a broken description, not a clip.
constexpr long long kMostFrames = 100000;

}  // namespace

// The hook is installed only if the widget service already exists at this point. It captures this,
// so it may be called only while the loader lives.
MCLoader::MCLoader() {
    if (auto* widgets = Game::current().find<WidgetService>())
        widgets->host().movieClips = [this](std::string_view file) { return loadClip(file); };
}

// Returns a pointer into cache_, which stays valid while other entries are added, because std::map
// does not move its nodes, but not after clear(). Failures are not cached, so a later call tries
// again.
const Value* MCLoader::description(std::string_view key, bool fromFile) {
    // Texts and file names share one cache, and a hit is returned without looking at fromFile.
    if (const auto it = cache_.find(key); it != cache_.end()) return &it->second;
    std::optional<std::string> text;
    if (fromFile) {
        auto* files = engine::FileUtils::current();
        // A name that isSafeName refuses ends like an unreadable file: null, with no log line.
        if (files && engine::FileUtils::isSafeName(key)) text = files->readText(key);
    } else {
        text = std::string(key);
    }
    if (!text) return nullptr;
    std::string reason;
    auto parsed = Value::parseJson(*text, &reason);
    if (!parsed || !parsed->isObject()) {
        logError("movie clip " + std::string(fromFile ? key : "description") + ": " + reason);
        return nullptr;
    }
    return &cache_.emplace(std::string(key), std::move(*parsed)).first->second;
}

// Registers only the frames whose page number equals pageIndex, so a clip with several pages needs
// one call for each. All frames registered by one call share a single AtlasPage.
void MCLoader::registerPage(std::string_view key, std::string_view pagePicture, int pageIndex, bool fromFile) {
    if (key.empty() || pagePicture.empty() || pageIndex < 0) return;
    const Value* found = description(key, fromFile);
    if (!found) return;
    // Fetched again as a mutable value because the frames are written back below; the lookup
    // cannot miss, since description has just found or added this key.
    Value& doc = cache_.find(key)->second;
    const Value& spriteSize = doc["meta"]["spriteSize"];
    const float defaultW = static_cast<float>(spriteSize["w"].asNumber()),
                defaultH = static_cast<float>(spriteSize["h"].asNumber());
    auto* assets = engine::Assets::current();
    auto page = std::make_shared<engine::AtlasPage>();
    page->imagePath = std::string(pagePicture);
    Value frames = doc["frames"];
    for (const auto& [name, record] : frames.asObject()) {
        if (!record.isObject()) continue;
        // A frame without a page index is on page 0; the index is written back so later readers find it.
        const int index = layout::clampedInt(record["pngIndex"].asNumber());
        const_cast<Value&>(record).set("pngIndex", index);
        // This test comes after the page number is stored, so a single call fills in the number
        // for frames of other pages too, even when there are no assets.
        if (index != pageIndex || !assets) continue;
        // A frame without a rectangle that names a picture of the atlases is that picture.
        if (!record.has("frame") && assets->findAtlasFrame(name)) continue;
        const Value& rect = record["frame"];
        const float w = rect.has("w") ? static_cast<float>(rect["w"].asNumber()) : defaultW;
        const float h = rect.has("h") ? static_cast<float>(rect["h"].asNumber()) : defaultH;
        auto frame = std::make_shared<engine::SpriteFrame>();
        frame->name = name;
        frame->page = page;
        frame->rect = {{static_cast<float>(rect["x"].asNumber()), static_cast<float>(rect["y"].asNumber())}, {w, h}};
        // The registration point moves the picture by (x, -y) from where its middle would be: the frame becomes a
        // picture wide enough for that shift, with the stored rectangle placed off its middle by it.
        const float rx = static_cast<float>(record["registerPoint"]["x"].asNumber());
        const float ry = static_cast<float>(record["registerPoint"]["y"].asNumber());
        // With w = 100, an rx of 10 gives a width of 120 and an offset of 20, and an rx of -10
        // gives the same width and an offset of 0. A centred rectangle would have the offset 10,
        // so rx shifts it either way without leaving the picture.
        frame->originalSize = {w + 2 * std::abs(rx), h + 2 * std::abs(ry)};
        frame->offset = {std::abs(rx) + rx, std::abs(ry) + ry};
        assets->addFrame(frame);
    }
    // Puts the frames with their page numbers back into the cached document.
    doc.set("frames", frames);
}

// Never loads anything: the key must already be in the cache. The result depends on which pages
// are registered at the time of the call.
std::optional<MCData> MCLoader::buildClipData(std::string_view key, std::string_view filter,
                                              std::string_view beginNull) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    const Value& doc = it->second;
    const Value& meta = doc["meta"];
    MCData data;
    data.scale = static_cast<float>(meta.has("scale") ? meta["scale"].asNumber() : 1);
    data.frameFps = static_cast<float>(meta["frameFps"].asNumber());
    data.rate = static_cast<float>(meta.has("rate") ? meta["rate"].asNumber() : 1);
    data.movieSize = {static_cast<float>(meta["spriteSize"]["w"].asNumber()),
                      static_cast<float>(meta["spriteSize"]["h"].asNumber())};
    // Frame number to frame name, for the frames the sprite-frame cache holds; one of two with a number stays.
    std::map<int, std::string> byNumber;
    auto* assets = engine::Assets::current();
    // Frames the assets do not know are left out here, so the action loop below treats their
    // numbers as gaps.
    for (const auto& [name, record] : doc["frames"].asObject())
        if (assets && assets->findAtlasFrame(name)) byNumber[layout::clampedInt(record["frameNum"].asNumber())] = name;
    for (const char* key : {"curTotalFrameX", "sizeType", "flight", "showNamePosY", "offsetY", "noShadow"}) {
        const Value& value = doc["embed"][key];
        if (!value.isNull() && !(value.isBool() && !value.asBool())) data.embed[key] = value;
    }
    for (const auto& [name, action] : doc["actions"].asObject()) {
        // The filter is a plain text that the action's name must occur in.
        const bool passes = filter.empty() || name == "default" || filter.find(name) != std::string_view::npos;
        if (!passes) continue;
        std::vector<std::string> list;
        std::string previous(beginNull);
        const int start = layout::clampedInt(action["start"].asNumber());
        const int end = layout::clampedInt(action["end"].asNumber());
        // The difference is taken in long long because start and end may lie at opposite ends of
        // int. Both ends are included, so 1 to 100000 is still accepted. An end before the start
        // passes as well and stores an empty list.
        if (static_cast<long long>(end) - start >= kMostFrames) {
            logError("movie clip: the action " + name + " is longer than " + std::to_string(kMostFrames) + " frames");
            continue;
        }
        // A long long counter can step past the largest int, so the loop also ends when end is
        // that value.
        for (long long n = start; n <= end; ++n) {
            const auto frame = byNumber.find(static_cast<int>(n));
            // A gap repeats the frame before it: with only frames 1 and 3 known, the range 1 to 4
            // gives 1, 1, 3, 3. Numbers before the first known frame use beginNull, or add nothing
            // when it is empty, which makes the list shorter than the range.
            const std::string& chosen = frame != byNumber.end() ? frame->second : previous;
            if (chosen.empty()) continue;
            list.push_back(chosen);
            previous = chosen;
        }
        data.actions[name] = std::move(list);
    }
    return data;
}

// Returns null if the description cannot be loaded; a page without usable frames does not stop the
// clip.
std::shared_ptr<const MovieClipData> MCLoader::loadClip(std::string_view file) {
    const Value* doc = description(file, true);
    if (!doc) return nullptr;
    std::string base(file);
    if (const auto dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
    // Collects each page number once, and before registerPage starts to change the frames. For
    // "hero.json", pages 0 and 2 lead to "hero.png" and "hero_2.png".
    std::set<int> pages;
    for (const auto& [name, record] : (*doc)["frames"].asObject())
        pages.insert(layout::clampedInt(record["pngIndex"].asNumber()));
    for (int page : pages)
        registerPage(file, page == 0 ? base + ".png" : base + "_" + std::to_string(page) + ".png", page, true);
    const auto data = buildClipData(file);
    if (!data) return nullptr;
    auto clip = std::make_shared<MovieClipData>();
    // A missing or non-positive rate leaves the default of MovieClipData in place.
    if (data->frameFps > 0) clip->fps = data->frameFps;
    // The actions arrive sorted by name. The rotation below moves one entry and keeps the rest in
    // order: attack, default, run becomes default, attack, run.
    for (const auto& [name, frames] : data->actions) {
        clip->movements[name] = frames;
        clip->order.push_back(name);
    }
    // The default action plays first.
    if (const auto d = std::find(clip->order.begin(), clip->order.end(), "default"); d != clip->order.end())
        std::rotate(clip->order.begin(), d, d + 1);
    return clip;
}

}  // namespace nf
