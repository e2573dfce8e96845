#pragma once
// A bitmap font in the common text form (.fnt: info, common, page, chars, char and kerning lines) with its PNG
// pages, found beside the .fnt file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace nf::engine {

class Assets;

class BitmapFont {
public:
    struct Char {
        Rect rect;  // in the page, pixels from the top left
        float xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };

    /// Parses the .fnt text; nullopt (with the line and reason in *error) when it is malformed. Page files are
    /// named relative to the .fnt file's folder.
    static std::unique_ptr<BitmapFont> parse(std::string_view text, const std::string& folder,
                                             std::string* error = nullptr);

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    const Char* find(char32_t c) const;
    float kerning(char32_t a, char32_t b) const;
    /// The texture of a page, loaded through the assets on first use; nullptr when missing.
    Texture* page(Assets& assets, int index);
    const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    Size pageSize() const { return {scaleW_, scaleH_}; }

private:
    float lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    std::map<char32_t, Char> chars_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
    std::vector<std::string> pageFiles_;
    std::vector<TexturePtr> pages_;
};

}  // namespace nf::engine
