#pragma once
// The drop-source list of a hero or an item: one row per entry of its drop-source text ("kind_id|kind|..."), the
// source's name underlined as a link; a tap on a row jumps to the feature that produces it, the list staying beneath.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf {
class QKTableViewCell;
}

namespace nf::codex {

/// One entry of a drop-source text: the jump kind and, for the kinds that need one, an id.
struct OutputSource {
    int kind = 0;
    std::optional<int> id;
};
OutputSource outputSourceOf(std::string_view entry);

/// What a row shows: the source's name and, for stages and travel, a second word.
struct OutputRowText {
    std::string desc, open;
    bool showOpen = false;
};
OutputRowText outputRowText(const OutputSource& source);

class IllustrationOutPutLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandbookOutput";

    explicit IllustrationOutPutLayer(std::string output = {});
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    int rowCount() const { return static_cast<int>(entries_.size()); }

private:
    void drawRow(QKTableViewCell& cell, int index);

    std::string output_;
    std::vector<std::string> entries_;
};

}  // namespace nf::codex
