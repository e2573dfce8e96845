/*
 * Keeps the player's heart methods and their fragments in one list, sends the requests that change
 * them and applies the replies. Records from the server pass through addCardXinFa, which updates a
 * held method in place or appends a new one, and removals pass through sellXinFaByGmid. The reply
 * handlers change the list, the methods or their heroes first and then dispatch an event for the
 * screens. Queries scan that same list, and selling works out a refund preview that the player
 * confirms before the request is sent.
 */
#include "game/features/growth/XinFaManager.h"

#include <cmath>
#include <map>

#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/HeartMethodGemTables.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/retirement/HermitSure.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::growth {

namespace {

// getAllXinFa and getXinFaByIndex let only this kind through; the special kind below has base sell
// values of its own.
constexpr int kMethodKind = 1;
constexpr int kSpecialKind = 2;
/// Refining and recast open from this quality, with their server switches.
constexpr int kNingLianQuality = 4;
// A percentage, used when the constants hold no rate; kPercent turns it into a share.
constexpr double kDefaultSellRate = 75;
constexpr int kZhuXin = static_cast<int>(data::EnumDropType::ZHUXIN);

/// A single record message carries the method record's fields under the same names.
template <class T>
s2c::HeroHeartMethodRecord recordOf(const T& m) {
    // The fields are matched by position, so their order must stay that of the record's members;
    // two swapped fields of the same type would still compile.
    return {m.instanceId, m.itemId, m.practiceId, m.breachId, m.roleId, m.number, m.concise, m.gemInfo, m.recast};
}

// The method is read without a check, so it must not be null.
bool isType(const XinFaPtr& m, int type) { return m->getConfigType() == type; }

/// True when the bag holds fewer of some goods than the method's next `times` practice levels take together (levels
/// past the top take nothing), and then the player is told which: each level is paid on its own row, and five levels
/// can ask for more than the one the practice page prices.
bool shortForPractice(const CardXinFa& m, int times) {
    // Costs are added up per item before the bag is asked, because several levels may take the
    // same item: five levels at 10 each need 50, though 10 would pass each level on its own.
    std::map<int, std::int64_t> goods;
    // The levels paid for start after the current one: level 8 with 5 times covers 9 to 13.
    for (int level = m.level + 1; level <= m.level + times; ++level)
        for (const auto& text : data::KongfuXiuLianData().GetCostByQualityAndLv(m.quality, level, m.getGrowthType()))
            for (const auto& cost : data::parseDropRecords(text))
                if (cost.type == kGoods && cost.itemId && cost.number) goods[*cost.itemId] += *cost.number;
    for (const auto& [item, count] : goods)
        if (the<model::BagManager>().tellShort(item, count)) return true;
    return false;
}

}  // namespace

// Worn methods come first, then higher power, then higher quality, then the larger instance id.
// The id settles ties, which keeps the order the same from one sort to the next.
bool xinFaListOrder(const XinFaPtr& a, const XinFaPtr& b) {
    if (a->isWorn() != b->isWorn()) return a->isWorn();
    if (a->getpower() != b->getpower()) return a->getpower() > b->getpower();
    if (a->quality != b->quality) return a->quality > b->quality;
    return a->instanceId > b->instanceId;
}

// Each handler is registered for the message type it takes, so a new reply needs both its handler
// and a line here.
XinFaManager::XinFaManager() {
    addProto(&XinFaManager::updateXinFaList);
    addProto(&XinFaManager::updateSingleXinFaList);
    addProto(&XinFaManager::onSynthesis);
    addProto(&XinFaManager::HeartMethodChange);
    addProto(&XinFaManager::reciveXiuLianData);
    addProto(&XinFaManager::onTopoResponse);
    addProto(&XinFaManager::onReceiveXinFaEquip);
    addProto(&XinFaManager::onReceiveXinFaUnEquip);
    addProto(&XinFaManager::UpdateXinFaSell);
    addProto(&XinFaManager::onReceiveXinFaNingLian);
    addProto(&XinFaManager::onReceiveXinFaGemInfo);
    addProto(&XinFaManager::ResponseHeartExChange);
}

XinFaManager::~XinFaManager() = default;

void XinFaManager::restart() {
    // The methods are disposed of before the list lets go of them; a pointer still held elsewhere
    // then refers to a disposed method.
    for (const auto& method : XinFaList) method->dispose();
    XinFaList.clear();
}

int XinFaManager::MAX_QUALITY() const { return data::KongfuComData().getXinFaMaxQuality(); }
int XinFaManager::MAX_LEVEL() const { return data::KongfuXiuLianData().GetXiuLianMaxLv(); }

// ---- requests ------------------------------------------------------------------------------------------------------

void XinFaManager::sendHeartMethodMerge(int templateId) { send(c2s::REQUEST_HEART_METHOD_SYNTHESIS{templateId}); }

void XinFaManager::sendHeartMethodXiuLian(std::int64_t instanceId, int times, model::HeroGmId wearer) {
    // This check comes before showLoading because the mask is taken down by a reply, and none
    // would come for a request that was not sent. By the time it returns, the player has been told
    // what is short.
    if (const XinFaPtr m = getXinFaByGmId(instanceId); m && shortForPractice(*m, times)) return;
    showLoading();
    send(c2s::REQUEST_HEART_METHOD_PRACTICE{instanceId, times, wearer});
}

void XinFaManager::sendHeartMethodBreach(std::int64_t instanceId, model::HeroGmId wearer) {
    showLoading();
    send(c2s::REQUEST_HEART_METHOD_BREACH{instanceId, wearer});
}

void XinFaManager::sendHeartMethodNingLian(std::int64_t instanceId, int hole) {
    showLoading();
    send(c2s::REQUEST_HEART_CONCISE{instanceId, hole});
}

void XinFaManager::sendHeartMethodGemMosaic(std::int64_t instanceId, int hole, int gemId) {
    // A gem id of 0 skips the bag check, as it names no item to look for.
    if (gemId != 0 && the<model::BagManager>().tellShort(gemId, 1)) return;
    showLoading();
    send(c2s::REQUEST_HEART_GEM_MOSAIC{instanceId, hole, gemId});
}

void XinFaManager::sendHeartMethodGemUnMosaic(std::int64_t instanceId, int hole) {
    showLoading();
    send(c2s::REQUEST_HEART_GEM_UN_MOSAIC{instanceId, hole});
}

void XinFaManager::sendRequestHeArtRecast(std::int64_t instanceId, int slot) {
    showLoading();
    send(c2s::REQUEST_HEART_RECAST{instanceId, slot});
}

void XinFaManager::sendEquipHeartMethod(model::HeroGmId hero, std::int64_t instanceId, int templateId) {
    showLoading();
    send(c2s::REQUEST_EQUIP_HEART_METHOD{hero, instanceId, templateId});
}

void XinFaManager::sendUnEquipHeartMethod(model::HeroGmId hero, std::int64_t instanceId) {
    showLoading();
    send(c2s::REQUEST_UNEQUIP_HEART_MEHOD{hero, instanceId});
}

void XinFaManager::sendXinfaZhiHuan(std::int64_t instanceId, int templateId) {
    showLoading();
    send(c2s::REQUEST_HEART_EXCHANGE{instanceId, templateId});
}

void XinFaManager::sendXinFaSell(std::int64_t instanceId) {
    showLoading();
    send(c2s::REQUEST_HEART_METHOD_SELL{instanceId});
    dispatch(XinFaSell);
}

// ---- replies -------------------------------------------------------------------------------------------------------

void XinFaManager::updateXinFaList(const s2c::ALL_HEART_METHOD_INFO& reply) {
    // A reply without a list leaves the held methods alone. One with a list is merged in: methods
    // it does not name stay.
    if (!reply.heartMethodInfo) return;
    for (const auto& record : *reply.heartMethodInfo) addCardXinFa(record);
    // The sort runs once, after all records are in. A method added later goes to the end until the
    // next such reply, and this is why the list queries sort their own results.
    XinFaList.sort(xinFaListOrder);
}

void XinFaManager::updateSingleXinFaList(const s2c::HEART_METHOD_INFO& reply) {
    hideLoading();
    addCardXinFa(recordOf(reply));
    dispatch(HEART_METHOD_CHANGE);
}

void XinFaManager::onSynthesis(const s2c::HEART_METHOD_SYNTHESIS& reply) {
    hideLoading();
    addCardXinFa(recordOf(reply));
    dispatch(HEART_METHOD_CHANGE);
}

void XinFaManager::HeartMethodChange(const s2c::HEART_METHOD_CHANGE& reply) {
    // The list of removals may be absent; the change event goes out all the same.
    if (reply.removeXinfa)
        for (const std::int64_t id : *reply.removeXinfa) {
            // A method that leaves while worn leaves its wearer too.
            if (auto* heroes = heroList())
                if (const auto hero = heroes->getRoleByXinFaInstanceId(id)) hero->delXinFa();
            sellXinFaByGmid(id);
        }
    dispatch(HEART_METHOD_CHANGE);
}

void XinFaManager::reciveXiuLianData(const s2c::HEART_METHOD_PRACTICE& reply) {
    hideLoading();
    // A missing instance id is read as 0, and a method that is not found ends the handler without
    // an event.
    const XinFaPtr method = getXinFaByGmId(reply.instanceId.value_or(0));
    if (!method || !reply.id) return;
    // setdifferLevel is given the new id while the method still holds its old one, so it has to
    // stay ahead of setlevelid.
    method->setdifferLevel(*reply.id);
    method->setlevelid(*reply.id);
    dispatch(UpLevel);
}

void XinFaManager::onTopoResponse(const s2c::HEART_METHOD_BREACH& reply) {
    hideLoading();
    const XinFaPtr method = getXinFaByGmId(reply.instanceId.value_or(0));
    if (!method || !reply.id) return;
    // The star id is stored before the event, so listeners that read the method see the new star.
    method->setstarid(*reply.id);
    dispatch(XinfaTupoBreach, XinFaBreach{method->instanceId, *reply.id});
}

void XinFaManager::onReceiveXinFaEquip(const s2c::EQUIP_HEART_METHOD& reply) {
    hideLoading();
    auto* heroes = heroList();
    // heroList may give nothing; the hero then stays null and the check below ends the handler
    // with the mask already down.
    const auto hero = heroes ? heroes->getRoleByGmid(reply.roleId.value_or(0)) : nullptr;
    const XinFaPtr method = getXinFaByGmId(reply.heartMid.value_or(0));
    if (!hero || !method) return;
    // The method leaves the hero who wore it before, so that no two heroes count it.
    if (const auto previous = heroes->getRoleByXinFaInstanceId(method->instanceId); previous && previous != hero)
        previous->delXinFa();
    // The hero's own former method comes off before the new one goes on, and the attributes are
    // worked out only once the new one is in place.
    hero->delXinFa();
    hero->setXinFa(method);
    hero->updateXinFaAttr();
    dispatch(EQUIP_OPERATION, XinFaWearing{hero->gmId, method});
    dispatch(XinFaChangeEnd);
}

void XinFaManager::onReceiveXinFaUnEquip(const s2c::UN_EQUIP_HEART_MEHOD& reply) {
    hideLoading();
    auto* heroes = heroList();
    // The wearer is found through the method, not through a hero named in the reply, so a method
    // that no hero wears changes nothing.
    const auto hero = heroes ? heroes->getRoleByXinFaInstanceId(reply.heartMid.value_or(0)) : nullptr;
    const XinFaPtr method = getXinFaByGmId(reply.heartMid.value_or(0));
    if (!hero || !method) return;
    hero->delXinFa();
    dispatch(UNEQUIP_OPERATION, XinFaWearing{hero->gmId, method});
    dispatch(XinFaChangeEnd);
}

void XinFaManager::UpdateXinFaSell(const s2c::HEART_METHOD_SELL& reply) {
    hideLoading();
    if (!reply.instanceId) return;
    // Removed before the event, so that a screen redrawing on it no longer finds the method.
    sellXinFaByGmid(*reply.instanceId);
    dispatch(XinFaSell);
}

void XinFaManager::onReceiveXinFaNingLian(const s2c::HEART_METHOD_CONCISE_INFO& reply) {
    hideLoading();
    // Fields absent from the reply are passed on as 0, so listeners may meet an instance id or
    // hole of 0.
    dispatch(NingLian, XinFaHoleChange{reply.instanceId.value_or(0), reply.pos.value_or(0), reply.level.value_or(0)});
}

void XinFaManager::onReceiveXinFaGemInfo(const s2c::HEART_METHOD_GEM_INFO& reply) {
    hideLoading();
    dispatch(GemInfo, XinFaGemChange{reply.instanceId.value_or(0), reply.pos.value_or(0), reply.gemId.value_or(0)});
}

void XinFaManager::ResponseHeartExChange(const s2c::RESPONSE_HEART_EXCHANGE&) {
    hideLoading();
    dispatch(RESPONSE_HEART_EXCHANGE);
}

// ---- the list ------------------------------------------------------------------------------------------------------

XinFaPtr XinFaManager::addCardXinFa(const s2c::HeroHeartMethodRecord& record) {
    // A record without a template id, or with 0, describes no method: nothing is added and the
    // caller gets null.
    if (record.itemId.value_or(0) == 0) return nullptr;
    // A held method is updated in place rather than replaced, so pointers to it kept elsewhere see
    // the new data and the list never gains a second entry for the same id.
    if (const XinFaPtr held = getXinFaByGmId(record.instanceId.value_or(0))) {
        held->setData(record);
        return held;
    }
    auto method = std::make_shared<CardXinFa>(record.instanceId.value_or(0));
    method->setData(record);
    dispatch(HeartMethodMerge, method->instanceId);
    XinFaList.push(method);
    return method;
}

void XinFaManager::sellXinFaByGmid(std::int64_t instanceId) {
    // An id that is not held is ignored. The wearer is not touched here, which is why
    // HeartMethodChange takes the method off its hero before calling this.
    if (const XinFaPtr method = getXinFaByGmId(instanceId)) XinFaList.removeObject(method);
}

// ---- queries -------------------------------------------------------------------------------------------------------

XinFaPtr XinFaManager::getXinFaByGmId(std::int64_t instanceId) const {
    for (const auto& method : XinFaList)
        if (method->instanceId == instanceId) return method;
    return nullptr;
}

// Gives the first match in list order; several methods can share one template, so this does not
// single out a copy.
XinFaPtr XinFaManager::getItemById(int templateId) const {
    for (const auto& method : XinFaList)
        if (method->config && method->config->id == templateId) return method;
    return nullptr;
}

namespace {

// Picks the methods that pass the test into a new array and sorts that, leaving the order of the
// manager's own list as it was.
template <class Pred>
XinFaArray ordered(const XinFaArray& all, Pred keep) {
    XinFaArray picked;
    for (const auto& method : all)
        if (keep(method)) picked.push(method);
    picked.sort(xinFaListOrder);
    return picked;
}

}  // namespace

// Leaves out the special kind as well as fragments, unlike the worn and unworn lists below, which
// test only the type.
XinFaArray XinFaManager::getAllXinFa() const {
    return ordered(XinFaList, [](const XinFaPtr& m) {
        return isType(m, CardXinFa::kMethodType) && m->getConfigKind() == kMethodKind;
    });
}

XinFaArray XinFaManager::getAllXinFaPiece() const {
    return ordered(XinFaList, [](const XinFaPtr& m) { return isType(m, CardXinFa::kFragmentType); });
}

XinFaArray XinFaManager::getAllUnEquippedXinFa() const {
    return ordered(XinFaList, [](const XinFaPtr& m) { return isType(m, CardXinFa::kMethodType) && !m->isWorn(); });
}

XinFaArray XinFaManager::getAllEquippedXinFa() const {
    return ordered(XinFaList, [](const XinFaPtr& m) { return isType(m, CardXinFa::kMethodType) && m->isWorn(); });
}

// Fragments are counted by the number on their entry, not by how many entries there are; a
// template that is not held gives 0.
int XinFaManager::getXinFaPieceNumById(int templateId) const {
    const XinFaPtr method = getItemById(templateId);
    return method ? method->number : 0;
}

// Counts list entries of the template, whatever their number field says.
int XinFaManager::getIdenticalXinFaMaxNumById(int templateId) const {
    int n = 0;
    for (const auto& method : XinFaList) n += method->config && method->config->id == templateId ? 1 : 0;
    return n;
}

int XinFaManager::getIdenticalXinFaMAxNum() const {
    int n = 0;
    for (const auto& method : XinFaList) n += isType(method, CardXinFa::kMethodType) ? 1 : 0;
    return n;
}

// Counts the other copies of a template that are still untouched: star 0, level 1, unworn and with
// the first hole at 0. Of four copies, where one is the method asked about and one is worn, at
// most two count.
int XinFaManager::getIdenticalXinFaStuffNum(int templateId, std::int64_t instanceId) const {
    int n = 0;
    for (const auto& method : XinFaList)
        if (method->config && method->config->id == templateId && method->instanceId != instanceId &&
            method->star == 0 && method->level == 1 && !method->isWorn() && method->gemHole[0] == 0)
            ++n;
    return n;
}

// Positions start at 1, and 0 means not held; getXinFaByIndex answers null for 0, so the two can
// be chained.
int XinFaManager::getXinFaIndexByGmid(std::int64_t instanceId) const {
    int position = 0;
    for (const auto& method : XinFaList) {
        ++position;
        if (method->instanceId == instanceId) return position;
    }
    return 0;
}

// Starts at the position itself and walks one way past fragments and special methods. If 3 and 4
// are fragments and 5 is an ordinary method, going forward from 3 gives 5. It does not wrap:
// walking off either end gives null.
XinFaPtr XinFaManager::getXinFaByIndex(int position, bool forward) const {
    const int n = XinFaList.length();
    for (int tried = 0; tried < n; ++tried) {
        if (position < 1 || position > n) return nullptr;
        const XinFaPtr& method = *XinFaList.objectAt(position);
        if (isType(method, CardXinFa::kMethodType) && method->getConfigKind() == kMethodKind) return method;
        position += forward ? 1 : -1;
    }
    return nullptr;
}

// Needs a held method, the server's switch and a high enough quality; an unknown id counts as
// closed. IsMingXinOpen works the same way with its own switch.
bool XinFaManager::IsNingLianOpen(std::int64_t instanceId) const {
    const XinFaPtr method = getXinFaByGmId(instanceId);
    return method && the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::XinFaNingLian) &&
           method->quality >= kNingLianQuality;
}

bool XinFaManager::IsMingXinOpen(std::int64_t instanceId) const {
    const XinFaPtr method = getXinFaByGmId(instanceId);
    return method && the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::XinFaMingXin) &&
           method->quality >= kNingLianQuality;
}

XinFaArray XinFaManager::getListForBag() const {
    XinFaArray methods, fragments;
    for (const auto& m : XinFaList) {
        if (isType(m, CardXinFa::kMethodType) && !m->isWorn()) methods.push(m);
        if (isType(m, CardXinFa::kFragmentType)) fragments.push(m);
    }
    // Methods go by power first and fragments, below, by quality first. They are sorted apart and
    // then joined, so fragments come after the methods however strong they are.
    methods.sort([](const XinFaPtr& a, const XinFaPtr& b) {
        if (a->getpower() != b->getpower()) return a->getpower() > b->getpower();
        if (a->quality != b->quality) return a->quality > b->quality;
        return a->instanceId > b->instanceId;
    });
    fragments.sort([](const XinFaPtr& a, const XinFaPtr& b) {
        if (a->quality != b->quality) return a->quality > b->quality;
        if (a->getpower() != b->getpower()) return a->getpower() > b->getpower();
        return a->instanceId > b->instanceId;
    });
    for (const auto& f : fragments) methods.push(f);
    return methods;
}

// ---- selling -------------------------------------------------------------------------------------------------------

XinFaSellBack xinFaSellBack(const CardXinFa& method) {
    const auto& constants = data::ConstantData();
    const auto* rateRow = constants.objectByID(std::string("KongfuMethodSellbackDiscount"));
    const double r = (rateRow ? rateRow->number : kDefaultSellRate) / kPercent;
    // The base value has a key per quality: quality 4 reads "KongfuMethodSellbackQuality4", and a
    // special method of that quality "KongfuMethodSellbackQuality4Special". Without a row the base
    // is 0.
    std::string baseKey = "KongfuMethodSellbackQuality" + std::to_string(method.quality);
    if (method.getConfigKind() == kSpecialKind) baseKey += "Special";
    const auto* baseRow = constants.objectByID(baseKey);
    const double b = baseRow ? baseRow->number : 0;
    const int growth = method.getGrowthType();
    // Both costs are taken for the star and level reached, with the growth type choosing the rows,
    // so they stand for what was put into the method rather than what comes next.
    const data::PaidCosts tupo = data::KongfuTupoData().GetAllCostByQualityAndLv(method.quality, method.star, growth);
    const data::PaidCosts practice =
        data::KongfuXiuLianData().GetAllCostByQualityAndLv(method.quality, method.level, growth);
    // The first material (pills) comes back at the refund rate on top of the base value. The second is paid in
    // coins: priced at a method's base value it would make a fresh method worth hundreds of times its value, so it
    // earns no heart-method currency.
    const auto num = [](const data::PaidCost& c) { return static_cast<double>(c.itemNum.value_or(0)); };
    const double a = num(tupo[0]) + num(practice[0]);
    // Only the spent material is cut by the rate; the base value is added whole. At a rate of
    // 0.75, 200 pills and a base of 50 give 200 * 0.75 + 50 = 200.
    const double v = a * r + b;
    XinFaSellBack back;
    // The currency is rounded down, and a value of 0 adds no entry.
    if (v != 0) back.entries.push_back({kZhuXin, tupo[0].itemId.value_or(0), static_cast<long long>(std::floor(v))});
    const auto addCounts = [&](const data::MaterialCounts& counts) {
        for (const auto& [item, total] : counts) {
            // Materials are rounded up, unlike the currency: 3 pieces at 0.75 make 2.25 and come
            // back as 3. Anything returned here also marks the method as grown.
            const auto n = static_cast<long long>(std::ceil(static_cast<double>(total) * r));
            back.entries.push_back({kGoods, item, n});
            back.grown = back.grown || n > 0;
        }
    };
    addCounts(data::KongfuGemData().GetAllUpdateCostByQualityAndLv(method.quality, method.gemHole));
    std::vector<data::RefinePosition> slots;
    for (const auto& slot : method.getChongzhuData()) slots.push_back({slot.pos, slot.level});
    addCounts(data::KongfuRefineData().GetAllUpdateConsumeByChongzhu(slots, method.quality));
    // Gems still set in their holes come back whole, one each, without the rate.
    for (int hole = 1; hole <= CardXinFa::kHoles; ++hole)
        if (const auto gem = method.gemId[static_cast<std::size_t>(hole - 1)]; gem && method.getGemPos(hole))
            back.entries.push_back({kGoods, *gem, 1});
    // The currency exceeds the base only if pills were spent on star or level, so this marks a
    // method as grown even when no holes or recast slots were paid for.
    back.grown = back.grown || v > b;
    return back;
}

void XinFaManager::getXinFaSellList(const CardXinFa& method) {
    const XinFaSellBack back = xinFaSellBack(method);
    QKArray<data::RewardDisplay> shown;
    // Entries that have no display are left out of the preview.
    for (const auto& entry : back.entries)
        if (const auto display = data::getReward(entry)) shown.push(*display);
    // The dialogs answer after this call has ended, so they keep the id and the flag by value and
    // not the method, which may be gone by then.
    const std::int64_t instanceId = method.instanceId;
    const bool grown = back.grown;
    retirement::HermitSure::open(shown, data::text("XinFa_sell"), std::nullopt, [this, instanceId, grown] {
        // A method nothing was spent on is sold at the first confirmation; a grown one asks a
        // second time, and only that answer sends the request.
        if (!grown) return sendXinFaSell(instanceId);
        the<connection::CommonManager>().showOperateSureLayer(
            [this, instanceId](const std::any&) { sendXinFaSell(instanceId); }, nullptr,
            {.msg = data::text("Xinfa_tips_more")});
    });
}

void XinFaManager::ServerSwitchChange() { dispatch(ServerSwitchChangeEvent); }

void XinFaManager::BindEffectOnEquip(QKWidget* widget, const CardXinFa* method) {
    // Takes the quality from the method's best recast slot; the overload below serves callers that
    // already have a quality and no method.
    if (!widget || !method) return;
    kit::addRecastEffect(*widget, method->getMaxRecastQuality());
}

void XinFaManager::BindEffectOnEquip(QKWidget* widget, int quality) {
    if (!widget) return;
    kit::addRecastEffect(*widget, quality);
}

}  // namespace nf::growth
