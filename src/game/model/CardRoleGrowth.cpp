// The hero manager's growth half: the requests the hero screens send (experience, stars, quality, meridians,
// skills, retirement, rebirth, qimen, the name check), the answers that change the heroes, and the client-side
// tests of whether a hero can grow (the red points and the one-key roads).
#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "game/model/RunningGame.h"
#include "game/model/ServerNumbers.h"
#include "messages/heroes.h"

namespace nf::model {

namespace {

// The kind roleStarUp sends for a star of the hero's own. onPractice writes the answer for any
// other kind to the skill star level instead.
constexpr int kStarKind = 1;
// A rebirth refused with this code is never offered for confirmation; the refusal goes the
// ordinary way.
constexpr int kRebirthToastOnly = 3641;
constexpr int kMeridianFunction = 202;
// The points checkRoleCanStronger wants before it counts the skill road, although a single level
// takes only one.
constexpr int kSkillPointsForStronger = 10;
constexpr int kSoulType = 7, kExperienceKind = 3;
// Qimen breakthroughs fall on every 24th node: 24, 48, 72 and so on (see checkCanBreach).
constexpr int kQimenStep = 24;
// Rates are counted up to kFullRate, so one step of 500 is a twentieth of the whole. kDefaultRate
// stands in when the server gave no rate.
constexpr int kRateStep = 500, kFullRate = 10000, kDefaultRate = 1000;
constexpr double kRateIntervalSec = 1800;

// Missing fields become 0 instead of dropping the record, so the result is as long as the list
// received; an absent list gives an empty one.
std::vector<SpellRef> spellsOf(const std::optional<std::vector<s2c::HeroSkillRecord>>& list) {
    std::vector<SpellRef> out;
    if (list)
        for (const auto& s : *list) out.push_back({s.skillId.value_or(0), s.level.value_or(0)});
    return out;
}

// Level and position default to 0, while breachLevel is handed on as received, with no default put
// in.
AcupointInfo pointOf(const s2c::AcupointRecord& r) {
    return {r.level.value_or(0), r.position.value_or(0), r.breachLevel};
}

/// A function-open row counts as open when absent.
bool functionOpen(int functionId, int level) {
    // The opening level itself counts: a function that opens at 20 is open to a player of level
    // 20.
    const auto need = data::FunctionOpenConfigure().getOpenLevel(functionId);
    return !need || *need <= level;
}

}  // namespace

// Works out on the client how far the breach rate has risen since lastTimeMs, and how many seconds
// remain to the next rise. With a rate of 1000 and 4000 seconds gone, two steps have passed: the
// rate is 2000 and the wait is 1800 - (4000 - 3600) = 1400.
BreachCountdown breachCountdown(std::optional<std::int64_t> lastTimeMs, std::optional<int> totalRate,
                                double nowSeconds) {
    const double now = std::floor(nowSeconds);
    // The server's time is in milliseconds and nowSeconds in seconds, so it is converted before
    // the two are compared. With no last time, nothing has elapsed and the rate stays as given.
    const double last = lastTimeMs ? std::floor(static_cast<double>(*lastTimeMs) / data::kMsPerSecond) : now;
    // A client clock behind the server's would give a negative span; it is held at 0 so that the
    // rate can't drop below the one received.
    const double elapsed = std::max(0.0, now - last);
    const double steps = std::floor(elapsed / kRateIntervalSec);
    double rate = totalRate.value_or(kDefaultRate) + kRateStep * steps;
    double wait = kRateIntervalSec - (elapsed - steps * kRateIntervalSec);
    // At the cap there is no next rise, so the wait is 0. Starting from 1000 the cap takes 18
    // steps, which is nine hours.
    if (rate >= kFullRate) {
        rate = kFullRate;
        wait = 0;
    }
    return {static_cast<int>(rate), static_cast<int>(wait)};
}

// Binds each growth answer to its handler, then hooks the refusals of retirement and rebirth.
// Without an error manager the handlers still work, but those two refusals get no confirmation
// dialog.
void CardRoleManager::registerGrowth() {
    addProto(&CardRoleManager::onTransfer);
    addProto(&CardRoleManager::onPractice);
    addProto(&CardRoleManager::onBreakthrough);
    addProto(&CardRoleManager::onHermit);
    addProto(&CardRoleManager::onRebirth);
    addProto(&CardRoleManager::onLeadingSpells);
    addProto(&CardRoleManager::onSpellLevel);
    addProto(&CardRoleManager::onSpellEnable);
    addProto(&CardRoleManager::onSelectSpell);
    addProto(&CardRoleManager::onAllTrain);
    addProto(&CardRoleManager::onTrain);
    addProto(&CardRoleManager::onAcupointLevel);
    addProto(&CardRoleManager::onAcupointBreach);
    addProto(&CardRoleManager::onQimen);
    addProto(&CardRoleManager::onQimenInject);
    addProto(&CardRoleManager::onQimenBreach);
    addProto(&CardRoleManager::onCheckName);
    auto* errors = Game::current().find<connection::ErrorCodeManager>();
    if (!errors) return;
    // A refused retirement or rebirth asks the player to confirm, and the confirmation resends it confirmed; a
    // confirmed one that is refused again is told as any refusal, since asking again would loop.
    errors->addProtocolListener(s2c::ROLE_HERMIT_RESULT::code, scope(), [this](std::uint16_t, int) {
        // The flag belongs to the last request kept by roleHermit. Returning false leaves the
        // refusal to the ordinary error message, returning true marks it as dealt with here.
        if (hermit_msg.confirmed) return false;
        the<connection::CommonManager>().showOperateSureLayer(
            [this](const std::any&) {
                // The flag is raised before the resend because sendHermit reads it from
                // hermit_msg, as it does the heroes and souls; the dialog itself carries none of
                // them.
                hermit_msg.confirmed = true;
                sendHermit();
            },
            nullptr, {.msg = data::text("CardRoleManager_shifoguiyin")});
        return true;
    });
    errors->addProtocolListener(s2c::ROLE_REBIRTH_RESULT::code, scope(), [this](std::uint16_t, int code) {
        if (code == kRebirthToastOnly || (birth_msg && birth_msg->second)) return false;
        the<connection::CommonManager>().showOperateSureLayer(
            [this](const std::any&) {
                if (birth_msg) birth_msg->second = true;
                sendRebirth();
            },
            nullptr, {.msg = data::text("CardRoleManager_shiforebirth")});
        return true;
    });
}

// ---- requests ------------------------------------------------------------------------------------------------------

void CardRoleManager::roleTransfer(HeroGmId gmId, const std::vector<HeroGmId>& heroes,
                                   const std::vector<ItemCount>& items) {
    // All goods are checked before the loading screen goes up, so a shortage leaves nothing
    // waiting. The first short item ends the call; a count of 0 or less is not checked.
    for (const auto& i : items)
        if (i.count > 0 && the<BagManager>().tellShort(i.itemId, i.count)) return;
    showLoading();
    std::vector<c2s::ItemCount> list;
    for (const auto& i : items) list.push_back({i.itemId, i.count});
    send(c2s::ROLE_TRANSFER{gmId, heroes, list});
}

// Only a star of the hero's own, below its maximum, is checked here. Any other kind, an unknown
// hero or a hero at its maximum goes straight to the server, whose answer comes back to
// onPractice.
void CardRoleManager::roleStarUp(HeroGmId gmId, int second, int kind, int fourth) {
    // A star of the hero's own is paid in its souls and the step's other goods: short of them the player hears which.
    if (const HeroPtr hero = getRoleByGmid(gmId); hero && kind == kStarKind && hero->starlevel < hero->maxStar) {
        if (hero->getHaveSoulNum() < hero->getUpstarNeedSoulNum()) return BagManager::toastShortOf(hero->soul_card_id);
        const auto steps = data::RoleTalentData().GetRoleStarInfoByRoleId(hero->id);
        const auto* next = steps.objectAt(hero->starlevel + 1);
        // The extra goods are written as item and count joined by "_": "1001_20" asks for 20 of
        // item 1001. No row for the next star gives an empty list, which means no extra goods to
        // check.
        const auto other =
            next ? data::stringToNumberTable((*next)->other_goods_id, "_") : std::vector<std::optional<double>>{};
        // Both numbers must have parsed, or the optionals could not be read; a shorter or
        // unreadable entry is skipped.
        if (other.size() >= 2 && other[0] && other[1] &&
            the<BagManager>().tellShort(static_cast<int>(*other[0]), static_cast<std::int64_t>(*other[1])))
            return;
    }
    // onPractice picks the star to change by this value, so it is set only once the checks have
    // passed and the request really goes out.
    breakType = kind;
    showLoading();
    send(c2s::ROLE_PRACTICE{gmId, second, kind, fourth});
}

void CardRoleManager::roleBreakthrough(HeroGmId gmId) {
    showLoading();
    send(c2s::ROLE_BREAKTHROUGH{gmId});
}

void CardRoleManager::roleHermit(const std::vector<HeroGmId>& heroes, const std::vector<ItemCount>& souls,
                                 bool confirmed) {
    showLoading();
    // The whole request is kept before it is sent, because a refusal brings up a dialog whose
    // confirmation sends the same heroes and souls again.
    hermit_msg = {heroes, souls, confirmed};
    sendHermit();
}

void CardRoleManager::sendHermit() {
    std::vector<c2s::ItemCount> souls;
    for (const auto& i : hermit_msg.souls) souls.push_back({i.itemId, i.count});
    send(c2s::ROLE_HERMIT{hermit_msg.heroes, souls, hermit_msg.confirmed});
}

void CardRoleManager::roleRebirth(HeroGmId gmId, bool confirmed) {
    showLoading();
    // Kept for the same reason as hermit_msg: the confirmation raises the second member and sends
    // the pair again. A later rebirth request replaces it.
    birth_msg = {gmId, confirmed};
    sendRebirth();
}

void CardRoleManager::sendRebirth() {
    // Nothing is sent until roleRebirth has stored a request.
    if (birth_msg) send(c2s::ROLE_REBIRTH{birth_msg->first, birth_msg->second});
}

void CardRoleManager::upLevelAcupont(HeroGmId gmId, int point) {
    // A level is paid in what its row names (genuine qi): short of the next one, point 0 standing for the point the
    // one-key raise starts at, the player meets that resource's own prompt and nothing is asked.
    auto* me = player();
    if (const HeroPtr hero = getRoleByGmid(gmId); hero && me) {
        const auto* at = hero->GetAcupointInfo(point == 0 ? hero->getCurrentAcupointIndex() : point);
        // The row looked up is that of the level to be reached: a point at level 4 is paid by row
        // 5, and a point with no record counts as level 0 and is paid by row 1.
        const auto* cost = data::MeridianConsume().objectByID((at ? at->level : 0) + 1);
        // Without a cost row there is nothing to compare, and the request still goes out for the
        // server to decide.
        if (cost && !me->isEnough(static_cast<data::EnumDropType>(cost->type), cost->cost)) return;
    }
    showLoading();
    send(c2s::REQUEST_ACUPOINT_LEVEL_UP{gmId, point});
}

// Asks for a breach, not a level; the outcome, good or bad, comes back through onAcupointBreach.
void CardRoleManager::AcupointInfoLevelUp(HeroGmId gmId, int point) {
    showLoading();
    send(c2s::REQUEST_ACUPOINT_BREACH{gmId, point});
}

void CardRoleManager::upLevelSkill(HeroGmId gmId, int skill) {
    // Each level takes a skill point: with none left, the skill points' buy-back says so and nothing is asked.
    if (auto* me = player(); me && !me->isEnoughTimes(data::EnumRecoverableResType::SKILL_POINT, 1, true)) return;
    showLoading();
    send(c2s::SPELL_LEVEL_UP_REQUEST{gmId, skill});
}

// The choice flags are not touched here. They change in onSelectSpell, once the server has
// accepted the skill.
void CardRoleManager::selectSpell(int skill) {
    showLoading();
    send(c2s::SELECT_SPELL_REQUEST{skill});
}

// The answer only announces the success; the node and the heroes' layers change when onQimen
// receives the new state.
void CardRoleManager::requestQimenInject() {
    showLoading();
    send(c2s::QIMEN_INJECT{});
}

void CardRoleManager::requestQimenInjectBreach() {
    showLoading();
    send(c2s::QIMEN_INJECT_BREACH{});
}

void CardRoleManager::requestQimenBreach() {
    showLoading();
    send(c2s::QIMEN_BREACH{});
}

void CardRoleManager::requestCheckName(const std::string& text) {
    showLoading();
    send(c2s::CHECK_SENSITIVE_VOCABULARY_REQUEST{text});
}

// ---- answers -------------------------------------------------------------------------------------------------------

void CardRoleManager::onTransfer(const s2c::ROLE_TRANSFER_RESULT& message) {
    // Done before anything else, here and in the other handlers, so that an early return can't
    // leave the loading screen up.
    hideLoading();
    // The hero is looked up only to make sure it is still held; nothing on it is changed here, and
    // listeners get the message as it came.
    if (!getRoleByGmid(message.userid.value_or(0))) {
        logInfo("ROLE_TRANSFER_RESULT: no hero " + std::to_string(message.userid.value_or(0)));
        return;
    }
    dispatch(ROLE_TRANSFER_RESULT, message);
}

void CardRoleManager::onPractice(const s2c::ROLE_PRACTICE_RESULT& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userid.value_or(0));
    if (!hero) {
        logInfo("ROLE_PRACTICE_RESULT: no hero " + std::to_string(message.userid.value_or(0)));
        return;
    }
    const int star = message.starLevel.value_or(0);
    // The branch relies on breakType from the last roleStarUp. Each kind sends its own event, and
    // only the hero's own star reaches the codex.
    if (breakType == kStarKind) {
        hero->setStarlevel(star);
        if (auto* codex = Game::current().find<codex::IllustrationManager>())
            codex->updateZhuanJiByRoleId(hero->id, star);
        dispatch(ROLE_PRACTICE_RESULT, message);
    } else {
        hero->setSkillStarLevel(star);
        dispatch(ROLE_PRACTICE_RESULT_SKILL, message);
    }
    hero->UpdatePower();
}

void CardRoleManager::onBreakthrough(const s2c::ROLE_BREAKTHROUGH_RESULT& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userid.value_or(0));
    if (!hero) return;
    // A message without a quality keeps the present one. The quality has to be in place before the
    // attributes below are rebuilt.
    hero->setQuality(message.quality.value_or(hero->quality));
    hero->refreshRoleBaseAttr();
    hero->updateTotalAttr();
    dispatch(ROLE_BREAKTHROUGH_RESULT);
}

void CardRoleManager::onHermit(const s2c::ROLE_HERMIT_RESULT&) {
    hideLoading();
    // The retired heroes leave through REMOVE_PARTNER; the assist lists drop whoever is no longer owned.
    heroSources().refreshAssistRoleList();
    dispatch(ROLE_HERMIT_RESULT);
}

void CardRoleManager::onRebirth(const s2c::ROLE_REBIRTH_RESULT& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userid.value_or(0));
    if (!hero) {
        logInfo("ROLE_REBIRTH_RESULT: no hero " + std::to_string(message.userid.value_or(0)));
        return;
    }
    hero->reBirth();
    dispatch(ROLE_REBIRTH_RESULT);
}

void CardRoleManager::onLeadingSpells(const s2c::LEADING_ROLE_SPELL_LIST& message) {
    hideLoading();
    // The list is built afresh and replaces the old one, so a message without spells empties it.
    std::vector<LeadingSpell> list;
    if (message.spell)
        for (const auto& s : *message.spell)
            list.push_back(
                {{s.spellId ? s.spellId->skillId.value_or(0) : 0, s.spellId ? s.spellId->level.value_or(0) : 0},
                 s.choice.value_or(false)});
    // The skills that can be chosen belong to the player's own hero, so the other heroes are
    // passed over.
    for (const HeroPtr& hero : allHeroes())
        if (hero->getIsMainPlayer()) {
            hero->setLeadingRoleSpellList(list);
            hero->updateSkillAttr();
        }
    dispatch(LEADING_ROLE_SPELL_LIST, message);
}

void CardRoleManager::onSpellLevel(const s2c::SPELL_LEVEL_UP_NOTIFY& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userid.value_or(0));
    if (!hero) {
        logInfo("SPELL_LEVEL_UP_NOTIFY: no hero " + std::to_string(message.userid.value_or(0)));
        return;
    }
    const int skill = message.skillId.value_or(0);
    // Both halves carry the same skill id and differ only in level, so a listener can show the
    // step from old to new.
    const SpellLevelChange change{
        hero->gmId, {skill, message.oldLevel.value_or(0)}, {skill, message.newLevel.value_or(0)}};
    // The entry is replaced where it stands; a skill the hero does not have in the list is not
    // added.
    for (auto& entry : hero->spellLevelIdList)
        if (entry.skillId == skill) entry = change.newId;
    if (hero->getIsMainPlayer())
        for (auto& entry : hero->leadingRoleSpellList)
            if (entry.spellId.skillId == skill) {
                // Only the id and level are replaced, which keeps the entry's choice flag as it
                // was.
                entry.spellId = change.newId;
                break;
            }
    hero->updateSkillAttr();
    dispatch(SPELL_LEVEL_UP_NOTIFY, change);
}

void CardRoleManager::onSpellEnable(const s2c::ROLE_SPELL_ENABLE_NOTIFY& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userId.value_or(0));
    if (!hero) return;
    // The list is replaced whole, not merged: a skill missing from the message is gone from the
    // hero afterwards.
    hero->spellLevelIdList = spellsOf(message.allSpellId);
    hero->updateSkillAttr();
    dispatch(ROLE_SPELL_ENABLE_NOTIFY, message);
}

void CardRoleManager::onSelectSpell(const s2c::SELECT_SPELL_RESULT& message) {
    hideLoading();
    const int oldId = message.oldSpellId ? message.oldSpellId->skillId.value_or(0) : 0;
    const int newId = message.spellId ? message.spellId->skillId.value_or(0) : 0;
    for (const HeroPtr& hero : allHeroes()) {
        if (!hero->getIsMainPlayer()) continue;
        for (auto& entry : hero->leadingRoleSpellList) {
            // The old choice is cleared before the new one is set. If both ids are the same, say
            // 7, the entry goes false and then true, and so stays chosen; the other order would
            // leave it unchosen.
            if (entry.spellId.skillId == oldId) entry.choice = false;
            if (entry.spellId.skillId == newId) entry.choice = true;
        }
        hero->updateSkillAttr();
    }
    dispatch(SELECT_SPELL_RESULT, message);
}

void CardRoleManager::onAllTrain(const s2c::UPDATE_ALL_ROLE_TRAIN_INFO& message) {
    hideLoading();
    // Without a list the message is dropped entirely, and the breach rate kept from before stays
    // too.
    if (!message.trainlist) return;
    // getBreachCutDownTime counts from these values.
    breachInfo = {message.lastTime, message.totalRate, message.waitRemain};
    for (const auto& record : *message.trainlist) {
        const HeroPtr hero = getRoleByGmid(record.instanceId.value_or(0));
        // A hero no longer held, or a record without points, is skipped, and the rest of the list
        // is still applied.
        if (!hero || !record.acupointList) continue;
        for (const auto& point : *record.acupointList) hero->SetAcupointInfo(pointOf(point));
    }
    dispatch(UPDATE_ALL_ROLE_TRAIN_INFO, *message.trainlist);
}

void CardRoleManager::onTrain(const s2c::UPDATE_ROLE_TRAIN_INFO& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.instanceId.value_or(0));
    if (!hero) return;
    // A message without points changes nothing on the hero, but the event still goes out.
    if (message.acupointList)
        for (const auto& point : *message.acupointList) hero->SetAcupointInfo(pointOf(point));
    dispatch(UPDATE_ROLE_TRAIN_INFO, message);
}

void CardRoleManager::onAcupointLevel(const s2c::ACUPOINT_LEVEL_UP_RESULT& message) {
    hideLoading();
    play_chongxue();
    if (const HeroPtr hero = getRoleByGmid(message.instanceId.value_or(0)); hero && message.acupointInfo)
        hero->SetAcupointInfo(pointOf(*message.acupointInfo));
    dispatch(ACUPOINT_LEVEL_UP_RESULT, message);
}

void CardRoleManager::onAcupointBreach(const s2c::ACUPOINT_BREACH_RESULT& message) {
    hideLoading();
    // Stored on failure as well as success, since both answers bring the rate and time the next
    // countdown starts from.
    breachInfo = {message.lastTime, message.totalRate, message.waitRemain};
    if (message.success.value_or(false))
        play_chongxue();
    else
        play_chongxuefail();
    if (const HeroPtr hero = getRoleByGmid(message.instanceId.value_or(0)); hero && message.acupointInfo)
        hero->SetAcupointInfo(pointOf(*message.acupointInfo));
    dispatch(ACUPOINT_BREACH_RESULT, message);
}

void CardRoleManager::onQimen(const s2c::QUERY_QIMEN_MSG_RESULT& message) {
    hideLoading();
    // A node or breakthrough the tables do not hold is refused whole: the heroes keep the layers they have.
    if (!model::inRange(message.id.value_or(0), 0, model::highestId(data::QimenConfigData()), "qimen node") ||
        !model::inRange(message.breachLevel.value_or(0), 0, model::highestId(data::QimenBreachConfigData()),
                        "qimen breakthrough"))
        return;
    // Kept here for the heroes built later; every hero held now rebuilds its qimen layers.
    qimenInfo = QimenInfo{message.id, message.breachLevel};
    // Missing values reach the heroes as 0, while qimenInfo keeps them as received.
    for (const HeroPtr& hero : allHeroes()) hero->setQimenInfo(message.id.value_or(0), message.breachLevel.value_or(0));
    dispatch(QUERY_QIMEN_MSG_RESULT);
}

void CardRoleManager::onQimenInject(const s2c::QIMEN_INJECT_MSG_RESULT&) {
    hideLoading();
    dispatch(QIMEN_INJECT_SUCCESS);
}

void CardRoleManager::onQimenBreach(const s2c::QIMEN_BREACH_MSG_RESULT&) {
    hideLoading();
    dispatch(QIMEN_BREACH_SUCCESS);
}

void CardRoleManager::onCheckName(const s2c::CHECK_SENSITIVE_VOCABULARY_RESPONSE& message) {
    hideLoading();
    // Listeners get a list of one number; a missing result is passed on as 1.
    dispatch(CHECK_SENSITIVE_VOCABULARY_RESPONSE, std::vector<int>{message.result.value_or(1)});
}

// ---- can-grow tests ------------------------------------------------------------------------------------------------

bool CardRoleManager::checkRoleCanStarUp(const CardRole* hero) const {
    // The tests are the star cap, souls, a row for the next star, hero level and extra goods.
    // Unlike roleStarUp, nothing here tells the player what is short.
    if (!hero || hero->starlevel >= hero->maxStar) return false;
    if (hero->getHaveSoulNum() < hero->getUpstarNeedSoulNum()) return false;
    const auto rows = data::RoleTalentData().GetRoleStarInfoByRoleId(hero->id);
    const auto* next = rows.objectAt(hero->starlevel + 1);
    // A hero at star 3 is judged by the entry for star 4, and its level must have reached the one
    // that entry names.
    if (!next || (*next)->role_level > hero->level) return false;
    const auto other = data::stringToNumberTable((*next)->other_goods_id, "_");
    if (other.size() >= 2 && other[0] && other[1]) {
        const auto* me = player();
        if (!me || me->bagCount(static_cast<int>(*other[0])) < *other[1]) return false;
    }
    return true;
}

bool CardRoleManager::isHaveCanStarUp() const {
    for (const HeroPtr& hero : allHeroes())
        if (checkRoleCanStarUp(hero.get())) return true;
    return false;
}

// Answers whether the hero can take experience, that is, checkRoleCanExpUp for a held hero; an
// unknown id gives false.
bool CardRoleManager::isCanTransfer(HeroGmId gmId) const {
    const HeroPtr hero = getRoleByGmid(gmId);
    return hero && checkRoleCanExpUp(hero.get());
}

// Walks the whole item table on each call and returns the ids alone, whether or not the bag holds
// them.
std::vector<int> CardRoleManager::experienceItems() {
    std::vector<int> ids;
    for (const auto& row : data::ItemData())
        if (row.type == kSoulType && row.kind == kExperienceKind) ids.push_back(row.id);
    return ids;
}

bool CardRoleManager::checkRoleCanEquip(const CardRole* hero) const {
    const auto* me = player();
    if (!hero || !me) return false;
    // Slots are numbered from 1. Only open, empty ones count, so a better piece for a filled slot
    // does not make this true.
    for (int kind = 1; kind <= CardRole::kEquipSlots; ++kind) {
        if (!EquipmentManager::isSlotOpen(kind)) continue;
        if (hero->getEquipment().GetEquipByType(kind)) continue;
        if (askFeature<EquipmentManager>(false, [kind](auto& e) { return e.getIsHaveEquip(kind); })) return true;
    }
    return false;
}

bool CardRoleManager::checkRoleCanChongXue(const CardRole* hero) const {
    auto* me = player();
    if (!hero || !me || !functionOpen(kMeridianFunction, me->getLevel())) return false;
    const int bonus = hero->getExtraLianTiAttri().meridians;  // body forging lifts the meridian cap
    const auto* point = hero->GetAcupointInfo(hero->getCurrentAcupointIndex());
    const int level = point ? point->level : 0;
    // With hero level 30 and a bonus of 5, a point at level 34 can still rise and one at 35 can't.
    if (level >= hero->level + bonus) return false;
    // No row means no further level, so the answer is false, where upLevelAcupont would still send
    // its request.
    const auto* cost = data::MeridianConsume().objectByID(level + 1);
    return cost && cost->cost <= me->getResValueByType(static_cast<data::EnumDropType>(cost->type));
}

bool CardRoleManager::checkRoleCanSkillUp(const CardRole* hero) const {
    auto* me = player();
    if (!hero || !me) return false;
    const int cap = me->getRoleSkillMax();
    std::vector<SpellRef> entries;
    // For the player's own hero only the chosen skills count; for the others, every skill they
    // have.
    if (hero->getIsMainPlayer()) {
        for (const auto& s : hero->leadingRoleSpellList)
            if (s.choice) entries.push_back(s.spellId);
    } else {
        entries = hero->spellLevelIdList;
    }
    // The cost is the skill's own at that level: a key skill's level costs nothing, an unknown skill has no level.
    auto& levels = Game::current().get<data::BaseDataManager>().skillLevels();
    for (const auto& entry : entries) {
        // A skill is held back by two limits, the hero's level and the player's skill cap; having
        // reached either is enough to pass it over.
        if (entry.level >= hero->level || entry.level >= cap) continue;
        // The row is that of the present level, not the next: a skill at level 5 pays the cost
        // written in row 5.
        const data::SkillLevelRecord* row = levels.getInfoBySkillAndLevel(entry.skillId, entry.level);
        if (!row) continue;
        if (me->isEnoughCoin(row->uplevel_cost, false) &&
            me->isEnoughTimes(data::EnumRecoverableResType::SKILL_POINT, 1, false))
            return true;
    }
    return false;
}

bool CardRoleManager::checkRoleCanExpUp(const CardRole* hero) const {
    const auto* me = player();
    // A hero stops taking experience at the player's own level, so an equal level already gives
    // false.
    if (!hero || !me || hero->level >= me->getLevel()) return false;
    for (const int id : experienceItems())
        if (me->bagCount(id) > 0) return true;
    return false;
}

// Joins the separate roads, and the first open one settles it: a martial book, equipment, the
// meridians, skills, experience, then a star.
bool CardRoleManager::checkRoleCanStronger(const CardRole* hero) const {
    auto* me = player();
    if (!hero || !me) return false;
    auto* martial = Game::current().find<growth::MartialManager>();
    if (martial && martial->isHaveBook(*hero)) return true;
    if (checkRoleCanEquip(hero) || checkRoleCanChongXue(hero)) return true;
    // With 9 points this road stays shut, even though checkRoleCanSkillUp on its own would be
    // content with one.
    if (me->isEnoughTimes(data::EnumRecoverableResType::SKILL_POINT, kSkillPointsForStronger, false) &&
        checkRoleCanSkillUp(hero))
        return true;
    return checkRoleCanExpUp(hero) || checkRoleCanStarUp(hero);
}

bool CardRoleManager::bookIsCanBeLearn(int itemId) {
    const auto* goods = data::ItemData().objectByID(itemId);
    if (!goods || goods->itemType() != data::EnumGameItemType::Book) {
        logInfo("not a martial book: " + std::to_string(itemId));
        return false;
    }
    auto* martial = Game::current().find<growth::MartialManager>();
    if (!martial) return false;
    // The begin and end come from two separate calls, so getUsedCardList must hand out the same
    // container both times. Its entries can be empty, hence the test for h below.
    const std::vector<HeroPtr> used(getUsedCardList().begin(), getUsedCardList().end());
    return std::any_of(used.begin(), used.end(),
                       [&](const HeroPtr& h) { return h && martial->bookIsCanBeLearn(*h, itemId); });
}

// Goes by checkRoleCanStronger, so any road of growth open to a hero in use makes it true, not
// just a book. Empty entries are harmless, because that test gives false for null.
bool CardRoleManager::isHaveBook() {
    std::vector<HeroPtr> used;
    for (const HeroPtr& hero : getUsedCardList()) used.push_back(hero);
    return std::any_of(used.begin(), used.end(), [this](const HeroPtr& h) { return checkRoleCanStronger(h.get()); });
}

bool CardRoleManager::isHaveEquipBookAll() const {
    for (const HeroPtr& hero : allHeroes()) {
        bool all = true;
        // Martial slots count from 1, so index 0 is never looked at. The loop ends at the first
        // empty slot, and one hero with every slot filled is enough.
        for (int slot = 1; slot <= CardRole::kMartialSlots && all; ++slot) all = hero->martialList[slot] != nullptr;
        if (all) return true;
    }
    return false;
}

BreachCountdown CardRoleManager::getBreachCutDownTime() const {
    auto* me = player();
    // Without a player the time is 0, which breachCountdown turns into no time elapsed.
    return breachCountdown(breachInfo.lastTime, breachInfo.totalRate, me ? me->getNowtime() : 0);
}

bool CardRoleManager::checkCanBreach(int pointId, int breachLevel) {
    // Node 48 allows breakthroughs up to 48 / 24 = 2, so it is true at breach level 1 and false at
    // 2. Node 50 is between steps and always false, as is node 0.
    return pointId > 0 && pointId % kQimenStep == 0 && breachLevel < pointId / kQimenStep;
}

int CardRoleManager::getTrainMaxLevel(HeroGmId gmId) const {
    const HeroPtr hero = getRoleByGmid(gmId);
    const auto* row = hero ? data::MeridianConfigure().findByRoleId(hero->id) : nullptr;
    // 0 stands for both an unknown hero and a hero without a row.
    return row ? row->max_level : 0;
}

bool CardRoleManager::checkCanGradeUp(const CardRole* hero) const {
    if (!hero) return false;
    // Rows are keyed by hero and present quality together; a quality without a row can't be raised
    // any further.
    const auto* row = data::QualityDevelopConfig().findFirst(
        [&](const data::QualityDevelopRow& r) { return r.id == hero->id && r.quality == hero->quality; });
    if (!row) return false;
    const int qimen = qimenInfo ? qimenInfo->level.value_or(0) : 0;
    // Qimen is compared by its breakthrough level, not by the node reached, and counts as 0 until
    // the server has sent it.
    return qimen >= row->qimen && hero->starlevel >= row->star_level;
}

void CardRoleManager::initQualityUpIdList() {
    qualityUpIdList.clear();
    // A hero with rows for several qualities ends up as one entry, so the size logged below counts
    // heroes, not table rows. Clearing first lets this be run again.
    for (const auto& row : data::QualityDevelopConfig()) qualityUpIdList[row.id] = row.id;
    logDebug("quality grade-up rows: " + std::to_string(qualityUpIdList.size()));
}

// Moves the kept node on by one and announces it without asking the server. The heroes' layers are
// not rebuilt, and the next accepted onQimen answer overwrites the value.
void CardRoleManager::test() {
    QimenInfo info = qimenInfo.value_or(QimenInfo{0, 0});
    info.idx = info.idx.value_or(0) + 1;
    info.level = info.level.value_or(0);
    qimenInfo = info;
    dispatch(QIMEN_INJECT_SUCCESS);
}

}  // namespace nf::model
