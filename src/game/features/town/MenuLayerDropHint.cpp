// The special-drop hint: the next campaign stage, of either difficulty, whose special drop is still to be had,
// with the drop's picture and number; a tap opens the chapter map on that stage.
#include <cstdlib>

#include "framework/core/Director.h"
#include "game/data/BaseDataManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/town/TownPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::town {

namespace {

using campaign::MissionManager;
using data::StageRow;

constexpr double kLowLevelSeconds = 10;  // a player below the stage's level sees the hint this long after login
constexpr int kMasterFrom = 1000;        // master stage ids lie above it

// The candidate of one difficulty: the next stage with a star-gated drop after the current one, replaced by the first
// stage still holding its drop that comes before it.
const StageRow* candidateOf(const MissionManager& missions, int difficulty) {
    const StageRow* current = missions.getCurrentMission(difficulty);
    std::optional<int> id = current ? missions.getSpecialDropStarNextMissionId(difficulty, current->id) : std::nullopt;
    for (const StageRow* stage : missions.getSpecialDropList(difficulty))
        if (!id || stage->id < *id) {
            id = stage->id;
            break;
        }
    return id ? missions.getMissionById(*id) : nullptr;
}

int stageOf(const StageRow* row) { return row ? row->stageid : 0; }

}  // namespace

std::optional<int> chooseDropHint(const std::optional<DropHintCandidate>& normal,
                                  const std::optional<DropHintCandidate>& master) {
    if (!normal || !master)
        return normal ? std::optional(normal->id) : master ? std::optional(master->id) : std::nullopt;
    if (normal->mapid != master->mapid) return normal->mapid < master->mapid ? normal->id : master->id;
    const int normalGap = std::abs(normal->stageid - normal->currentStageid);
    const int masterGap = std::abs(master->stageid - master->currentStageid);
    return masterGap < normalGap ? master->id : normal->id;
}

void MenuLayer::refreshReward() {
    auto* panel = find<QKWidget>("panel_1");
    panel->setVisible(false);
    auto* missions = Game::current().find<MissionManager>();
    if (!missions) return;
    std::optional<DropHintCandidate> candidates[2];
    for (const int difficulty : {MissionManager::DIFFICULTY0, MissionManager::DIFFICULTY1}) {
        const StageRow* stage = candidateOf(*missions, difficulty);
        if (!stage) continue;
        candidates[difficulty == MissionManager::DIFFICULTY0 ? 0 : 1] = DropHintCandidate{
            stage->id, stage->mapid, stage->stageid, stageOf(missions->getCurrentMission(difficulty))};
    }
    const std::optional<int> chosen = chooseDropHint(candidates[0], candidates[1]);
    const StageRow* stage = chosen ? missions->getMissionById(*chosen) : nullptr;
    const auto drop = stage ? missions->getSpecialDropItemByMissionId(stage->id) : std::nullopt;
    const auto number = [](const std::string& text) { return std::atoi(text.c_str()); };
    const auto reward = drop ? the<data::BaseDataManager>().getReward({number(drop->type), number(drop->itemId),
                                                                       static_cast<long long>(number(drop->count))})
                             : std::nullopt;
    if (!reward) return;
    panel->setVisible(true);
    auto* icon = find<QKButton>("panel_1.btn_icon");
    icon->setTextureNormal(data::GetColorIconByQuality(reward->quality.value_or(1)));
    find<QKLabel>("panel_1.txt_1")
        ->setText(data::stringUtils::format(
                      data::text(stage->id > kMasterFrom ? "getRewardWordDifficulty1" : "getRewardWordDifficulty0"),
                      stage->mapid, stage->stageid)
                      .value_or(""));
    find<QKWidget>("panel_1.btn_icon.txt_num1")->setVisible(false);
    auto* count = find<QKLabel>("panel_1.btn_icon.txt_num2");
    count->setVisible(true);
    count->setText(std::to_string(reward->number.value_or(0)));
    find<QKImage>("panel_1.btn_icon.img_icon")->setTexture(reward->path.value_or(""));
    onClick(*icon, [id = stage->id] { the<MissionManager>().showHomeLayerAt(id); });

    if (player::level() >= stage->reqiure_level) return;
    // Below the stage's level the hint shows only in the first seconds after login.
    const double left = player::loginTime() + kLowLevelSeconds - player::now();
    if (left <= 0) return panel->setVisible(false);
    if (dropHintTimer_) the<Director>().removeTimer(*dropHintTimer_);
    dropHintTimer_ = addTimer(
        left * 1000, 1,
        [this](double) {
            dropHintTimer_.reset();
            find<QKWidget>("panel_1")->setVisible(false);
        },
        nullptr);
}

}  // namespace nf::town
