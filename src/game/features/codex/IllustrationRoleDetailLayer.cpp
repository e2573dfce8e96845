// The codex's hero popup: a level-1 copy of the template, its skills by the rules that unlock them, and its bonds.
#include "game/features/codex/IllustrationRoleDetailLayer.h"

#include <variant>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/CodexTables.h"
#include "game/data/HeroRowTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/codex/IllustrationDetails.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/heroes/FateDetail.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::codex {
namespace {

ScreenRegistration<IllustrationRoleDetailLayer> illustrationRoleDetailLayerRegistration{
    "logic.illustration.IllustrationRoleDetailLayer"};

// Indexed by slot - 1 and used for heroes other than the main one: slot 1 opens at quality 1, slot
// 2 at 3 and slot 3 at 4. It needs one entry for each of the kSkillSlots slots.
constexpr int kUnlockQuality[] = {1, 3, 4};  // QUALITY_DING, QUALITY_YI, QUALITY_JIA
constexpr int kConfigRowsPerSlot = 3;
constexpr int kStars = 5;
constexpr float kPictureScale = 0.65f;
constexpr Color3 kLockedTint{166, 166, 166}, kOpenTint{255, 255, 255};
/// The base attributes the popup shows, by type 1 to 5, and their entries.
constexpr std::string_view kAttributeEntries[] = {"img_qixue", "img_wuli", "img_fangyu", "img_neili", "img_shenfa"};

using kit::part;

}  // namespace

// The layer is added first and show() follows, the order used for the other popups here too.
void IllustrationManager::openRoleDetail(int templateId) {
    the<AlertManager>().addLayer(makeLayer<IllustrationRoleDetailLayer>(templateId), LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

IllustrationRoleDetailLayer::IllustrationRoleDetailLayer(int templateId)
    : BaseLayer(std::string(kLayout)), templateId_(templateId) {
    setClassName("IllustrationRoleDetailLayer");
}

// The button for the drop sources is visible only when the template has a codex row with a
// non-empty show_way, the same text onclikOutPut() hands on.
void IllustrationRoleDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    refreshRoleInfo();
    const data::HandbookRoleRow* row = data::HandbookRoleData().objectByID(templateId_);
    find("btn_huodetujin")->setVisible(row && !row->show_way.empty());
}

void IllustrationRoleDetailLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_yuanfenxiang", [this] { onFateClickHandle(); });
    onClick("btn_jinengzhanshi", [this] { onSkillClickHandle(); });
    onClick("btn_huodetujin", [this] { onclikOutPut(); });
    // The slot is captured by value, since the loop variable is gone by the time a click arrives.
    for (int slot = 1; slot <= kSkillSlots; ++slot)
        onClick("btn_jinengkuang" + std::to_string(slot), [this, slot] { onSkillItemClickHandle(slot); });
}

void IllustrationRoleDetailLayer::refreshRoleInfo() {
    // The copy has to exist before anything else here, because the skill, picture, attribute and
    // bond steps all read from it.
    copy_ = std::make_shared<model::CardRole>(templateId_);
    refreshSkillInfo();  // at level 0, as the copy stands before it is raised
    drawRole();
    // Raised to level 1 the way the hero list raises a hero: its totals and power follow.
    copy_->setLevel(1);
    copy_->updateTotalAttr();
    copy_->updatePower();

    find<QKImage>("img_zhiye")->setTexture("ui_new/common/img_role_type" + copy_->outline + ".png");
    find<QKLabel>("txt_name")->setText(copy_->name);
    find<QKImage>("img_pinzhi")->setTexture(data::GetFontByQuality(copy_->quality));
    find<QKLabel>("txt_power")->setText(std::to_string(copy_->power));
    // Lights the stars up to the copy's star level: at 3, stars 1 to 3 show and 4 and 5 are
    // hidden. Level 0 hides all five.
    for (int k = 1; k <= kStars; ++k) find("img_star_light_" + std::to_string(k))->setVisible(k <= copy_->starlevel);

    const auto& totals = copy_->getTotalAttribute();
    for (int type = 1; type <= 5; ++type) {
        const auto it = totals.find(type);
        // A type missing from the totals leaves its label as the layout has it.
        if (it == totals.end()) continue;
        auto* text = part<QKLabel>(*find(kAttributeEntries[type - 1]), "txt_base");
        text->setText(displayValue(type, it->second));
        text->setVisible(true);
    }

    QKWidget* grey = find("panel_huiseyuanfen");
    QKWidget* lit = find("panel_dianliangyuanfen");
    // Both panels are cleared first, because the loop below turns entries on but never off.
    for (int k = 1; k <= kFateEntries; ++k) {
        part(*grey, "img_huisedian" + std::to_string(k))->setVisible(false);
        part(*lit, "img_huisedian" + std::to_string(k))->setVisible(false);
    }
    const auto fates = data::RoleFateData().getRoleFateById(templateId_);
    // Bonds past the sixth are not drawn, as the panels have kFateEntries entries each.
    for (std::size_t i = 0; i < fates.size() && i < std::size_t(kFateEntries); ++i) {
        const std::string entry = "img_huisedian" + std::to_string(i + 1);
        const bool active = copy_->getFateStatus(fates[i]->id);
        part(*(active ? lit : grey), entry)->setVisible(true);
        // The title goes into both panels although only one entry is visible, so the lit and grey
        // versions always carry the same text.
        for (QKWidget* panel : {grey, lit})
            part<QKLabel>(*part(*panel, entry), "txt_yuanfen")->setText(fates[i]->title);
    }
}

void IllustrationRoleDetailLayer::drawRole() {
    // The picture is added as a child, so a second run would lay another one over the first.
    if (drawn_) return;
    drawn_ = true;
    QKWidget* panel = find("panel_list");
    auto picture = QKImage::create(copy_->getBigImagePath());
    picture->setFlipX(true);
    // The anchor is the picture's centre, so placing it at half the panel's width and height
    // centres it at any scale.
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(kPictureScale);
    picture->setPosition(panel->getSize().width / 2, panel->getSize().height / 2);
    panel->addChild(picture);
}

// Draws a slot and records the same data in slots_, so that a click opens exactly what the player
// sees. Slots count from 1 and the array from 0. An empty level text hides the label. The unlock
// mark is left to the caller.
void IllustrationRoleDetailLayer::showSlot(int slot, const SkillSlot& shown, std::string_view levelText) {
    QKWidget* box = find("btn_jinengkuang" + std::to_string(slot));
    box->setVisible(true);
    auto* icon = part<QKImage>(*box, "img_skill");
    icon->setTexture(shown.skill->GetPath());
    icon->setColor(shown.locked ? kLockedTint : kOpenTint);
    auto* level = part<QKLabel>(*box, "txt_lv");
    level->setVisible(!levelText.empty());
    level->setText(std::string(levelText));
    slots_[std::size_t(slot - 1)] = shown;
}

void IllustrationRoleDetailLayer::refreshSkillInfo() {
    // All boxes start hidden and only showSlot() brings one back, so a slot without a skill stays
    // invisible.
    for (int slot = 1; slot <= kSkillSlots; ++slot) find("btn_jinengkuang" + std::to_string(slot))->setVisible(false);
    const auto levelText = [](int level) {
        // If the text cannot be formatted the result is empty, and showSlot() then hides the
        // label.
        return data::stringUtils::format(data::text("Handbook_skill_level"), level).value_or("");
    };
    if (!copy_->getIsMainPlayer()) {
        int slot = 0;
        for (const data::SkillRow* skill : copy_->spellInfoList) {
            // The slot advances before the null test, so a null entry uses up its place: with
            // skills {a, null, b}, b stays in slot 3 and keeps that slot's unlock quality of 4.
            if (++slot > kSkillSlots) break;
            if (!skill) continue;
            QKWidget* box = find("btn_jinengkuang" + std::to_string(slot));
            auto* unlock = part<QKImage>(*box, "img_jiesuo");
            const int needed = kUnlockQuality[slot - 1];
            // A quality 3 hero has slots 1 and 2 open, while slot 3 needs 4 and is drawn tinted,
            // without a level, under the mark of the quality it needs.
            if (copy_->quality < needed) {
                showSlot(slot, {skill, 1, true}, {});
                unlock->setVisible(true);
                // The small quality image is preferred and the normal one is the fallback.
                unlock->setTexture(data::GetFontSmallByQuality(needed).value_or(data::GetFontByQuality(needed)));
                continue;
            }
            // The level is 1 unless the learned list holds this skill with a level above 0; if
            // several entries match, the last one counts.
            int level = 1;
            for (const model::SpellRef& learned : copy_->spellLevelIdList)
                if (learned.skillId == skill->id && learned.level > 0) level = learned.level;
            unlock->setVisible(false);
            showSlot(slot, {skill, level, false}, levelText(level));
        }
        return;
    }
    // The main hero: three configuration rows a slot; a chosen skill of the group wins, the last one found.
    const auto& rows = copy_->leadingSpellInfoConfigList;
    for (int slot = 1; slot <= kSkillSlots; ++slot) {
        const data::LeadingRoleSpellRow* chosen = nullptr;
        int level = 1;
        for (int i = 0; i < kConfigRowsPerSlot; ++i) {
            // The rows lie in one flat list read by positions from 1: slot 1 takes 1 to 3, slot 2
            // takes 4 to 6 and slot 3 takes 7 to 9.
            const auto* const* row = rows.objectAt((slot - 1) * kConfigRowsPerSlot + i + 1);
            if (!row || !*row) continue;
            // The group's first row is the default. If it is missing and no chosen skill matches
            // the others, the slot stays hidden.
            if (i == 0 && !chosen) chosen = *row;
            for (const model::LeadingSpell& pick : copy_->leadingRoleSpellList)
                if (pick.choice && pick.spellId.skillId == (*row)->spell_id) chosen = *row, level = pick.spellId.level;
        }
        const data::SkillRow* skill = chosen ? data::SkillBaseData().objectByID(chosen->spell_id) : nullptr;
        if (!skill) continue;
        QKWidget* box = find("btn_jinengkuang" + std::to_string(slot));
        auto* unlock = part<QKImage>(*box, "img_jiesuo");
        unlock->setVisible(false);
        // Quality is tested before level, so a skill that fails both shows the quality mark and
        // says nothing about the level.
        if (!chosen->GetQualityIsOpen(copy_->quality)) {
            showSlot(slot, {skill, 1, true}, {});
            unlock->setVisible(true);
            unlock->setTexture(data::GetFontByQuality(chosen->enable_quality));
        } else if (!chosen->GetLevelIsOpen(copy_->level)) {
            // A lock by level has no mark; the level label carries the unlock text instead. The
            // copy is still at its starting level here, since refreshRoleInfo() raises it only
            // afterwards.
            showSlot(slot, {skill, 1, true},
                     data::stringUtils::format(data::text("common_level_unlock"), chosen->enable_level).value_or(""));
        } else {
            showSlot(slot, {skill, level, false}, levelText(level));
        }
    }
}

void IllustrationRoleDetailLayer::onFateClickHandle() {
    auto& fates =
        the<AlertManager>().addLayerByFile<heroes::FateDetail>(heroes::FateDetail::kPath, LayerMode::BlockAndGray);
    // The template id is set before show(), so the layer knows its hero when it appears.
    fates.setRoleId(templateId_);
    the<AlertManager>().show();
}

void IllustrationRoleDetailLayer::onSkillClickHandle() { the<fight::FightManager>().BeginSkillShowFight(templateId_); }

void IllustrationRoleDetailLayer::onSkillItemClickHandle(int slot) {
    // The range test comes first because the next line indexes the array, and a slot that was
    // never filled holds no value and opens nothing.
    if (slot < 1 || slot > kSkillSlots) return;
    const auto& shown = slots_[std::size_t(slot - 1)];
    if (!shown || !shown->skill) return;
    the<model::CardRoleManager>().openSkillInfo(templateId_, shown->skill->id, shown->locked ? 1 : shown->level);
}

void IllustrationRoleDetailLayer::onclikOutPut() {
    if (const data::HandbookRoleRow* row = data::HandbookRoleData().objectByID(templateId_))
        the<IllustrationManager>().showOutputList(row->show_way);
}

}  // namespace nf::codex
