#pragma once
// Reads movie-clip descriptions: JSON documents that list a clip's frames on one or more texture pages and its
// named actions as ranges of frame numbers. It registers the frames of each page as sprite frames and builds the
// clip data, one frame list per action. Descriptions are decoded once and cached by their key until cleared.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "framework/core/Value.h"
#include "widgets/QKMovieClip.h"

namespace nf {

/// What the clip data holds beside its actions.
struct MCData {
    float scale = 1, frameFps = 0, rate = 1;
    Size movieSize;
    /// The embed values that are present and not false.
    std::map<std::string, Value> embed;
    /// Action name to its frame names, one per frame number once a frame was found.
    std::map<std::string, std::vector<std::string>> actions;
};

class MCLoader final : public Service {
public:
    /// Becomes the widgets' movie-clip reader when the widget service exists.
    MCLoader();

    /// Registers the frames of one page: `key` is the description's JSON text (fromFile false) or its file name.
    /// Does nothing without a key or a page picture.
    void registerPage(std::string_view key, std::string_view pagePicture, int pageIndex, bool fromFile);
    /// Builds the clip data of a description registered before, with the actions the filter lets through: no filter
    /// or an empty one, the action "default", or one whose name the filter text contains. `beginNull` names the
    /// frame that stands before the first real one ("" for none). Nothing for a key never registered.
    std::optional<MCData> buildClipData(std::string_view key, std::string_view filter = "",
                                        std::string_view beginNull = "") const;
    /// Empties the description cache.
    void clear() { cache_.clear(); }
    std::size_t cached() const { return cache_.size(); }

    /// A clip file as the movie-clip widget plays it: its pages (<name>.png, then <name>_<page>.png) registered and
    /// every action built; null when the file cannot be read.
    std::shared_ptr<const MovieClipData> loadClip(std::string_view file);

private:
    const Value* description(std::string_view key, bool fromFile);
    std::map<std::string, Value, std::less<>> cache_;
};

}  // namespace nf
