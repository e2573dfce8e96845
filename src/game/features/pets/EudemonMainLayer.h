#pragma once
// The pet main screen: the pets one a page (the line-up's own pet first), and for the pet shown its picture, name,
// badges, stars, skills, its own fight attributes in the line-up, what it adds to the whole line-up and its trainer,
// with the buttons to develop, tame and preview it. In display mode (the codex) it shows one pet the player need
// not own, whose develop and tame buttons lead to the ways to get it.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/pets/EudemonManager.h"

namespace nf {
class TPageView;
class QKButton;
}  // namespace nf

namespace nf::pets {

class EudemonMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonMainLayer";
    static constexpr std::string_view kLayout = "pets/PetMain";
    static constexpr int kFightRows = 4, kTeamRows = 5, kSkillBoxes = 2;

    EudemonMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The pet to show (a template id in display mode), the line-up type (the main one when none), the display flag
    /// and the codex goods of the shown pet; the pages are ordered here.
    void setData(std::optional<std::int64_t> petId, std::optional<int> lineupType, bool display,
                 std::optional<int> goodsId);
    void refreshUI();
    /// The develop button and the trainer slot's actions, which other features may run on a fresh screen.
    void onTrainingClickHandle(QKWidget& button);
    void onTrainingRoleClickHandle(QKWidget& button);
    void onTamingClickHandle();

    const PetList& pages() const { return eudemonList_; }
    PetPtr current() const { return eudemonInfo_; }
    int currentPage() const;
    int lineupType() const { return fightType_; }
    TPageView* pageView() const { return pageView_.get(); }

private:
    void redrawPet();
    void drawButtons(CardEudemon& pet);
    void drawAttributes(CardEudemon& pet);
    void drawTrainer(CardEudemon& pet);
    void drawSkills(const CardEudemon& pet);
    engine::NodePtr buildPage(int page);
    void remember();

    std::shared_ptr<TPageView> pageView_;
    std::optional<std::int64_t> eudemonId_;
    int fightType_ = 1;
    bool isShowEudemon_ = false;
    std::optional<int> eudemonItemId_;
    PetList eudemonList_;
    PetPtr eudemonInfo_;
    bool isPlayEffct_ = false;
    bool tamingOpen_ = false;
    bool trainerOpen_ = false;
    float skillY1_ = 0, skillY2_ = 0;
};

}  // namespace nf::pets
