#pragma once
// The rich-text colours of the qualities 2 to 6, as notices and confirms write a reward's name in its colour.
#include <string>
#include <string_view>

namespace nf::data {

/// "#008000" green, "#0000FF" blue, "#800080" violet, "#ff9c00" orange, "#ff0000" red; another quality the fallback.
inline std::string qualityRichColour(int quality, std::string_view fallback) {
    switch (quality) {
        case 2:
            return "#008000";
        case 3:
            return "#0000FF";
        case 4:
            return "#800080";
        case 5:
            return "#ff9c00";
        case 6:
            return "#ff0000";
        default:
            return std::string(fallback);
    }
}

}  // namespace nf::data
