#pragma once
// The player's level rose: the main hero comes in, then the old and new level, stamina and the two caps that grow
// with the level, and the first two functions the new levels unlock. A tap skips to the end; once the closing
// buttons have faded in, closing hands over to the tutorial, which may offer a function that just opened.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/common/BaseLayer.h"
namespace s2c {
struct TEAM_LEVEL_CHANGE_NOTIFY;
}

namespace nf::profile {

/// What the levels after `oldLevel` up to `newLevel` unlock: the function names in table order (a row's own "|"
/// separated names count one by one) and the colour of the last row that names one.
struct LevelUnlocks {
    std::vector<std::string> pieces;
    Color3 color;
};
LevelUnlocks levelUnlocks(int oldLevel, int newLevel);

class MainLevelUpLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.MainLevelUpLayer";
    static constexpr std::string_view kLayout = "profile/MainLevelUpLayer";
    /// The level from which the share button is offered when the constant row is missing.
    static constexpr int kDefaultShareLevel = 21;

    MainLevelUpLayer();
    /// Opens a popup of its own for one level-up notice.
    static MainLevelUpLayer& open(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void onHide() override;

    /// The new level is the player's; the old one that many levels below it.
    void loadData(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record);
    /// Jumps the presentation to its end; only the first call does anything.
    void skip();

    int newLevel = 0, oldLevel = 0;
    bool skipEffect = false;
    /// Which closing buttons show once the rows are in (null before).
    QKWidget* closingButtons() const { return closing_; }

private:
    void refreshUI();
    void fillUnlocks();
    void fillRows();
    void placeRows();
    void putRoleEnded();
    void showInfoEnded();
    void checkBtns();
    void closeAndGuide();

    int oldStamina_ = 0, newStamina_ = 0;
    bool first_ = false;
    // Each end step runs once, however the animation reached its end (played through, skipped, or both).
    bool putRoleDone_ = false, showInfoDone_ = false, closed_ = false;
    QKWidget* closing_ = nullptr;
    // The rows of the right-hand column as the layout puts them: where, and how low each reaches.
    struct Row {
        QKWidget* widget;
        Vec2 at;
        float bottom;
    };
    std::vector<Row> rows_;
};

}  // namespace nf::profile
