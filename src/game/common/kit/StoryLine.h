#pragma once
// One line of a story conversation on the dialogue layout ("campaign/MissionTipLayer"), as the stages' stories and
// the story movies before a fight show it: the speaker's portrait, name and words on the left (1) or the right (2),
// the other side hidden, and the line's voice.
#include <optional>
#include <string>
#include <string_view>

namespace nf {
class BaseLayer;
}

namespace nf::kit {

struct StoryLineInfo {
    int position = 0;
    /// A large portrait of "icon/rolebig/"; "0" or empty is the player himself, with the player's name.
    std::string image, name, content;
    /// A file under "sound/dia/", or empty.
    std::string sound;
};

class StoryLine {
public:
    static constexpr std::string_view kLayout = "campaign/MissionTipLayer";
    static constexpr int kLeft = 1, kRight = 2;

    /// Shows the line on the box; another position leaves the box as it was (the previous line stays). Every "XX"
    /// of the words is the player's name. The voice still playing stops for the line's own.
    void show(BaseLayer& box, const StoryLineInfo& line);
    /// Every "XX" of a line is the player's name, taken as it is.
    static std::string withPlayerName(std::string text, const std::string& name);

private:
    std::optional<int> voice_;
};

}  // namespace nf::kit
