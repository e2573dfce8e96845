/*
 * Shows the player's own team in one of two states, chosen by whether the team's battleRole holds
 * a value. refreshUI() first hides all stations, assist frames and locks, then writes placeholders
 * and stops, or draws the fighters, assists and earnings. It runs on each show and on
 * MyEmployTeamMessage. recall() sends its request without touching the widgets, so the panel
 * changes with the next of these two events.
 */
#include "game/features/mercenaries/EmployTeamLayer.h"

#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

constexpr std::string_view kTeamRule = "yongbingshuoming";

}  // namespace

EmployTeamLayer::EmployTeamLayer() : BaseLayer(std::string(kLayout)) { setClassName("EmployTeamLayer"); }

void EmployTeamLayer::registerEvents() {
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer(std::string(kTeamRule)); });
    onClick(
        "btn_lingqu", [this] { recall(); }, play_lingqu);
    onClick(
        "btn_guidui", [this] { recall(); }, play_lingqu);
    onClick(
        "btn_paichu", [] { the<EmployManager>().openArmyLayer(); }, play_buzhenluoxia);
    onClick(
        "panel_buzhen", [] { the<EmployManager>().openArmyLayer(); }, play_buzhenluoxia);
    listen(EmployManager::MyEmployTeamMessage, [this] { refreshUI(); });
}

void EmployTeamLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void EmployTeamLayer::refreshUI() {
    const MyEmployTeam& team = employ().getMyEmployTeam();
    // The optional itself is the sign that a team is out: a battleRole that is present but empty
    // still counts as out.
    const bool out = team.battleRole.has_value();
    auto& heroes = the<model::CardRoleManager>();
    for (int p = 1; p <= 9; ++p) find("btn_icon" + std::to_string(p))->setVisible(false);
    for (int s = 1; s <= EmployManager::kTeamAssistSlots; ++s) find("rolebg" + std::to_string(s))->setVisible(false);
    // Locks run one short of the assist frames, from 1 to kTeamAssistSlots - 1, so the last frame
    // has no lock to hide.
    for (int s = 1; s < EmployManager::kTeamAssistSlots; ++s) find("icon_suo" + std::to_string(s))->setVisible(false);
    find("panel_reward")->setVisible(out);
    find("txt_miaoshu")->setVisible(!out);
    find("btn_paichu")->setVisible(!out);
    find("btn_guidui")->setVisible(false);
    find("btn_lingqu")->setVisible(out);
    // A tap on the grid opens the editor just as btn_paichu does. With a team out the button is
    // hidden and the grid ignores touches, so neither way leads to the editor.
    find("panel_buzhen")->setTouchEnabled(!out);
    const auto number = [this](std::string_view path, const std::string& text) { find<QKLabel>(path)->setText(text); };
    if (!out) {
        number("txt_shouru.txt_num", "0");
        number("txt_time.txt_num", data::text("EmTeamLayer_text1"));
        number("txt_cishu.txt_num", data::text("EmTeamLayer_text1"));
        number("txt_zhanlizhi_word", "0");
        return;
    }
    // Positions count from 0 and the widgets from 1: position 0 draws on btn_icon1 and position 8
    // on btn_icon9. A fighter outside that range, or one whose hero the player's manager doesn't
    // find, is skipped and its station stays hidden.
    for (const EmployPlace& fighter : *team.battleRole) {
        const auto hero = heroes.getRoleByGmid(fighter.instanceId);
        if (!hero || fighter.position < 0 || fighter.position >= 9) continue;
        auto* button = find<QKButton>("btn_icon" + std::to_string(fighter.position + 1));
        button->setVisible(true);
        button->setTextureNormal(data::GetColorRoadIconByQuality(hero->GetQuality()));
        auto* head = find<QKImage>("btn_icon" + std::to_string(fighter.position + 1) + ".img_touxiang");
        head->setTexture(hero->getHeadPath());
        kit::addLianTiEffect(*head, hero->getMaxLianTiQua(), true);
        find<QKImage>("btn_icon" + std::to_string(fighter.position + 1) + ".img_zhiye")
            ->setTexture("ui_new/fight/zhiye_" + hero->outline + ".png");
    }
    // A team without an assistant list is read as one with no assists. Positions are shifted by
    // one here too, so position 0 fills rolebg1.
    for (const EmployPlace& assist : team.assistant.value_or(std::vector<EmployPlace>{})) {
        const auto hero = heroes.getRoleByGmid(assist.instanceId);
        if (!hero || assist.position < 0 || assist.position >= EmployManager::kTeamAssistSlots) continue;
        const std::string frame = "rolebg" + std::to_string(assist.position + 1);
        auto* button = find<QKButton>(frame);
        button->setVisible(true);
        button->setTextureNormal(data::GetColorRoadIconByQuality(hero->GetQuality()));
        find<QKImage>(frame + ".img_role")->setTexture(hero->getHeadPath());
    }
    number("txt_shouru.txt_num", std::to_string(team.coin));
    // The elapsed time is worked out once per refresh; nothing here advances it while the panel
    // stays open.
    number("txt_time.txt_num", elapsedText(team.startTime, the<model::MainPlayer>().getNowtime()));
    number("txt_cishu.txt_num",
           data::stringUtils::format(data::text("EmTeamLayer_times"), team.employCount).value_or(""));
    // The power comes from the local line-up store for the team's type, whereas income, start time
    // and hire count come from the team record.
    number("txt_zhanlizhi_word", std::to_string(the<lineup::ZhengbaManager>().getPower(EmployManager::kTeamType)));
}

void EmployTeamLayer::recall() {
    const MyEmployTeam& team = employ().getMyEmployTeam();
    // A team that may not return yet gets a toast and no request is sent. Both recall buttons pass
    // through this test.
    if (!canRecall(team.startTime, the<model::MainPlayer>().getNowtime()))
        return void(toastMessage(data::text("Mercenary_The_team_returned_to_limit")));
    employ().merceanryTeamOperation(EmployManager::RemoveEmployTeam);
}

}  // namespace nf::mercenaries
