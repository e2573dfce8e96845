/*
 * Sends the prayer wheel's requests and turns the server's replies into the state its screens
 * read. The request methods raise the loading sign before they send, and the reply handlers, bound
 * in the constructor, take it down again. The configuration and record handlers write their maps
 * and list first and raise their event last, so a listener that reads the getters finds the new
 * state. The prayer reply is not stored but travels with its event, and the selection is stored
 * when it is requested, not when it is answered.
 */
#include "game/features/prayer_wheel/LangHuanManager.h"

#include <charconv>

#include "framework/core/QKArray.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/prayer_wheel/LangHuanChooseLayer.h"
#include "game/features/prayer_wheel/LangHuanMainLayer.h"
#include "game/features/prayer_wheel/LangHuanRecodeLayer.h"

namespace nf::prayer_wheel {
namespace {

constexpr int kGoods = int(data::EnumDropType::GOODS);

// Accepts a text only when the whole of it is one decimal number: "12" gives 12, while "", "12x",
// " 12" and a number too large for long long give none. The end pointer is compared because
// from_chars stops quietly at the first character that is no digit.
std::optional<long long> numberOf(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void openPopup(std::string_view path) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(path, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace

LangHuanManager::LangHuanManager() {
    addProto(&LangHuanManager::onConfig);
    addProto(&LangHuanManager::onSelect);
    addProto(&LangHuanManager::onPray);
    addProto(&LangHuanManager::onRecords);
}

// After this getRewardPool(kind) gives null again until the next configuration arrives, and
// pointers taken from the pools before are dead.
void LangHuanManager::restart() {
    rewardPoolInfo_.clear();
    selectPoolInfo_.clear();
    recordInfo_.clear();
}

void LangHuanManager::requestConfigInfo() {
    showLoading();
    send(c2s::LANG_BLESSED_CONFIG_REQUEST{});
}

void LangHuanManager::requestSeletPool(std::map<int, Selection> selection) {
    // The parameter is empty after the move, so the loop below has to read the member.
    selectPoolInfo_ = std::move(selection);
    std::vector<c2s::LangSlot> list;
    // Free slots are left out of the request: with slots 1 and 4 filled, two entries go out, each
    // carrying its own slot number.
    for (const auto& [slot, s] : selectPoolInfo_)
        if (s.id) list.push_back({*s.id, slot, s.kind.value_or(0)});
    showLoading();
    send(c2s::LANG_BLESSED_SELET_REQUEST{list});
}

void LangHuanManager::requestPray(int count) {
    showLoading();
    send(c2s::LANG_BLESSED_PRAY_REQUEST{count});
}

void LangHuanManager::requestPrayRecord(int type) {
    showLoading();
    send(c2s::LANG_BLESSED_HISTORY_REQUEST{type});
}

// Once a configuration has come, both kinds have an entry, so an empty pool gives a pointer to an
// empty map and not null. A later configuration replaces the rewards inside, so a PoolReward
// pointer must not be kept across it.
const std::map<int, PoolReward>* LangHuanManager::getRewardPool(int kind) const {
    const auto it = rewardPoolInfo_.find(kind);
    return it == rewardPoolInfo_.end() ? nullptr : &it->second;
}

// A free slot has no id and so equals no number, not even 0.
bool LangHuanManager::isGoodsInSelect(int id) const {
    for (const auto& [slot, s] : selectPoolInfo_)
        if (s.id == id) return true;
    return false;
}

void LangHuanManager::openLangHuanMainLayer() {
    requestConfigInfo();
    openPopup(LangHuanMainLayer::kPath);
}

void LangHuanManager::openLangHuanChooseLayer() { openPopup(LangHuanChooseLayer::kPath); }

void LangHuanManager::openLangHuanRecodeLayer() { openPopup(LangHuanRecodeLayer::kPath); }

void LangHuanManager::showRuleLayer() { the<connection::CommonManager>().showRuleLyaer("langhuanfd"); }

std::vector<data::DropRecord> LangHuanManager::parseRewards(std::string_view text) {
    std::vector<data::DropRecord> out;
    if (text.empty()) return out;
    // A piece that does not parse is dropped and the others keep their order:
    // "1_500_3|1_501_x|1_502" gives one record, item 500 with number 3.
    for (const std::string& piece : text::split(text, "|").value_or(std::vector<std::string>{})) {
        const auto fields = text::split(piece, "_").value_or(std::vector<std::string>{});
        // The second and third fields are read below, so a shorter piece must be passed over
        // first; fields after the third are ignored.
        if (fields.size() < 3) continue;
        const auto item = numberOf(fields[1]), number = numberOf(fields[2]);
        if (item && number) out.push_back({kGoods, int(*item), *number});
    }
    return out;
}

void LangHuanManager::onConfig(const s2c::LANG_BLESSED_CONFIG_RESPONSE& message) {
    hideLoading();
    // The pools are gathered apart and then put in place whole, so a reward missing from this
    // reply does not linger from the last one.
    std::map<int, PoolReward> top, fine;
    for (const auto& record : message.items.value_or(std::vector<s2c::LangPoolReward>{})) {
        const int kind = record.kind.value_or(0);
        // A record without a kind reads as 0 and is dropped here like other unknown kinds. Of two
        // records with the same id in one pool, the later wins.
        if (kind != PoolType_Treasures && kind != PoolType_Boutique) continue;
        (kind == PoolType_Treasures ? top : fine)[record.id.value_or(0)] =
            PoolReward{record, record.goodId.value_or(0), kGoods};
    }
    rewardPoolInfo_[PoolType_Treasures] = std::move(top);
    rewardPoolInfo_[PoolType_Boutique] = std::move(fine);
    for (const auto& chosen : message.selected.value_or(std::vector<s2c::LangSelected>{})) {
        const auto slot = numberOf(chosen.index.value_or(""));
        // The index arrives as text and must be a whole number from 1 to 8: "8" is taken, while
        // "0", "9" and a missing index are skipped.
        if (!slot || *slot < 1 || *slot > zhuanPanNum) continue;
        selectPoolInfo_[int(*slot)] = Selection{int(*slot), chosen.id, chosen.kind};
    }
    dispatch(LangBlessedConfigResponse);
}

void LangHuanManager::onSelect(const s2c::LANG_BLESSE_SELECT_RESPONSE&) {
    hideLoading();
    dispatch(LangBlesseSelectResponse);
}

void LangHuanManager::onPray(const s2c::LANG_BLESSED_PRAY_RESPONSE& message) {
    hideLoading();
    dispatch(LangBlessedPrayResponse, message);
}

void LangHuanManager::onRecords(const s2c::LANG_BLESSED_HISTORY_RESPONSE& message) {
    hideLoading();
    QKArray<PrayerRecord> records;
    for (const auto& r : message.records.value_or(std::vector<s2c::LangRecord>{}))
        records.push(PrayerRecord{r.time.value_or(0), r.playerName, parseRewards(r.rewards.value_or(""))});
    // Newest first, which is the order the record screen shows; a record without a time counts as
    // 0 and sinks to the end.
    records.sort([](const PrayerRecord& a, const PrayerRecord& b) { return a.time > b.time; });
    // The list is replaced, not extended, so the replies for the two record types do not mix.
    recordInfo_.clear();
    for (const auto& r : records) recordInfo_.push_back(r);
    dispatch(LangBlessedRecord);
}

}  // namespace nf::prayer_wheel
