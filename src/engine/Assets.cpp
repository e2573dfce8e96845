#include "engine/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/BitmapFont.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/Font.h"
#include "host/Image.h"

namespace nf::engine {

/// A picture file read into a texture, or why it could not be (then no texture).
struct DecodedPicture {
    TexturePtr texture;
    std::string error;
};

namespace {

Assets*& currentAssets() {
    static Assets* current = nullptr;
    return current;
}

std::string folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A family name ("Arial", "LXGW WenKai") rather than a file: no extension.
bool isFamilyName(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos;
}

// Fully transparent pixels take the colour of their visible neighbours. Their own colour (black, as picture tools
// write it) would otherwise bleed into the edges of a picture whenever it is drawn scaled or between pixels.
void bleedEdges(host::Image& image) {
    // In place: a clear pixel takes only the colours of its visible neighbours, and no visible pixel changes, so
    // what one pixel reads is never what another wrote.
    const int w = image.width, h = image.height;
    auto& px = image.rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (px[i + 3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::size_t j = (static_cast<std::size_t>(ny) * w + nx) * 4;
                    if (px[j + 3] == 0) continue;
                    r += px[j], g += px[j + 1], b += px[j + 2], ++n;
                }
            if (n == 0) continue;
            px[i] = static_cast<std::uint8_t>(r / n);
            px[i + 1] = static_cast<std::uint8_t>(g / n);
            px[i + 2] = static_cast<std::uint8_t>(b / n);
        }
}

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/lxgw-wenkai/";

/// Reads and prepares a picture; touches nothing shared but the texture registry, which has a lock of its own, so
/// that it can run on any thread.
DecodedPicture decodeFile(const Assets::PictureReader& read, const std::string& name, const std::string& path) {
    DecodedPicture decoded;
    auto image = read(path, &decoded.error);
    if (!image) return decoded;
    bleedEdges(*image);
    decoded.texture = std::make_shared<Texture>(image->width, image->height, std::move(image->rgba), name);
    return decoded;
}

}  // namespace

/// A few worker threads that read picture files in the order asked; the cache takes what they read on its own
/// thread. A picture asked for before a worker began it is read by the one who asks, unless the one who asks is a
/// frame drawing it: that one moves it to the front of the queue and waits only so long.
struct Assets::Decoder {
    const PictureReader read;
    std::mutex mutex;
    std::condition_variable work, finished;
    std::deque<std::pair<std::string, std::string>> queue;  // name, path
    std::set<std::string, std::less<>> busy;
    std::map<std::string, DecodedPicture, std::less<>> done;
    /// Grows when what is on its way is dropped: a picture a worker finishes for an older one is let go.
    std::uint64_t generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    explicit Decoder(PictureReader reader) : read(std::move(reader)) {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kThreads);
        for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { run(); });
    }
    ~Decoder() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        work.notify_all();
        for (auto& thread : threads) thread.join();
    }
    static constexpr unsigned kThreads = 4;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) break;
            auto [name, path] = std::move(queue.front());
            queue.pop_front();
            busy.insert(name);
            const std::uint64_t started = generation;
            lock.unlock();
            DecodedPicture decoded = decodeFile(read, name, path);
            lock.lock();
            busy.erase(name);
            if (generation == started) done[name] = std::move(decoded);
            finished.notify_all();
        }
        lock.unlock();
        host::endDecodingThread();
    }
    bool has(std::string_view name) {
        const std::lock_guard lock(mutex);
        return busy.contains(name) || done.contains(name) ||
               std::any_of(queue.begin(), queue.end(), [&](const auto& q) { return q.first == name; });
    }
    void add(std::string name, std::string path) {
        {
            const std::lock_guard lock(mutex);
            queue.emplace_back(std::move(name), std::move(path));
        }
        work.notify_one();
    }
    /// The picture of that name, waited for or read here; nullopt when it was never asked for.
    std::optional<DecodedPicture> take(std::string_view name) {
        std::unique_lock lock(mutex);
        if (const auto q = std::find_if(queue.begin(), queue.end(), [&](const auto& e) { return e.first == name; });
            q != queue.end()) {
            auto path = std::move(q->second);
            queue.erase(q);
            lock.unlock();
            return decodeFile(read, std::string(name), path);
        }
        finished.wait(lock, [&] { return !busy.contains(name); });
        const auto it = done.find(name);
        if (it == done.end()) return std::nullopt;
        DecodedPicture decoded = std::move(it->second);
        done.erase(it);
        return decoded;
    }
    /// The picture of that name once read, waiting at most that long; a picture no worker began goes first in the
    /// queue. nullopt when it is not read by then (it stays on its way) or was never asked for.
    std::optional<DecodedPicture> await(std::string_view name, std::chrono::steady_clock::duration longest) {
        std::unique_lock lock(mutex);
        if (const auto q = std::find_if(queue.begin(), queue.end(), [&](const auto& e) { return e.first == name; });
            q != queue.end() && q != queue.begin()) {
            auto entry = std::move(*q);
            queue.erase(q);
            queue.push_front(std::move(entry));
        }
        const auto onItsWay = [&] {
            return busy.contains(name) ||
                   std::any_of(queue.begin(), queue.end(), [&](const auto& e) { return e.first == name; });
        };
        finished.wait_for(lock, longest, [&] { return !onItsWay(); });
        const auto it = done.find(name);
        if (it == done.end()) return std::nullopt;
        DecodedPicture decoded = std::move(it->second);
        done.erase(it);
        return decoded;
    }
    std::map<std::string, DecodedPicture, std::less<>> takeFinished() {
        const std::lock_guard lock(mutex);
        return std::exchange(done, {});
    }
    void drop() {
        const std::lock_guard lock(mutex);
        queue.clear();
        done.clear();
        ++generation;
    }
    std::size_t pending() {
        const std::lock_guard lock(mutex);
        return queue.size() + busy.size() + done.size();
    }
};

Assets::Assets() : previous_(currentAssets()) { currentAssets() = this; }

Assets::~Assets() {
    decoder_.reset();
    if (currentAssets() == this) currentAssets() = previous_;
}

Assets* Assets::current() { return currentAssets(); }

std::optional<std::string> Assets::resolve(std::string_view name) const {
    if (resolver_) return resolver_(name);
    if (const FileUtils* files = FileUtils::current()) return files->fullPathForFilename(name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(name), ec)) return std::string(name);
    return std::nullopt;
}

void Assets::reportMissing(std::string_view kind, std::string_view name) {
    if (missing_.contains(name)) return;
    missing_.emplace(name);
    engineLog(EngineLogLevel::Warning, std::string(kind) + " missing: " + std::string(name));
}

// --- pictures ---------------------------------------------------------------------------------------------------

TexturePtr Assets::texture(std::string_view name) {
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.contains(name)) return nullptr;
    if (decoder_)
        if (auto decoded = decoder_->take(name)) return adopt(name, std::move(decoded->texture), decoded->error);
    const auto path = resolve(name);
    if (!path) {
        reportMissing("picture", name);
        return nullptr;
    }
    DecodedPicture decoded = decodeFile(reader_, std::string(name), *path);
    return adopt(name, std::move(decoded.texture), decoded.error);
}

TexturePtr Assets::textureToDraw(std::string_view name) {
    if (!decodeAhead_) return texture(name);
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Late for this frame: it stays so until the frame's end, so that all of the frame's walks draw the same.
    if (missing_.contains(name) || late_.contains(name)) return nullptr;
    decodeAhead(name);
    // Not on its way: no file of that name (the lookup reports it).
    if (!decoder_ || !decoder_->has(name)) return texture(name);
    if (auto decoded = decoder_->await(name, kFrameWait))
        return adopt(name, std::move(decoded->texture), decoded->error);
    late_.emplace(name);
    return nullptr;
}

TexturePtr Assets::adopt(std::string_view name, TexturePtr texture, const std::string& error) {
    if (!texture) {
        engineLog(EngineLogLevel::Error, "picture " + std::string(name) + " cannot be read: " + error);
        reportMissing("picture", name);
        return nullptr;
    }
    textures_.emplace(std::string(name), texture);
    decoded_[std::string(name)] = trims_;
    return texture;
}

void Assets::decodeAhead(std::string_view name) {
    if (name.empty() || textures_.contains(name) || missing_.contains(name)) return;
    if (decoder_ && decoder_->has(name)) return;
    const auto path = resolve(name);
    if (!path) return;
    if (!decoder_) decoder_ = std::make_unique<Decoder>(reader_);
    decoder_->add(std::string(name), *path);
}

void Assets::collectDecoded() {
    late_.clear();
    if (!decoder_) return;
    for (auto& [name, decoded] : decoder_->takeFinished())
        if (!textures_.contains(name)) adopt(name, std::move(decoded.texture), decoded.error);
}

std::size_t Assets::decodesPending() const { return decoder_ ? decoder_->pending() : 0; }

void Assets::addTexture(std::string name, TexturePtr texture) {
    if (const auto it = decoded_.find(name); it != decoded_.end()) decoded_.erase(it);
    textures_[std::move(name)] = std::move(texture);
}

void Assets::removeTexture(std::string_view name) {
    if (const auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
    if (const auto it = decoded_.find(name); it != decoded_.end()) decoded_.erase(it);
}

void Assets::trimTextures() {
    collectDecoded();
    // Past a few pages a font's glyphs are made again from what is drawn next: the pages keep only what shows.
    for (auto& [name, font] : fonts_)
        if (font && font->pageCount() > kGlyphPagesKept) font->forgetGlyphs();
    // Time stands still while nothing is drawn (a minimised window, frames stepped without a picture): what showed
    // last is not older for it.
    if (!drawnSinceTrim_) return;
    drawnSinceTrim_ = false;
    const std::uint64_t since = trims_++;
    // Nothing to look into while every picture read, shown or not, fits the budget.
    std::size_t decodedBytes = 0;
    for (const auto& [name, lastSeen] : decoded_)
        if (const auto texture = textures_.find(name); texture != textures_.end() && texture->second)
            decodedBytes += std::size_t(texture->second->width()) * std::size_t(texture->second->height()) * 4;
    if (decodedBytes <= unusedBudget_) return;
    // The pages of cached frames that hold a picture, with the last time one of their frames was drawn.
    struct Pages {
        std::vector<AtlasPage*> pages;
        std::uint64_t lastDrawn = 0;
    };
    std::map<const Texture*, Pages> pagesOf;
    for (const auto& [name, frame] : frames_) {
        AtlasPage* page = frame->page.get();
        if (!page || !page->texture) continue;
        auto& entry = pagesOf[page->texture.get()];
        if (std::find(entry.pages.begin(), entry.pages.end(), page) == entry.pages.end()) {
            entry.pages.push_back(page);
            entry.lastDrawn = std::max(entry.lastDrawn, page->lastDrawn);
        }
    }
    struct Unused {
        std::uint64_t lastSeen;
        std::string name;
        std::size_t bytes;
    };
    std::vector<Unused> unused;
    std::size_t unusedBytes = 0;
    for (auto& [name, lastSeen] : decoded_) {
        const auto texture = textures_.find(name);
        if (texture == textures_.end() || !texture->second) continue;
        const auto pages = pagesOf.find(texture->second.get());
        if (pages != pagesOf.end()) lastSeen = std::max(lastSeen, pages->second.lastDrawn);
        // Something besides the cache and the pages of its frames holds the texture itself (a sprite made of it, a
        // page of a frame the cache no longer lists), or it was drawn since the last trim: it is in use.
        const long known = 1 + (pages == pagesOf.end() ? 0 : long(pages->second.pages.size()));
        if (texture->second.use_count() > known || lastSeen >= since || kept_.contains(name)) continue;
        const std::size_t bytes = std::size_t(texture->second->width()) * std::size_t(texture->second->height()) * 4;
        unused.push_back({lastSeen, name, bytes});
        unusedBytes += bytes;
    }
    if (unusedBytes <= unusedBudget_) return;
    std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.lastSeen < b.lastSeen; });
    for (const auto& drop : unused) {
        if (unusedBytes <= unusedBudget_) break;
        const auto texture = textures_.find(drop.name);
        // The frames stay; their pages read the picture again when one of them is drawn next.
        if (const auto pages = pagesOf.find(texture->second.get()); pages != pagesOf.end())
            for (AtlasPage* page : pages->second.pages) page->texture.reset();
        textures_.erase(texture);
        decoded_.erase(drop.name);
        unusedBytes -= drop.bytes;
    }
}

void Assets::keepDrawn() {
    if (!drawnSinceTrim_) return;
    kept_.clear();
    for (const auto& [name, frame] : frames_)
        if (const AtlasPage* page = frame->page.get(); page && page->texture && page->lastDrawn == trims_)
            kept_.insert(page->imagePath);
}

Assets::TextureCount Assets::countTextures() const {
    TextureCount count;
    for (const auto& [name, texture] : textures_) {
        if (!texture) continue;
        const double kb = static_cast<double>(texture->width()) * texture->height() * 32 / 8 / 1024;
        ++count.all;
        count.allKb += kb;
        if (texture.use_count() > 1) ++count.inUse, count.inUseKb += kb;
    }
    return count;
}

std::vector<std::string> Assets::describeTextures() const {
    std::vector<std::string> lines;
    for (const auto& [name, texture] : textures_) {
        if (!texture) continue;
        const double kb = static_cast<double>(texture->width()) * texture->height() * 4 / 1024;
        char line[96];
        std::snprintf(line, sizeof line, "\" %dx%d uses %ld, %.1f KB", texture->width(), texture->height(),
                      texture.use_count() - 1, kb);
        lines.push_back("\"" + name + line);
    }
    const TextureCount count = countTextures();
    char total[128];
    std::snprintf(total, sizeof total, "textures: %d in use (%.1f KB), %d in all (%.1f KB)", count.inUse, count.inUseKb,
                  count.all, count.allKb);
    lines.emplace_back(total);
    return lines;
}

void Assets::removeAllTextures() {
    textures_.clear();
    decoded_.clear();
    if (decoder_) decoder_->drop();
}

void Assets::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(decoded_, [this](const auto& entry) { return !textures_.contains(entry.first); });
}

// --- frames -----------------------------------------------------------------------------------------------------

namespace {

/// Reads one atlas description into the list; false (with the reason kept) when it cannot be used.
bool readAtlas(std::string_view atlasName, const Assets::Resolver& resolve, Assets::AtlasList& list) {
    const auto path = resolve(atlasName);
    const auto text = path ? readText(*path) : std::nullopt;
    if (!text) {
        list.messages.emplace_back(EngineLogLevel::Warning, "atlas missing: " + std::string(atlasName));
        return false;
    }
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    const auto fail = [&](const std::string& why) {
        list.messages.emplace_back(EngineLogLevel::Error, "atlas " + std::string(atlasName) + ": " + why);
        return false;
    };
    if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string()) return fail("no image");
    if (!doc.contains("frames") || !doc["frames"].is_object()) return fail("no frames");
    auto page = std::make_shared<AtlasPage>();
    page->imagePath = folderOf(atlasName) + doc["image"].get<std::string>();
    const float scale = doc.contains("scale") && doc["scale"].is_number() ? doc["scale"].get<float>() : 1.0f;
    for (const auto& [key, f] : doc["frames"].items()) {
        const auto num = [&](const char* field, float fallback) {
            return f.contains(field) && f[field].is_number() ? f[field].get<float>() : fallback;
        };
        if (!f.is_object() || !f.contains("w") || !f.contains("h")) {
            fail("frame " + key + " has no size");
            continue;
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = key;
        frame->page = page;
        frame->rect = {{num("x", 0), num("y", 0)}, {num("w", 0), num("h", 0)}};
        frame->offset = {num("ox", 0), num("oy", 0)};
        frame->originalSize = {num("sw", frame->rect.size.width), num("sh", frame->rect.size.height)};
        frame->scale = scale > 0 ? scale : 1.0f;
        if (f.contains("slice") && f["slice"].is_array() && f["slice"].size() == 4) {
            const auto& s = f["slice"];
            if (s[0].is_number() && s[1].is_number() && s[2].is_number() && s[3].is_number())
                frame->slice = Insets{s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()};
        }
        if (f.contains("pivot") && f["pivot"].is_array() && f["pivot"].size() == 2 && f["pivot"][0].is_number() &&
            f["pivot"][1].is_number())
            frame->pivot = Vec2{f["pivot"][0].get<float>(), f["pivot"][1].get<float>()};
        list.frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace

Assets::AtlasList Assets::readAtlasIndex(std::string_view indexName, const Resolver& resolve) {
    AtlasList list;
    const auto path = resolve(indexName);
    const auto text = path ? readText(*path) : std::nullopt;
    if (!text) {
        list.messages.emplace_back(EngineLogLevel::Warning, "atlas list missing: " + std::string(indexName));
        return list;
    }
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("atlases") || !doc["atlases"].is_array()) {
        list.messages.emplace_back(EngineLogLevel::Error,
                                   "atlas list " + std::string(indexName) + " is not {\"atlases\": [...]}");
        return list;
    }
    list.found = true;
    const std::string folder = folderOf(indexName);
    for (const auto& name : doc["atlases"])
        if (name.is_string()) readAtlas(folder + name.get<std::string>(), resolve, list);
    return list;
}

bool Assets::addAtlases(AtlasList list) {
    for (const auto& [level, text] : list.messages) engineLog(level, text);
    for (auto& frame : list.frames) {
        fileFrames_.erase(frame->name);
        frames_[frame->name] = std::move(frame);
    }
    return list.found;
}

bool Assets::loadAtlasIndex(std::string_view indexName) {
    return addAtlases(readAtlasIndex(indexName, [this](std::string_view name) { return resolve(name); }));
}

bool Assets::loadAtlas(std::string_view atlasName) {
    AtlasList list;
    const bool read = readAtlas(
        atlasName, [this](std::string_view name) { return resolve(name); }, list);
    addAtlases(std::move(list));
    return read;
}

SpriteFramePtr Assets::findAtlasFrame(std::string_view name) const {
    const auto it = frames_.find(name);
    if (it == frames_.end() || fileFrames_.contains(name)) return nullptr;
    return it->second;
}

SpriteFramePtr Assets::frame(std::string_view name) {
    if (name.empty()) return nullptr;
    if (const auto it = frames_.find(name); it != frames_.end()) {
        if (const auto& page = it->second->page; decodeAhead_ && page && !page->texture) decodeAhead(page->imagePath);
        return it->second;
    }
    TexturePtr tex = texture(name);
    if (!tex) return nullptr;
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = std::string(name);
    frame->page = std::make_shared<AtlasPage>(AtlasPage{std::string(name), tex});
    const Size size{static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    frame->rect = {{0, 0}, size};
    frame->originalSize = size;
    frames_[std::string(name)] = frame;
    fileFrames_.emplace(name);
    return frame;
}

void Assets::addFrame(SpriteFramePtr frame) {
    if (!frame) return;
    fileFrames_.erase(frame->name);
    frames_[frame->name] = std::move(frame);
}

void Assets::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (fileFrames_.contains(it->first) && it->second.use_count() == 1) {
            fileFrames_.erase(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

Texture* SpriteFrame::texture() const {
    if (!page) return nullptr;
    Assets* assets = Assets::current();
    if (assets) page->lastDrawn = assets->trims_, assets->drawnSinceTrim_ = true;
    if (!page->texture) {
        if (!assets) return nullptr;
        page->texture = assets->textureToDraw(page->imagePath);
        if (!page->texture) return nullptr;
    }
    return page->texture.get();
}

// --- fonts ------------------------------------------------------------------------------------------------------

Font* Assets::font(std::string_view name) {
    const std::string key = isFamilyName(name) ? std::string() : std::string(name);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (missing_.contains(key.empty() ? kDefaultFontFile : key)) return nullptr;
    std::optional<std::string> path;
    if (key.empty()) {
        path = resolve(std::string("fonts/") + kDefaultFontFile);
        if (!path && std::filesystem::exists(std::string(kSystemFontFolder) + kDefaultFontFile))
            path = std::string(kSystemFontFolder) + kDefaultFontFile;
    } else {
        path = resolve(key);
        if (!path) path = resolve("fonts/" + key);
    }
    std::string error;
    auto font = path ? Font::open(*path, &error) : nullptr;
    if (!font) {
        reportMissing("font", key.empty() ? kDefaultFontFile : key);
        return nullptr;
    }
    Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

BitmapFont* Assets::bitmapFont(std::string_view name) {
    if (const auto it = bitmapFonts_.find(name); it != bitmapFonts_.end()) return it->second.get();
    if (missing_.contains(name)) return nullptr;
    const auto path = resolve(name);
    const auto text = path ? readText(*path) : std::nullopt;
    if (!text) {
        reportMissing("bitmap font", name);
        return nullptr;
    }
    std::string error;
    auto font = BitmapFont::parse(*text, folderOf(name), &error);
    if (!font) {
        reportMissing("bitmap font", name);
        engineLog(EngineLogLevel::Error, "bitmap font " + std::string(name) + ": " + error);
        return nullptr;
    }
    BitmapFont* raw = font.get();
    bitmapFonts_.emplace(std::string(name), std::move(font));
    return raw;
}

}  // namespace nf::engine
