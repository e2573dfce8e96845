/*
 * Presents a guild's rise from one level to another. Opening the layer starts the light behind the
 * frame; setLevel stores both levels and draws the banner; onShow then looks up the two level
 * rows, fills the old and new labels and starts the layout animation with its star effect.
 * setLevel therefore has to come before onShow, or the labels show the default levels 1 and 2.
 */
#include "game/features/guild/FationLevelUp.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FationLevelUp> fationLevelUpRegistration{std::string(FationLevelUp::kPath)};

// The light turns behind the figures, the stars rise over the middle.
constexpr int kLightZ = -1, kStarZ = 4;
constexpr float kStarScale = 0.8f;

}  // namespace

FationLevelUp::FationLevelUp() : BaseLayer(std::string(kLayout)) { setClassName("FationLevelUp"); }

void FationLevelUp::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* frame = find("panel_frame");
    const Size size = frame->getSize();
    // The light is centred on the frame by half its size, and its negative z puts it behind the
    // frame's other content.
    kit::EffectPlayer::play(*frame, "level_up_light", {.at = {size.width / 2, size.height / 2}, .z = kLightZ});
}

void FationLevelUp::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

// Writes to the layout's images at once, so the widgets must already be there.
void FationLevelUp::setLevel(int oldLevel, int newLevel) {
    old_ = oldLevel, new_ = newLevel;
    const std::string& banner = the<FactionManager>().getFactionInfo().bannerId;
    // A guild without a banner id gets a default one, so both path lookups below receive a filled
    // id. The view borrows the guild info's string and is used only within this call.
    const std::string_view id = banner.empty() ? std::string_view("1_1_1_1") : std::string_view(banner);
    find<QKImage>("bg_qizhi")->setTexture(FactionManager::getGuildBannerBgPath(id));
    find<QKImage>("img_qi")->setTexture(FactionManager::getGuildBannerIconPath(id));
}

std::string FationLevelUp::openings(const std::string& architecture) {
    std::string out;
    if (architecture.empty()) return out;
    // "A|B" becomes "A B ", with the blank after the last name too.
    for (const std::string& name : data::split(architecture, "|")) out += name + " ";
    return out;
}

void FationLevelUp::onShow() {
    BaseLayer::onShow();
    play_lingdaolitisheng();
    const auto* was = data::FactionLevelUpData().objectByID(old_);
    const auto* now = data::FactionLevelUpData().objectByID(new_);
    // Each row widget holds its own txt_old and txt_new, reached by a dotted path such as
    // "img_lv.txt_old".
    const auto line = [this](const char* row, const std::string& before, const std::string& after) {
        find<QKLabel>(std::string(row) + ".txt_old")->setText(before);
        find<QKLabel>(std::string(row) + ".txt_new")->setText(after);
    };
    // A level without a table row shows "-" instead of a number; the level line itself needs no
    // row and prints the stored values.
    const auto number = [](const auto* r, auto field) { return r ? std::to_string(r->*field) : std::string("-"); };
    line("img_lv", std::to_string(old_), std::to_string(new_));
    line("img_jn", number(was, &data::FactionLevelUpRow::max_skill_level),
         number(now, &data::FactionLevelUpRow::max_skill_level));
    line("img_ry2", number(was, &data::FactionLevelUpRow::max_member_num),
         number(now, &data::FactionLevelUpRow::max_member_num));
    line("img_ry", number(was, &data::FactionLevelUpRow::max_skill_level2),
         number(now, &data::FactionLevelUpRow::max_skill_level2));
    const std::string opens = now ? openings(now->Architecture) : std::string();
    // The text for nothing new serves both a missing row and a row that names no openings.
    find<QKLabel>("img_gn.txt_new")->setText(opens.empty() ? data::text("common_nono") : opens);
    find("img_gn")->setVisible(true);
    auto* root = ui();
    // The stars start from the animation's callback, which reads the root's size when it runs;
    // they play once, centred and above the figures.
    kit::playLayoutAnimation(*this, "Action0", [root] {
        const Size size = root->getSize();
        kit::EffectPlayer::play(
            *root, "effect/role_starup1",
            {.at = {size.width / 2, size.height / 2}, .z = kStarZ, .loop = false, .scale = kStarScale});
    });
}

}  // namespace nf::guild
