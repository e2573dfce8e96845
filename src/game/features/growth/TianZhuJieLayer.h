#pragma once
// A sky book's notes: the chapter and entry read so far, what they add, the next entry and its cost, and the secret
// key the book holds; the buttons read the next entry and open the key screen for the book.
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianZhuJieLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianZhuJieLayer";
    TianZhuJieLayer() : SkyBookScreen("TianZhuJieLayer") {}

protected:
    Content content() override;
};

/// The note entry after a book's (chapter 1 entry 0 is before the first); absent after the last of its quality.
std::optional<std::pair<int, int>> nextNoteEntry(int quality, int chapter, int entry);

}  // namespace nf::growth
