/*
 * Shows a hero's summary and leads on to the screens that raise it. It has two modes: with
 * preview_ set it shows that hero and pages through pages_; otherwise it looks up the player's own
 * hero by gmId_ and pages through list_. Both share the title and facts, but the steps, upgrade
 * buttons and most side buttons belong to an owned hero. The click handlers make the same choice
 * again at each press, so they do nothing for a previewed hero.
 */
#include "game/features/heroes/RoleInfoLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/HeroRowTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/EquipmentManager.h"
#include "game/model/FateManager.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<RoleInfoLayer> roleInfoLayerRegistration{std::string(RoleInfoLayer::kPath)};

using data::text;

// Joins up to three skills with their levels, or gives the "none" text. The main hero keeps its
// skills in a list of its own, where each entry wraps the skill reference.
std::string skillNames(const model::CardRole& hero) {
    std::string names;
    int count = 0;
    const auto add = [&](int skillId, int level) {
        const data::SkillRow* row = data::SkillBaseData().objectByID(skillId);
        if (!row) return;
        // Counted after the row lookup, so a skill id without a table row does not use up one of
        // the three places.
        if (++count > 3) return;
        if (!names.empty()) names += "、";
        names += row->name + phrase(text("HeroScreen_level_short"), level);
    };
    if (hero.getIsMainPlayer())
        for (const auto& s : hero.leadingRoleSpellList) add(s.spellId.skillId, s.spellId.level);
    else
        for (const auto& s : hero.spellLevelIdList) add(s.skillId, s.level);
    return names.empty() ? text("HeroScreen_none") : names;
}

// Sums the levels over all recorded points: levels 3, 0 and 5 give 8.
int meridianLevels(const model::CardRole& hero) {
    int sum = 0;
    for (const auto& [position, point] : hero.acupointList) sum += point.level;
    return sum;
}

/// A hero at its highest star still climbs its skill stars, on the star screen.
bool hasSkillStarLeft(const model::CardRole& hero) {
    // Each row for the hero is one skill star: at the highest star, with 3 rows and skillStarLevel
    // 2, one is left; at 3 none is.
    return hero.starlevel >= hero.maxStar &&
           hero.skillStarLevel < static_cast<int>(data::RoleTalentData().GetRoleSupperStarInfoByRoleId(hero.id).size());
}

// Counts the fates switched on; a hero without a fate map has 0.
int openFates(const model::CardRole& hero) {
    int open = 0;
    if (hero.fateMap)
        for (const auto& [fate, on] : *hero.fateMap) open += on ? 1 : 0;
    return open;
}

}  // namespace

// Switches the screen to the player's own heroes. The preview state must be cleared because
// content() prefers preview_ to gmId_, and a leftover owner name or page list would belong to the
// earlier preview.
void RoleInfoLayer::loadSelfData(int place, std::optional<int> fightType, QKArray<int> list) {
    fightType_ = fightType;
    list_ = std::move(list);
    preview_.reset();
    ownerName_.clear();
    pages_.clear();
    bShowTuPu = false;
    auto& heroes = the<model::CardRoleManager>();
    // place counts from 1, and the list holds template ids while the screen keeps an instance id,
    // hence the lookup. If no hero is found, gmId_ keeps its former value.
    const int* templateId = list_.objectAt(place);
    if (const model::HeroPtr h = templateId ? heroes.getRoleById(*templateId) : nullptr) gmId_ = h->gmId;
}

kit::HeroFrame::Content RoleInfoLayer::content() {
    Content c{.title = ownerName_.empty() || !preview_ ? text("RoleInfo_title")
                                                       : phrase(text("RoleInfo_title_other"), ownerName_)};
    // owned stays null in a preview and holds the hero otherwise. shown only borrows from one of
    // the two, so it must not be kept beyond this call.
    const model::HeroPtr owned = preview_ ? nullptr : hero();
    model::CardRole* shown = preview_ ? preview_.get() : owned.get();
    if (!shown) return c;
    c.hero = shown;
    const auto& fates = data::RoleFateData().getRoleFateById(shown->id);
    c.facts = {
        phrase(text("RoleInfo_quality"), data::qualityName(shown->quality), shown->curExp, shown->maxExp),
        phrase(text("RoleInfo_skills"), skillNames(*shown)),
        phrase(text("RoleInfo_meridian"), static_cast<int>(shown->acupointList.size()), meridianLevels(*shown)),
        phrase(text("RoleInfo_fates"), openFates(*shown), static_cast<int>(fates.size())),
    };
    // Four facts are already set, so the attributes are held to two lines; the side button leads
    // to more of them.
    for (const std::string& line : attributeLines(shown->getTotalAttribute(), 2)) c.facts.push_back(line);
    // Past the check on shown, a null owned can only mean a preview. It returns before the steps
    // and buttons below, which work on an owned hero through its instance id.
    if (!owned) {
        // A hero of the codex: its skills, bonds and sources in the codex's own popup.
        if (bShowTuPu)
            c.sides = {{text("Handbook_detail"),
                        [templateId = shown->id] { the<codex::IllustrationManager>().openRoleDetail(templateId); }}};
        addOtherPaging(c);
        return c;
    }

    auto& heroes = the<model::CardRoleManager>();
    // At the highest star there is no soul cost to quote, so the line says so instead of showing
    // needed and held souls.
    if (shown->starlevel >= shown->maxStar)
        c.steps.push_back(text("RoleInfo_star_top"));
    else
        c.steps.push_back(phrase(text("RoleInfo_star_cost"), shown->getUpstarNeedSoulNum(), shown->getHaveSoulNum()));
    c.steps.push_back(phrase(text("RoleInfo_pills"), the<model::MainPlayer>().getLevel()));
    // Copied out for the buttons, which run long after this call: they pass the id on and do not
    // hold the hero.
    const model::HeroGmId id = owned->gmId;
    const bool main = owned->getIsMainPlayer();
    // The star button is always enabled for the main hero, which has its own star screen. For
    // others one condition is enough: at 5 of 5 stars the button still opens while a skill star is
    // left.
    c.actions = {
        {text("RoleInfo_go_skills"), [this] { onSkillClickHandle(); }},
        {text("RoleInfo_go_meridian"), [id] { the<model::CardRoleManager>().openTrainLayer(id); }},
        {text("RoleInfo_go_star"),
         [id, main] {
             main ? the<model::CardRoleManager>().openMainRoleStarUpLayer()
                  : the<model::CardRoleManager>().openRoleStarUpPreview(id);
         },
         main || heroes.checkRoleCanStarUp(owned.get()) || shown->starlevel < shown->maxStar ||
             heroes.getShengPingByCard(owned.get()) || hasSkillStarLeft(*shown)},
        {text("RoleInfo_go_level"), [id] { the<model::CardRoleManager>().openRoleTransferLayer(id); }},
    };
    c.sides = {{text("HeroFrame_attributes"), [id] { the<model::CardRoleManager>().openMoreAttr(id); }},
               {text("HeroFrame_fates"), [id] { the<model::CardRoleManager>().openFateDetail(id); }},
               {text("RoleInfo_go_skybook"), [this] { onSkyBookClickHandle(); }},
               {text("RoleInfo_go_xinfa"), [id] { the<growth::XinFaManager>().openForHero(id); }},
               {text("RoleInfo_go_tianming"),
                [id, this] {
                    // Built when the button is pressed, from the list held at that time. It turns
                    // the template ids into instance ids and drops those without a hero; an unset
                    // fight type is passed as 1.
                    std::vector<model::HeroGmId> list;
                    for (const int templateId : roleList())
                        if (const model::HeroPtr h = the<model::CardRoleManager>().getRoleById(templateId))
                            list.push_back(h->gmId);
                    the<growth::TianMingManager>().openTianMingLayer(id, list, fightType().value_or(1));
                }},
               {text("RoleInfo_go_lianti"), [id] { the<growth::LianTiManager>().openLianTiLayer(id); }}};
    addPaging(c);
    return c;
}

// Pages a preview by swapping the hero in preview_. Unlike addPaging it leaves gmId_ alone and
// dispatches no HeroPaged, so the screens beneath do not follow.
void RoleInfoLayer::addOtherPaging(Content& c) {
    const auto it = std::find(pages_.begin(), pages_.end(), preview_);
    // Arrows need at least two pages and a shown hero that is one of them; otherwise there is no
    // place to count from.
    if (pages_.size() < 2 || it == pages_.end()) return;
    const std::size_t place = std::size_t(it - pages_.begin()), n = pages_.size();
    const auto go = [this](std::size_t at) {
        preview_ = pages_[at];
        refresh();
    };
    // Places here count from 0. Adding n before taking 1 keeps the unsigned value from going below
    // zero: with n = 3, prev from 0 gives 2 and next from 2 gives 0.
    c.prev = [go, place, n] { go((place + n - 1) % n); };
    c.next = [go, place, n] { go((place + 1) % n); };
}

void RoleInfoLayer::onSkillClickHandle() {
    const model::HeroPtr owned = preview_ ? nullptr : hero();
    if (!owned) return;
    auto& heroes = the<model::CardRoleManager>();
    // The main hero's skills have a screen of their own, matching the separate spell list read by
    // skillNames.
    owned->getIsMainPlayer() ? heroes.openMainSkillListLayer(owned->gmId) : heroes.openRoleSkillListLayer(owned->gmId);
}

void RoleInfoLayer::onSkyBookClickHandle() {
    if (const model::HeroPtr owned = preview_ ? nullptr : hero())
        the<growth::SkyBookManager>().openForHero(owned->gmId);
}

// Opens the smithy for an equipment slot of an owned hero. A worn piece opens by itself, without a
// list to choose from; an empty slot opens on the loose pieces that fit it.
void RoleInfoLayer::onEquipIconClickHandle(int slot) {
    const model::HeroPtr owned = preview_ ? nullptr : hero();
    if (!owned) return;
    auto& smithy = the<model::EquipmentManager>();
    if (const auto piece = owned->getEquipmentByIndex(slot)) {
        smithy.openSmithyLayer(piece->gmId, std::nullopt, slot);
        return;
    }
    // An empty slot: the slot's loose pieces, the best first, each with its wear button; a slot not open yet names
    // the level it opens at.
    if (!model::EquipmentManager::slotGate(slot)) return;
    // Comes before the loop because the loop reads qualityMap, which leads from quality to slot to
    // pieces.
    smithy.initQualityMap();
    model::EquipList loose;
    // Going from quality 6 down to 1 puts the best first: loose pieces of quality 2, 6 and 4 are
    // listed as 6, 4, 2. Within one quality they keep the order of the map's list.
    for (int quality = 6; quality >= 1; --quality)
        if (const auto bySlot = smithy.qualityMap.find(quality); bySlot != smithy.qualityMap.end())
            if (const auto list = bySlot->second.find(slot); list != bySlot->second.end())
                for (const auto& piece : list->second) loose.push(piece);
    // objectAt counts from 1, so this is the best piece, opened with the whole list beside it.
    // With no loose piece for the slot, nothing opens.
    if (const auto* first = loose.objectAt(1)) smithy.openSmithyLayer((*first)->gmId, loose, slot);
}

}  // namespace nf::heroes
