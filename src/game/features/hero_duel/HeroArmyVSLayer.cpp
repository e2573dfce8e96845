// The step between picking a duel opponent and the fight: the own main line-up on the left, which the player
// rearranges by dragging (each move goes to the server at once), the opponent's on the right, both ranks and group
// labels, and what a win brings: the score preview and the prestige.
#include <variant>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RoleTable.h"
#include "game/features/hero_duel/HeroDuelRules.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::hero_duel {
namespace {

ScreenRegistration<HeroArmyVSLayer> heroArmyVSLayerRegistration{std::string(HeroArmyVSLayer::kPath)};

constexpr float kCloseArea = 100;
// The role whose picture stands in when the opponent's icon id has no row.
constexpr int kDefaultHead = 77;
// Shown when the constants table has no row for kPrestigeKey or holds 0 there.
constexpr long long kDefaultPrestige = 500;
constexpr std::string_view kPrestigeKey = "Challenge.HeroDuel.Win.Prestige";

/// Rank (0 written as 0), the not-ranked mark and the group label of a side.
void drawStanding(BaseLayer& screen, const std::string& side, int rank, int group) {
    kit::setLabelText(screen.find(side + ".txt_paiming"), std::to_string(rank));
    screen.find(side + ".bg_wsb")->setVisible(rank == 0);
    // The label is looked up as optional, so a side without one is still drawn. This screen uses
    // the shifted pictures: group 2 shows img_bq6.png.
    if (auto* label = screen.findOptional<QKImage>(side + ".img_biaoqian")) label->setTexture(groupLabelVs(group));
}

}  // namespace

HeroArmyVSLayer::HeroArmyVSLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("HeroArmyVSLayer");
    setLayerName(std::string(kPath));
}

void HeroArmyVSLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Hero, {data::HeadResType::HERO, data::HeadResType::WEIWANG, data::HeadResType::SYCEE});
    // The editor works on Panel_1, so it is made after the base has set up the layout.
    // drawLeftArea does nothing while there is no editor.
    editor_ = lineup::mainLineupVersusEditor(*this, {.root = "Panel_1", .cursorScale = 1});
    // Hides the img_zf marks on the opponent's cells; drawRightArea does not bring them back.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (auto* mark = findOptional("Panel_2.img_zf" + std::to_string(p))) mark->setVisible(false);
}

void HeroArmyVSLayer::registerEvents() {
    TopBarScreen::registerEvents();
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(); });
    onClick("btn_challenge", [this] { challenge(); });
    // Redraws the own side whenever the strategy manager reports changed positions, so cells and
    // power follow its data and not the drag. The event's number is not needed, as the whole side
    // is drawn again.
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { drawLeftArea(); });
}

// Lets go of the editor before the base drops its events, and arms the opening animation again for
// the next time the screen is set up.
void HeroArmyVSLayer::removeEvents() {
    editor_.reset();
    TopBarScreen::removeEvents();
    firstShow_ = true;
}

// The editor was made over this screen's widgets, so it is replaced by an empty one before the
// base takes them down.
void HeroArmyVSLayer::removeUI() {
    editor_ = {};
    TopBarScreen::removeUI();
}

void HeroArmyVSLayer::onShow() {
    TopBarScreen::onShow();
    drawLeftArea();
    drawRightArea();
    // onShow can run again while the screen lives, for instance when it comes back to the top;
    // both sides are redrawn each time, but the animation plays once until removeEvents resets the
    // flag.
    if (firstShow_) {
        kit::playLayoutAnimation(*this, "Action0");
        firstShow_ = false;
    }
    kit::addZhenFaIconForArmy(*find("Panel_1"), int(data::EnumFightStrategyType::StrategyType_PVE));
}

// Runs from onShow and from the position event. drawOwnVersusSide draws the cells first, then the
// loop puts the small quality frame on those that hold a hero; empty cells keep what the first
// step gave them.
void HeroArmyVSLayer::drawLeftArea() {
    if (!editor_) return;
    auto& main = the<lineup::StrategyManager>();
    lineup::drawOwnVersusSide(*this, editor_, "Panel_1", main.getPower());
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto hero = main.getRoleByIndex(p))
            find<QKButton>("Panel_1.btn_icon" + std::to_string(p))
                ->setTextureNormal(data::GetColorRoadIconByQualitySmall(hero->GetQuality()));
    auto& duel = the<HeroMeetingManager>();
    drawStanding(*this, "Panel_1", duel.myRank, duel.myGroup);
    kit::setLabelText(find("Panel_1.img_jibai.txt_num1"), std::to_string(duel.GetMyScore()));
    const auto prestige = data::getResValueExpressionByTypeForGH(data::HeadResType::WEIWANG);
    // The amount arrives as a number or as ready text. A number is cut to an integer first,
    // because std::to_string of a double would append six decimals.
    kit::setLabelText(find("Panel_1.img_jibai.txt_num2"),
                      std::holds_alternative<double>(prestige)
                          ? std::to_string(static_cast<long long>(std::get<double>(prestige)))
                          : std::get<std::string>(prestige));
}

// The server counts positions from 0 and the grid from 1: an entry with position 4 stands on cell
// 5. A missing position becomes 0 and so matches no cell. The pointer leads into userData and
// holds until loadData replaces it.
const s2c::HeroDuelLineupHero* HeroArmyVSLayer::heroAt(int position) const {
    if (!userData.info) return nullptr;
    for (const auto& hero : *userData.info)
        if (hero.position.value_or(-1) + 1 == position) return &hero;
    return nullptr;
}

// Draws all cells, the empty ones too, so nothing of an earlier opponent remains. Fields the
// server left out fall back to 0 or an empty text.
void HeroArmyVSLayer::drawRightArea() {
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const std::string n = std::to_string(p);
        std::optional<lineup::OtherLineup::Member> member;
        // A hero whose template has no role row counts as absent, and the cell is drawn empty. The
        // member gets its position from 0 again, hence p - 1.
        if (const auto* hero = heroAt(p))
            if (const auto* row = data::RoleData().objectByID(hero->templateId.value_or(0)))
                member = lineup::OtherLineup::Member{row->id, p - 1, row->quality, hero->forgingQuality.value_or(0)};
        lineup::drawOtherMember(*this, *find<QKButton>("Panel_2.btn_icon" + n), find("Panel_2.panel_item" + n),
                                member ? &*member : nullptr, [](int templateId) {
                                    // Hero templates carry no level of their own: the tip shows the template.
                                    ShowItemTipLayer(templateId, int(data::EnumDropType::ROLE), 1);
                                });
    }
    kit::setLabelText(find("Panel_2.txt_name"), userData.targetName.value_or(""));
    kit::setLabelText(find("Panel_2.txt_zhanli"), std::to_string(userData.targetPower.value_or(0)));
    const data::RoleRow* row = data::RoleData().objectByID(userData.useIcon.value_or(0));
    // A missing icon id is looked up as 0 and ends here as well when that has no row. If the
    // default has none either, the layout's picture stays and the frame is still added.
    if (!row) row = data::RoleData().objectByID(kDefaultHead);
    auto* head = find<QKImage>("Panel_2.img_role");
    if (row) head->setTexture(row->getIconPath());
    kit::addFrameImg(*head, userData.headPicFrame);
    drawStanding(*this, "Panel_2", userData.targetRank.value_or(0), userData.targetGroup.value_or(0));
    // The opponent's score comes first: the higher it lies above the own, the more a win brings.
    const int preview = scorePreview(userData.targetScore.value_or(0), the<HeroMeetingManager>().GetMyScore());
    kit::setLabelText(find("Panel_2.img_jibai.txt_num1"), std::to_string(preview));
    const auto* prestige = data::ConstantData().objectByID(std::string(kPrestigeKey));
    const long long won =
        prestige && prestige->number != 0 ? static_cast<long long>(prestige->number) : kDefaultPrestige;
    kit::setLabelText(find("Panel_2.img_jibai.txt_num2"), std::to_string(won));
}

void HeroArmyVSLayer::challenge() {
    // The request goes out before the screen closes, while userData still holds the target's id.
    the<HeroMeetingManager>().challengePlayer(userData.targetId.value_or(0));
    // This screen closes, not whatever stands on top of it (a toast, a dialog).
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::hero_duel
