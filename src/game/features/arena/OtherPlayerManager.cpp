/*
 * Requests another player's details, turns the reply into hero models and sends them on to the
 * view that asked. A request first stores its view type or show type in the manager, and the reply
 * handlers read these to choose between an event, a popup and the line-up screen. Each line-up or
 * one-hero reply replaces the heroes of the previous one, so detail screens can only be opened for
 * heroes of the latest lookup. Both kinds of reply pass through the same rebuild step, which
 * copies the record's totals and converts positions counted from 0 into positions counted from 1.
 */
#include "game/features/arena/OtherPlayerManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/MessageLists.h"
#include "game/common/ToastMessage.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/ArenaOtherArmyVSLayer.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendInfoNewLayer.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardXinFa.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MartialInstance.h"
#include "messages/arena.h"
#include "messages/friends.h"
#include "messages/growth.h"

namespace nf::arena {
namespace {

using model::CardRole;

constexpr int kAttributeTypes = 34;  // EnumAttributeType.Max: types 1 to 33
constexpr int kStarSetPieces = 5;
constexpr int kStarTierFloor = 5;  // the lowest star m gives tier m - 5, from 6 up to 10
constexpr int kStarTiers = 5;
// The table's attrib is in hundredths of a percentage point: 250 becomes a bonus of 2.5.
constexpr double kStarBonusUnit = 100;
// The fight effects another player's hero carries: dealt and received, normal attack to bad attribute, hurt gain
// to self-healing.
constexpr std::pair<int, int> kEffectRanges[] = {{40, 47}, {100, 106}};

/// How a hero is rebuilt: from a line-up, or from a one-hero lookup (which differs in a few fields).
struct RebuildFrom {
    bool oneHero = false;
    // Borrowed from the message being read, so it must not outlive that call; null for a one-hero
    // lookup, which takes the skills from the hero's own record.
    const std::optional<std::vector<s2c::LeadingSpellRecord>>* leadSpells = nullptr;
};

/// The star-set bonus (a percentage) of one hero's equipment entries: every entry's star counts, one per entry.
double starSetBonus(const std::vector<int>& stars) {
    // Exactly five entries make a set; this test also keeps min_element away from an empty list.
    if (static_cast<int>(stars.size()) != kStarSetPieces) return 0;
    const int lowest = *std::min_element(stars.begin(), stars.end());
    // The weakest piece decides: stars 7, 8, 6, 9, 10 have a lowest of 6 and give tier 1, a lowest
    // of 5 gives none, and a lowest of 12 is held at tier 5.
    const int tier = std::clamp(lowest - kStarTierFloor, 0, kStarTiers);
    if (tier == 0) return 0;
    std::vector<const data::EquipStarAttrAddRow*> rows;
    const auto& table = data::EquipStarAttrAddData();
    for (std::size_t i = 1; i <= table.size(); ++i) rows.push_back(table.objectAt(i));  // positions from 1
    // Tiers are picked by place in ascending star order, whatever the order of the table; rows
    // with equal stars keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->star < b->star; });
    if (tier > static_cast<int>(rows.size())) return 0;
    return rows[std::size_t(tier - 1)]->attrib / kStarBonusUnit;
}

// Refills the map from an attribute string, keeping only types within the effect ranges, both ends
// included: 47 and 100 are kept, 48 and 99 dropped. Missing text leaves the map empty.
void fillEffects(model::EffectExtraData& map, const std::optional<std::string>& text) {
    map.attribute.clear();
    const auto values = data::GetAttrByString(text.value_or(""));
    for (const auto& [type, value] : values)
        for (const auto& [low, high] : kEffectRanges)
            if (type >= low && type <= high) map.attribute[type] = value;
}

// Builds one piece from its record, with absent numbers read as 0. The caller decides whether the
// piece is kept, by its equipType.
std::shared_ptr<model::CardEquipment> equipmentOf(const s2c::DetailsEquipRecord& e, bool heroHides, bool oneHero) {
    auto piece = std::make_shared<model::CardEquipment>(e.id.value_or(0));
    piece->setLevel(e.level.value_or(0));
    piece->setQuality(e.quality.value_or(0));
    piece->setBaseAttribute(e.base_attr.value_or(""));
    piece->setExtraAttribute(e.extra_attr.value_or(""));
    piece->setGrow(double(e.grow.value_or(0)));
    const auto& gems = listOf(e.gem);
    // The gem list has one entry per hole, empty holes included, so its length is the number of
    // holes. A list of 301, 0 gives two holes: hole 1 holds 301 and hole 2 is empty.
    piece->maxGem = static_cast<int>(gems.size());
    for (std::size_t hole = 0; hole < gems.size(); ++hole)
        piece->setGemPos(int(hole) + 1, gems[hole] > 0 ? std::optional<int>(gems[hole]) : std::nullopt);
    piece->setStar(e.star.value_or(0));
    piece->refineLevel = e.refineLevel.value_or(0);
    piece->setOrderLevel(e.stepLevel.value_or(0), e.throughLevel.value_or(0), e.stepExp.value_or(0));
    piece->setRecastInfo(model::EquipmentManager::recastOf(e.recast));
    // In a one-hero record every piece carries its own hide flag; in a line-up the hero's single
    // flag covers all his pieces.
    piece->equipHide = (oneHero ? e.equipHide.value_or(false) : heroHides) ? 1 : 0;
    return piece;
}

// Works for both record types, since it needs only the hero's biblePracticeData besides the book
// itself.
template <class H>
std::shared_ptr<model::CardSkyBook> skyBookOf(const s2c::DetailsBibleRecord& b, const H& hero) {
    auto book = std::make_shared<model::CardSkyBook>(b.id.value_or(0));
    book->instanceId = b.instanceId.value_or(0);
    book->setLevel(b.level.value_or(1));
    book->setTupoLevel(b.breachLevel.value_or(0));
    // Stones bring their own position, which is used as it comes, while gems are placed by their
    // order in the list, from hole 1.
    for (const auto& stone : listOf(b.essential)) book->setStonePos(stone.pos.value_or(0), stone.id);
    book->gemId.clear();
    const auto& gems = listOf(b.gemId);
    for (std::size_t hole = 0; hole < gems.size(); ++hole) book->gemId[int(hole) + 1] = gems[hole];
    // The hero's one recast list (positions from 0) applies to each of its books.
    s2c::BiblePracticeInfo practice{b.instanceId, std::vector<s2c::BiblePracticeSlot>{}};
    // Practice positions move from 0-based to 1-based: an entry at position 0 with level 3 becomes
    // slot 1 with level 3.
    for (const auto& entry : listOf(hero.biblePracticeData))
        practice.data->push_back({entry.position.value_or(0) + 1, entry.level.value_or(0)});
    book->setPractice(practice, true);
    // Without comprehension data the book keeps the values its model started with.
    if (b.comInfo) {
        book->canWuMaxLevel = b.comInfo->stageId.value_or(1);
        book->setComprehension(*b.comInfo);
    }
    return book;
}

/// Rebuilds one hero; none when one of its martial books is unknown (the whole reply stops there).
template <class H>
std::optional<std::shared_ptr<CardRole>> rebuild(const H& h, const RebuildFrom& from) {
    const int templateId = h.id.value_or(0);
    auto hero = std::make_shared<CardRole>(templateId);
    hero->otherPlayerCard = true;
    hero->level = h.level.value_or(1);
    hero->power = h.power.value_or(0);
    hero->curExp = h.curexp.value_or(0);
    hero->maxExp = data::LevelData().getMaxRoleExp(hero->level);
    // warIndex counts from 0 and pos from 1, so the first place in the line-up is pos 1.
    hero->pos = h.warIndex.value_or(0) + 1;
    hero->skillLevel = 1;
    hero->starlevel = h.starlevel.value_or(0);
    // An absent quality leaves the one the hero already has from its template.
    hero->quality = h.quality.value_or(hero->quality);
    hero->martialLevel = h.martialLevel.value_or(1);
    hero->skillStarLevel = h.skillStarLevel.value_or(0);
    std::vector<model::SpellRef> spells;
    for (const auto& s : listOf(h.spellId)) spells.push_back({s.skillId.value_or(0), s.level.value_or(0)});
    hero->setSpellLevelIdList(spells);

    // The record's totals stand: the hero model never recomputes another player's hero.
    hero->attribute.clear();
    hero->totalAttribute.clear();
    const auto attributes = data::GetAttrByString(h.attributes.value_or(""));
    // Every type from 1 to 33 gets an entry, 0 where the record names none, so readers of the
    // totals find each type present.
    for (int type = 1; type < kAttributeTypes; ++type) {
        const auto it = attributes.find(type);
        hero->totalAttribute.attribute[type] = it == attributes.end() ? 0 : it->second;
    }

    const bool hides = h.equipHide.value_or(false);
    if (h.equipment) {
        std::vector<int> stars;
        for (const auto& e : *h.equipment) {
            // The star counts before the piece is tested, so an entry dropped below for want of a
            // goods row still counts towards the five of the set.
            stars.push_back(e.star.value_or(0));
            auto piece = equipmentOf(e, hides, from.oneHero);
            if (piece->equipType != 0) hero->getEquipment().AddEquipment(piece);  // no goods row: no record
        }
        const double bonus = starSetBonus(stars);
        // The bonus depends on the lowest star of the whole set, so it can be handed to the pieces
        // only after the loop above has seen every entry.
        for (const auto& piece : hero->getEquipment().allAsArray()) piece->starAddPer = bonus;
    }
    if (h.bibleInfo)
        for (const auto& b : *h.bibleInfo) hero->setSkyBook(skyBookOf(b, h));
    if (h.xinfa)
        for (const auto& x : *h.xinfa) {
            auto method = std::make_shared<model::CardXinFa>(x.instanceId.value_or(0));
            method->setData(x);
            hero->setXinFa(method);
        }
    // Only a main-player hero gets a leading spell list; for other heroes the spell list set above
    // is all there is.
    if (hero->getIsMainPlayer()) {
        std::vector<model::LeadingSpell> lead;
        // The one-hero record has no choice flag to read here, so each of its skills is marked as
        // chosen; a line-up brings the spells with their own flags, and an absent flag means not
        // chosen.
        if (from.oneHero) {
            // A one-hero record names the skills after its star replacements: each maps back to the one replaced.
            const auto& heroes = the<model::CardRoleManager>();
            for (const auto& s : listOf(h.spellId))
                lead.push_back({{heroes.getReplaceOldSkill(templateId, hero->starlevel, s.skillId.value_or(0)),
                                 s.level.value_or(0)},
                                true});
        } else if (from.leadSpells) {
            for (const auto& s : listOf(*from.leadSpells)) {
                const auto id = s.spellId ? *s.spellId : s2c::HeroSkillRecord{};
                lead.push_back({{id.skillId.value_or(0), id.level.value_or(0)}, s.choice.value_or(false)});
            }
        }
        hero->setLeadingRoleSpellList(std::move(lead));
    }
    for (const auto& m : listOf(h.martial)) {
        const auto* book = data::MartialData().objectByID(m.id.value_or(0));
        if (!book) {
            const auto& tmpl = data::text("OtherPlayerManager_not_find");
            // If the text cannot be formatted, the bare template is shown, so the player still
            // gets a message.
            toastMessage(data::stringUtils::format(tmpl, m.martialId.value_or(0)).value_or(tmpl));
            return std::nullopt;
        }
        // Martial positions also shift by one: position 0 in the record is place 1 on the hero.
        hero->addMartial(*book, m.position.value_or(0) + 1).enchantLevel = m.enchantLevel.value_or(0);
    }
    fillEffects(hero->effectExtraAttribute.totalAttribute, h.effectActive);
    fillEffects(hero->beEffectExtraAttribute.totalAttribute, h.effectPassive);
    return hero;
}

}  // namespace

// Copies the player's head data and a short entry for each hero, in the record's order. Absent
// numbers become 0, but vipLevel and headPicFrame stay optional, so a view can tell an absent
// value from 0.
lineup::OtherLineup detailsRecordOf(const s2c::OTHER_PLAYER_DETAILS& message) {
    lineup::OtherLineup record;
    record.playerId = message.playerId.value_or(0);
    record.name = message.playerName.value_or("");
    record.level = message.level.value_or(0);
    record.power = message.power.value_or(0);
    record.icon = message.icon.value_or(0);
    record.profession = message.profession.value_or(0);
    record.vipLevel = message.vipLevel;
    record.headPicFrame = message.headPicFrame;
    record.starHeroRanking = message.starHeroRanking.value_or(0);
    record.ladderGrade = message.ladderGrade.value_or(0);
    for (const auto& hero : listOf(message.warside))
        record.warside.push_back({hero.id.value_or(0), hero.warIndex.value_or(0), hero.quality.value_or(0),
                                  hero.forgingQuality.value_or(0)});
    return record;
}

// Only the details and the simple information arrive here as messages; a one-hero reply is handed
// in through openXiakeRoleInfo.
OtherPlayerManager::OtherPlayerManager() {
    addProto(&OtherPlayerManager::getAttackRoleInfoRequest);
    addProto(&OtherPlayerManager::showOtherPlayerInfo);
}

void OtherPlayerManager::restart() { cardRoleDic.clear(); }  // the list and both types stay

void OtherPlayerManager::requestDetails(std::int64_t playerId, std::string viewType, int selector) {
    // Stored before sending, because routeDetails reads it when the reply arrives; a later request
    // overwrites it and thereby redirects replies still on their way.
    type = std::move(viewType);
    showLoading();
    send(c2s::GET_PLAYER_DETAILS{playerId, selector});
}

void OtherPlayerManager::showOtherPlayerdetails(std::int64_t playerId, std::string viewType, bool force) {
    // The view type "vs" selects the arena line-up even without force; "overview", for example,
    // gets the main line-up unless forced.
    const int selector = viewType == "vs" || force ? kArenaLineup : kMainLineup;
    requestDetails(playerId, std::move(viewType), selector);
}

void OtherPlayerManager::showOtherPlayerdetailsForWeekRace(std::int64_t playerId, std::string viewType) {
    requestDetails(playerId, std::move(viewType), kRaceLineup);
}

void OtherPlayerManager::showOtherPlayerdetailsForShaluRank(std::int64_t playerId, std::string viewType,
                                                            std::optional<int> selector) {
    requestDetails(playerId, std::move(viewType), selector.value_or(kMassacreLineup));
}

// Sets its view type directly, as no player id is known yet: the request carries none, and
// routeDetails turns the details reply into the Zhengbasai event.
void OtherPlayerManager::ZhengbaMatch() {
    type = "zhengbasai";
    showLoading();
    send(c2s::MATCH{});
}

// Chooses the request by server id and show type. Without a server id the simple information is
// asked for and the stored view type stays as it was. With one, show type 8 asks for the defence
// line-up, 10 to 14 use the ladder strategy and the "crosszhengba" view, and any other uses the
// attack strategy; all but the ladder's go by "serverchat".
void OtherPlayerManager::requestPlayerInfo(int showType, std::int64_t playerId, std::optional<int> serverId) {
    showType_ = showType;
    showLoading();
    if (!serverId) return void(send(c2s::GAIN_SIMPLE_INFO{playerId}));
    type = "serverchat";
    if (showType == kCrossOpponent) return void(send(c2s::GAIN_CROSS_PLAYER_DEF_REQUEST{playerId, *serverId}));
    if (showType >= kLadderRow && showType <= kLadderFetch) {
        type = "crosszhengba";
        return void(send(c2s::GAIN_CROSS_PLAYER_BY_ASSISTANT_TYPE{playerId, *serverId, kLadderStrategy}));
    }
    send(c2s::GAIN_CROSS_OTHER_INFO{playerId, *serverId, kAttackStrategy});
}

void OtherPlayerManager::showOtherPlayerInfo(const s2c::PLAYER_SIMPLE_INFO& message) {
    hideLoading();
    // The loading sign is gone by now in either case; with no show type from an earlier request,
    // or no information in the answer, no popup opens.
    if (!showType_ || !message.info) return;
    friends::FriendInfoLayer::openByType(friends::fromMessage(*message.info), *showType_);
}

void OtherPlayerManager::getAttackRoleInfoRequest(const s2c::OTHER_PLAYER_DETAILS& message) {
    hideLoading();
    openArmyInfo(message);
}

// Replaces all state of the previous lookup, then rebuilds the heroes in the record's order and
// routes the result. The three hero containers are cleared together so that none refers to a hero
// of the former player.
void OtherPlayerManager::openArmyInfo(const s2c::OTHER_PLAYER_DETAILS& message) {
    cardRoleDic.clear();
    cardList.clear();
    practiceQuality_.clear();
    details_ = detailsRecordOf(message);
    const RebuildFrom from{.oneHero = false, .leadSpells = &message.spell};
    for (const auto& entry : listOf(message.warside)) {
        auto hero = rebuild(entry, from);
        if (!hero) return;  // an unknown martial book: the heroes before it stay, nothing is shown
        // The map and the list share one hero object. The map takes its copy first, because the
        // list entry below moves the pointer away. Should a template occur twice, the map keeps
        // the later hero and the list keeps both.
        cardRoleDic[entry.id.value_or(0)] = *hero;
        practiceQuality_[entry.id.value_or(0)] = entry.biblePracticeQuality.value_or(0);
        cardList.push_back(std::move(*hero));
    }
    routeDetails();
}

// Needs details_ to be set, which openArmyInfo does before calling. The first matching view type
// wins, and an unset or unknown one falls through to the line-up screen at the end.
void OtherPlayerManager::routeDetails() {
    const auto& record = *details_;
    const std::string view = type.value_or("");
    if (view == "rank") return dispatch(OPENRANKINFO, record);
    if (view == "overview") return dispatch(OVERVIEW, record);
    if (view == "friendsFight") return dispatch(FriendFight, record);
    if (view == "zhengbasai") return dispatch(Zhengbasai, record);
    if (view == "weekrace") return dispatch(WeekRace, record);
    if (view == "serverchat") {
        // The popup opens on the first hero of the line-up, so an empty line-up opens nothing.
        if (!cardList.empty()) showOtherServerPlayerInfo(record, cardList.front()->id);
        return;
    }
    if (view == "vs") return void(ArenaOtherArmyVSLayer::open(record));
    if (view == "crosszhengba") {
        // The ladder's requests share one view type, so the show type stored with the request
        // tells its views apart.
        switch (showType_.value_or(0)) {
            case kLadderRow:
                return dispatch(CrossZhengBaOutRankSHowDetail, record);
            case kLadderPopup:
                return void(friends::FriendInfoNewLayer::open(record));
            case kLadderOtherServer:
                if (!cardList.empty()) showOtherServerPlayerInfo(record, cardList.front()->id);
                return;
            case kLadderHero:
                return dispatch(OPENRANKINFO, record);
            default:
                return;  // fetched only, or a show type of no ladder view: the heroes are rebuilt
        }
    }
    lineup::OtherArmyLayer::open(record);
}

// Replaces the rebuilt heroes with this single one; details_ still holds the record of the last
// line-up lookup. If the rebuild fails, the containers stay empty and no screen opens.
void OtherPlayerManager::openXiakeRoleInfo(const s2c::ROLE_DETAILS& message, int heroId,
                                           const rankings::RoleHint& hint) {
    cardRoleDic.clear();
    cardList.clear();
    practiceQuality_.clear();
    auto hero = rebuild(message, RebuildFrom{.oneHero = true});
    if (!hero) return;
    cardRoleDic[message.id.value_or(0)] = *hero;
    practiceQuality_[message.id.value_or(0)] = message.biblePracticeQuality.value_or(0);
    cardList.push_back(*hero);
    // A hint of 52000 against a replied power of 53000 means the board's row is out of date, so a
    // reload is announced in place of the detail screen. A hint without a value skips this test.
    if (hint.value && *hint.value != message.power.value_or(0)) return dispatch(REFRESHDATAOFRANK);
    // The hero is stored under the id in the reply, so passing heroId as the list to check also
    // catches a reply for a different hero, which ends in a reload.
    openRoleInfoByName(heroId, hint.name, {heroId});
}

// Returns 0 both for a hero that was not rebuilt and for one whose record gave no quality.
int OtherPlayerManager::biblePracticeQualityOf(int templateId) const {
    const auto it = practiceQuality_.find(templateId);
    return it == practiceQuality_.end() ? 0 : it->second;
}

std::shared_ptr<model::CardRole> OtherPlayerManager::getRoleByid(int templateId) const {
    const auto it = cardRoleDic.find(templateId);
    return it == cardRoleDic.end() ? nullptr : it->second;
}

void OtherPlayerManager::openDetail(const std::shared_ptr<model::CardRole>& hero, const std::string& playerName) {
    the<model::CardRoleManager>().openOtherRoleInfo(hero, playerName, cardList);
}

void OtherPlayerManager::openRoleInfo(const lineup::OtherLineup& record, int templateId) {
    // The hero is looked up anew at each call, since another lookup may have replaced the heroes
    // while the caller's view stayed open.
    if (auto hero = getRoleByid(templateId)) openDetail(hero, record.name);  // replaced since: nothing to show
}

void OtherPlayerManager::openRoleInfoByName(int templateId, const std::string& playerName,
                                            const std::vector<int>& heroIds) {
    // One missing id is enough to stop here: with heroes 11 and 12 rebuilt, a list of 11, 13 leads
    // to a reload even if 11 was the one picked.
    for (const int id : heroIds)
        if (!getRoleByid(id)) return dispatch(REFRESHDATAOFRANK);
    auto hero = getRoleByid(templateId);
    // Reached when the picked hero is not rebuilt although every listed one is, as with an empty
    // list; the first rebuilt hero then stands in, and with none at all nothing opens.
    if (!hero && !cardList.empty()) hero = cardList.front();
    if (hero) openDetail(hero, playerName);
}

void OtherPlayerManager::showOtherServerPlayerInfo(const lineup::OtherLineup& record, int templateId) {
    // A show type never set is passed on as 0.
    friends::FriendInfoLayer::openByServerType(record, templateId, showType_.value_or(0));
}

}  // namespace nf::arena
