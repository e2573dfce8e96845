#pragma once
// Another player's line-up on the formation grid: the player's name and power, each placed hero's head in its
// quality frame with its class and body-forging glow. Nothing moves; a tap opens that hero's detail, one button the
// player's own line-up editor, and the challenge button is the opener's to wire.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"

namespace nf {
class QKButton;
}

namespace nf::lineup {

/// A view of another player's line-up was just opened (before it has its record): its opener may wire it now.
inline constexpr Event<BaseLayer*> OpenEnemyInfolayerEvent{"OpenEnemyInfolayerEvent"};

/// What the other-player service hands over: the player and the heroes of the line-up.
struct OtherLineup {
    struct Member {
        int id = 0;        // hero template id
        int warIndex = 0;  // grid position counted from 0
        int quality = 0;
        int forgingQuality = 0;
    };
    std::string name;
    long long power = 0;
    std::vector<Member> warside;
    /// The player's header, for the information popups.
    std::int64_t playerId = 0;
    int level = 0;
    int icon = 0;
    int profession = 0;  // the lead hero's template
    std::optional<int> vipLevel{}, headPicFrame{};
    int starHeroRanking = 0, ladderGrade = 0;

    /// The member standing at a grid position (1-9): the first entry of the list there, or null.
    const Member* at(int position) const {
        for (const auto& member : warside)
            if (member.warIndex + 1 == position) return &member;
        return nullptr;
    }
};

/// Draws a member of another player's line-up on its grid button (hidden when nobody stands there) and the class
/// image of its cell: the head in its quality frame with its body-forging glow. A tap on the button hands the hero's
/// template id to tap.
void drawOtherMember(BaseLayer& screen, QKButton& button, QKWidget* cell, const OtherLineup::Member* member,
                     std::function<void(int)> tap);

/// Opens a view of another player's line-up over the current screens: the view is added, its opener told (it has no
/// record yet), the record handed over, and the view shown.
template <class View>
View& openOtherLineupView(std::string_view path, OtherLineup record, LayerMode mode,
                          std::optional<LayerTween> tween = std::nullopt) {
    auto& alerts = the<AlertManager>();
    auto& view = alerts.addLayerByFile<View>(path, mode, tween);
    the<Director>().dispatch(OpenEnemyInfolayerEvent, static_cast<BaseLayer*>(&view));
    view.loadData(std::move(record));
    alerts.show();
    return view;
}

class OtherArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.army.OtherArmyLayer";
    static constexpr std::string_view kLayout = "lineup/OtherArmyLayer";

    OtherArmyLayer();

    /// Opens the screen over the current ones with the player's record.
    static OtherArmyLayer& open(OtherLineup record);

    void loadData(OtherLineup record) { userData = std::move(record); }
    QKButton* getChangeBtn() const;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Filled by the opener: the rank and the win rate.
    QKWidget* txt_rank = nullptr;
    QKWidget* txt_winRate = nullptr;

private:
    void cellClickHandle(int templateId);
    void onArmyClickHandle();

    OtherLineup userData;
};

}  // namespace nf::lineup
