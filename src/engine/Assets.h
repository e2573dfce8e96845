#pragma once
// Caches of pictures, atlas frames and fonts, and the file lookup they use. One Assets object is current at a time
// (the application's, or a test's); drawing nodes find their pictures through it. A missing picture or font is
// logged once per name and then drawn as nothing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "host/Image.h"

namespace nf::engine {

class Font;
class BitmapFont;

class Assets {
public:
    /// Finds a data file by its relative name (through the search paths), or nullopt.
    using Resolver = std::function<std::optional<std::string>(std::string_view)>;

    Assets();
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    /// The most recently made Assets that still exists, or nullptr.
    static Assets* current();

    /// Replaces the file lookup; the default asks the current FileUtils (the search paths), and without one takes
    /// a name as a path as it stands.
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    std::optional<std::string> resolve(std::string_view name) const;

    // --- pictures -------------------------------------------------------------------------------------------
    /// A whole picture file, decoded once; nullptr when missing or unreadable (logged once).
    TexturePtr texture(std::string_view name);
    /// Registers a texture under a name (render targets, generated pictures).
    void addTexture(std::string name, TexturePtr texture);
    /// Forgets the texture of that name (those who hold it keep it).
    void removeTexture(std::string_view name);
    /// Drops textures that nothing else holds.
    void removeUnusedTextures();
    /// Drops every texture, and what is on its way; pictures on screen keep theirs, and the next lookup of a name
    /// reads the file again.
    void removeAllTextures();
    /// Keeps the pictures read from files that were not drawn since the last trim within the budget: those unseen
    /// longest go first, and their frames read them again when one is drawn next (the screen cache keeps closed
    /// screens whole, so that their frames are held is no sign that they show). A picture drawn since the last trim,
    /// or held by something besides the cache and its frames' pages, is in use and stays, whatever it weighs. Run
    /// between frames. A trim after which nothing was drawn does not count: it lets nothing more go. A font that
    /// filled more than kGlyphPagesKept glyph pages forgets its glyphs then, and makes those it draws next again.
    void trimTextures();
    /// The pictures drawn since the last trim stay, whatever the budget, until the next call that finds something
    /// drawn: the game's main scene keeps its pictures so while the screens and scenes opened from it show.
    void keepDrawn();
    /// The bytes of pictures not in use that trimTextures keeps (four a pixel): those of the last few screens.
    void setUnusedTextureBudget(std::size_t bytes) { unusedBudget_ = bytes; }
    static constexpr std::size_t kUnusedTextureBudget = 32u << 20;
    /// The glyph pages a font may fill before trimTextures has it forget its glyphs (4 MB each).
    static constexpr std::size_t kGlyphPagesKept = 2;
    /// One line a cached texture ("name" size, uses, kilobytes), in name order, and a last line with the totals.
    std::vector<std::string> describeTextures() const;
    /// What the texture cache holds: how many textures something besides the cache still uses and how many there
    /// are in all, and the kilobytes of each group (four bytes a pixel, not rounded).
    struct TextureCount {
        int inUse = 0, all = 0;
        double inUseKb = 0, allKb = 0;
    };
    TextureCount countTextures() const;

    /// Pictures decoded ahead: once on, looking up an atlas frame whose page is not in memory starts reading that
    /// page on a worker thread, so that the frame that first draws it finds it decoded (or waits a little for it,
    /// kFrameWait, and else draws it as nothing until it is) instead of decoding it itself. Off by default: what
    /// never draws need not decode anything.
    void setDecodeAhead(bool on) { decodeAhead_ = on; }
    /// Starts reading a picture file on a worker thread unless it is in the cache, on its way or missing (the
    /// lookup that draws it reports that).
    void decodeAhead(std::string_view name);
    /// Moves the pictures the workers finished into the cache, as if read just now, and logs those that could not
    /// be read; a picture the last frame found late may be drawn again. Run between frames.
    void collectDecoded();
    /// Pictures queued, being read or read and not yet collected.
    std::size_t decodesPending() const;
    /// Decoding ahead, the longest a frame waits for a picture on its way that it draws: a picture no worker began
    /// goes first in their queue, and one not read by then is drawn as nothing until a later frame finds it read.
    static constexpr std::chrono::milliseconds kFrameWait{4};
    /// Reads a picture file (host::loadImage by default). Set before the first picture is read: the workers keep
    /// the one they were made with.
    using PictureReader = std::function<std::optional<host::Image>(const std::string& path, std::string* error)>;
    void setPictureReader(PictureReader reader) { reader_ = std::move(reader); }

    // --- frames ---------------------------------------------------------------------------------------------
    /// An atlas list read and parsed, its frames not yet added: what the reading would log is kept for the adding.
    struct AtlasList {
        /// The list itself could be read.
        bool found = false;
        /// Every atlas's frames, in the list's order.
        std::vector<SpriteFramePtr> frames;
        std::vector<std::pair<EngineLogLevel, std::string>> messages;
    };
    /// Reads an atlas list ({"atlases": [...]}, names relative to the list) and every atlas in it through the given
    /// lookup. It touches no Assets and logs nothing, so that it can run on another thread while the window opens.
    static AtlasList readAtlasIndex(std::string_view indexName, const Resolver& resolve);
    /// Adds what readAtlasIndex read, as loadAtlasIndex would, and logs what it found wrong.
    bool addAtlases(AtlasList list);
    /// Reads an atlas list and every atlas in it. False (logged) when the list cannot be read; a broken atlas in
    /// it is logged and skipped.
    bool loadAtlasIndex(std::string_view indexName);
    /// Reads one atlas description; its frames replace frames of the same name.
    bool loadAtlas(std::string_view atlasName);
    /// A picture by name: an atlas frame, else the whole file of that name; nullptr when neither exists (logged
    /// once).
    SpriteFramePtr frame(std::string_view name);
    /// Only atlas frames; no file lookup and no log.
    SpriteFramePtr findAtlasFrame(std::string_view name) const;
    void addFrame(SpriteFramePtr frame);
    /// Drops whole-file frames that nothing else holds (atlas frames stay).
    void removeUnusedSpriteFrames();
    /// Drops every frame, atlas frames too, until their atlases are loaded again; nodes keep the frames they show.
    void removeAllSpriteFrames() {
        frames_.clear();
        fileFrames_.clear();
    }
    std::size_t frameCount() const { return frames_.size(); }

    // --- fonts ----------------------------------------------------------------------------------------------
    /// A vector font by file or family name; empty and unknown family names give the default font. nullptr when
    /// a named file is missing (logged once).
    Font* font(std::string_view name);
    /// A bitmap font (.fnt text with its pages); nullptr when missing or broken (logged once).
    BitmapFont* bitmapFont(std::string_view name);
    /// Where the default font is looked for: "fonts/" in the data, then the system's font folder.
    static constexpr const char* kDefaultFontFile = "LXGWWenKai-Regular.ttf";

    /// Screen pixels per design unit: text is rasterised at this scale so that it stays sharp in a larger window.
    /// Text laid out afterwards uses it; sizes stay in design units.
    void setTextScale(float scale) { textScale_ = scale > 0 ? scale : 1; }
    float textScale() const { return textScale_; }

    /// Logs "<kind> missing: <name>" the first time it is reported for that name.
    void reportMissing(std::string_view kind, std::string_view name);
    /// Names reported missing so far (the tour counts them as faults).
    const std::set<std::string, std::less<>>& missing() const { return missing_; }

private:
    Resolver resolver_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    /// The textures of textures_ that were read from files, so that they can be read again: the trim at which each
    /// was last seen in use.
    std::map<std::string, std::uint64_t, std::less<>> decoded_;
    std::uint64_t trims_ = 0;
    /// A frame was drawn since the last trim: only then does the trim count as time passed.
    bool drawnSinceTrim_ = false;
    /// The pictures keepDrawn keeps, by name.
    std::set<std::string, std::less<>> kept_;
    friend struct SpriteFrame;  // stamps its page with trims_ when it is drawn, and reads it with textureToDraw
    std::size_t unusedBudget_ = kUnusedTextureBudget;
    std::map<std::string, SpriteFramePtr, std::less<>> frames_;
    std::set<std::string, std::less<>> fileFrames_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
    std::map<std::string, std::unique_ptr<BitmapFont>, std::less<>> bitmapFonts_;
    std::set<std::string, std::less<>> missing_;
    float textScale_ = 1;
    Assets* previous_ = nullptr;
    PictureReader reader_ = [](const std::string& path, std::string* error) { return host::loadImage(path, error); };
    /// A picture a frame draws: texture(), but decoding ahead, the frame waits only kFrameWait for a picture on its
    /// way, and nullptr when it is not read by then.
    TexturePtr textureToDraw(std::string_view name);
    /// Takes a picture read from its file into the cache; nullptr (logged) when it could not be read.
    TexturePtr adopt(std::string_view name, TexturePtr texture, const std::string& error);
    bool decodeAhead_ = false;
    /// The pictures a frame found on their way, drawn as nothing until collectDecoded.
    std::set<std::string, std::less<>> late_;
    struct Decoder;
    /// The worker threads, made with the first picture decoded ahead; they end before the rest of the cache goes.
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace nf::engine
