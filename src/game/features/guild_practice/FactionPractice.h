#pragma once
// The practice ground: the player's five practice houses, each locked (with what opens it), open and empty (with a
// button that places a hero) or holding a hero (its practice, the time left with a bar, and a button that collects
// a finished practice or finishes it at once for sycee); the research (leaders only), inheritance and rule buttons.
// A practice that ends opens the result popup.
#include <array>
#include <optional>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeLook.h"
#include "game/features/guild_practice/PracticeScreens.h"

namespace nf::guild_practice {

class FactionPractice final : public kit::TopBarScreen, public ReadiedScreen {
public:
    static constexpr std::string_view kLayout = "guild_practice/FactionPractice";

    FactionPractice();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void dataReady() override;

    void loadHouseDetailInfo(int pos);
    void showCutDownTime();
    void playSelectRoleAnim(int pos);

    const HouseRecord& house(int pos) const { return houses_[std::size_t(pos - 1)]; }
    bool counting() const { return timer_.has_value(); }

private:
    QKWidget& panel(int pos) const;
    QKWidget* part(int pos, std::string_view path) const;
    void drawTime(int pos);
    void finishLook(int pos);
    void tapFinish(int pos);
    void tapPlace(int pos);
    void removeTimer();

    std::array<HouseRecord, FactionPracticeManager::kHouseCount> houses_{};
    std::optional<TimerId> timer_;
};

/// The popup after a practice ends: the hero, its old and new level of the practice and the value of each.
class PracticeResult final : public ResultPopup {
public:
    static constexpr std::string_view kLayout = "guild_practice/PracticeResult";

    PracticeResult();
    void setData(int type, std::int64_t instanceId);
    bool filled() const { return filled_; }

private:
    bool filled_ = false;
};

}  // namespace nf::guild_practice
