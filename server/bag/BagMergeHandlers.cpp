// Making things of pieces on the stand-in: a hero recruited from its souls, a piece of equipment merged from its
// fragments, goods or a secret key merged from their pieces. Each takes what it costs, gives what it makes, and tells
// the client after the commit: the bag's changes, the new hero or piece, then the reply. Frame goods make their
// head frame.
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "game/data/StringUtil.h"
#include "growth/SkyBookStore.h"
#include "heroes/Heroes.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "messages/profile.h"
#include "profile/HeadFrames.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/EssentialDataColumns.h"
#include "tables/HeadPicFrameDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/ItemPieceMergeDataColumns.h"
#include "tables/RoleDataColumns.h"

namespace nf::server::bag {
namespace {

constexpr int kSoulType = 7;
constexpr int kNormalSoulKind = 1;
constexpr int kHeroDrop = 2;
constexpr int kBagMergeGoods = 1;
constexpr int kKeyType = 25;
constexpr int kFrameGoodsType = 16;

/// Frame goods make the frame they name, once the bag holds as many as the frame's row asks and the frame is not
/// owned: the goods go, the frame comes, marked new, and the client hears of it in a refresh.
void makeFrame(Call& call, int goodsId, int frame) {
    const auto frames = readTable<data::HeadPicFrameDataColumns>(call.server.config().content);
    const auto row = frames.find(frame);
    if (row == frames.end() || row->second.gain_way_id != goodsId || row->second.gain_way_num <= 0 ||
        profile::ownsFrame(call, frame))
        return call.refuse(errors::kBadRequest);
    if (goodsCount(call, goodsId) < row->second.gain_way_num) return call.refuse(errors::kNotEnough);
    Changes changes;
    std::optional<s2c::HEAD_PIC_FRAME_REFRESH_RESULT> refresh;
    {
        Database::Transaction tx(call.server.db());
        takeGoods(call, goodsId, row->second.gain_way_num, changes);
        refresh = profile::grantFrame(call, frame);
        tx.commit();
    }
    pushChanges(call, changes);
    if (refresh) call.push(*refresh);
    call.push(s2c::MERGE_EQUIPMENT_RESULT{goodsId});
}

const bool recruits = Handlers::add<c2s::SUMMON_PALADIN>([](Call& call, const c2s::SUMMON_PALADIN& request) {
    ensureBag(call);
    const int soulId = request.soulId.value_or(0);
    const auto& content = call.server.config().content;
    const auto items = readTable<data::ItemDataColumns>(content);
    const auto soul = items.find(soulId);
    if (soul == items.end() || soul->second.type != kSoulType || soul->second.kind != kNormalSoulKind)
        return call.refuse(errors::kBadRequest);
    const auto roles = readTable<data::RoleDataColumns>(content);
    const auto role = roles.find(soul->second.usable);
    if (role == roles.end()) return call.refuse(errors::kBadRequest);
    const int need = role->second.merge_card_num;
    if (need <= 0 || goodsCount(call, soulId) < need) return call.refuse(errors::kNotEnough);
    auto& db = call.server.db();
    heroes::heroList(call);  // the starter heroes exist before the transaction
    Changes changes;
    std::optional<s2c::HeroRecord> hero;
    {
        Database::Transaction tx(db);
        takeGoods(call, soulId, need, changes);
        hero = heroes::addHero(call, role->first);
        if (hero) tx.commit();  // an owned hero rolls the souls back
    }
    if (!hero) return call.refuse(errors::kBadRequest);
    pushChanges(call, changes);
    call.push(s2c::OBTAIN_PARTNER{*hero});
    // The hero is told as any hero granted is, by name on the got-hero card: the bag pane only hides its button.
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{kHeroDrop, role->first, 1}}});
    call.push(s2c::SUMMON_PALADIN_RESULT{hero->userid});
});

const bool merges = Handlers::add<c2s::MERGE_EQUIPMENT>([](Call& call, const c2s::MERGE_EQUIPMENT& request) {
    ensureBag(call);
    const int pieceId = request.templateId.value_or(0);
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    if (const auto goods = items.find(pieceId); goods != items.end() && goods->second.type == kFrameGoodsType)
        return makeFrame(call, pieceId, goods->second.usable);
    // A sky-book essential is named by itself and made of the pieces its row names.
    const auto essentials = readTable<data::EssentialDataColumns>(call.server.config().content);
    if (const auto e = essentials.find(pieceId); e != essentials.end()) {
        const auto parts = data::stringToNumberTable(e->second.comsume, "_");
        if (parts.size() < 2 || !parts[0] || !parts[1] || *parts[1] <= 0) return call.refuse(errors::kBadRequest);
        const int piece = static_cast<int>(*parts[0]), needed = static_cast<int>(*parts[1]);
        if (goodsCount(call, piece) < needed) return call.refuse(errors::kNotEnough);
        Changes changes;
        Database::Transaction tx(call.server.db());
        takeGoods(call, piece, needed, changes);
        addGoods(call, pieceId, 1, changes);
        tx.commit();
        pushChanges(call, changes);
        return call.push(s2c::MERGE_EQUIPMENT_RESULT{pieceId});
    }
    const auto templates = readTable<data::EquipmentTemplateDataColumns>(call.server.config().content);
    const data::EquipmentTemplateDataColumns* made = nullptr;
    for (const auto& [id, row] : templates)
        if (row.fragment_id == pieceId) {
            made = &row;
            break;
        }
    if (!made || made->merge_num <= 0) return call.refuse(errors::kBadRequest);
    if (goodsCount(call, pieceId) < made->merge_num) return call.refuse(errors::kNotEnough);
    Changes changes;
    Database::Transaction tx(call.server.db());
    takeGoods(call, pieceId, made->merge_num, changes);
    addPiece(call, made->id, changes);
    tx.commit();
    pushChanges(call, changes);
    call.push(s2c::MERGE_EQUIPMENT_RESULT{made->id});
});

/// Merges item pieces by a merge row, num times: the pieces and the row's other costs go, the made item comes.
const bool composes = Handlers::add<c2s::COMPOSITE_ITEM_REQUEST>([](Call& call,
                                                                    const c2s::COMPOSITE_ITEM_REQUEST& request) {
    ensureBag(call);
    const int times = request.num.value_or(0);
    const auto rows = readTable<data::ItemPieceMergeDataColumns>(call.server.config().content);
    const auto row = rows.find(request.id.value_or(0));
    if (row == rows.end() || times <= 0 || row->second.fragment_num <= 0) return call.refuse(errors::kBadRequest);
    const auto& merge = row->second;
    struct Cost {
        int type, id;
        std::int64_t amount;
    };
    std::vector<Cost> costs{{kBagMergeGoods, merge.fragment_id, std::int64_t{merge.fragment_num} * times}};
    for (const auto& part : data::splitAll(merge.other_condition, "|")) {
        const auto n = data::stringToNumberTable(part, "_");
        if (n.size() < 3 || !n[0] || !n[1] || !n[2] || *n[2] <= 0) continue;
        costs.push_back({static_cast<int>(*n[0]), static_cast<int>(*n[1]), static_cast<std::int64_t>(*n[2]) * times});
    }
    for (const auto& cost : costs) {
        if (cost.type != kBagMergeGoods && !call.holds(cost.type, cost.amount)) return;
        if (cost.type == kBagMergeGoods && goodsCount(call, cost.id) < cost.amount)
            return call.refuse(errors::kNotEnough);
    }
    const std::vector<s2c::DropItem> made{{kBagMergeGoods, merge.item_id, times}};
    Changes changes;
    std::vector<int> paid;
    Database::Transaction tx(call.server.db());
    for (const auto& cost : costs) {
        if (cost.type == kBagMergeGoods) {
            takeGoods(call, cost.id, cost.amount, changes);
        } else {
            if (!call.pay(tx, cost.type, cost.amount)) return;
            paid.push_back(cost.type);
        }
    }
    // A secret key is an object of its own, not goods: each merge makes a free key at level 0.
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    const auto madeRow = items.find(merge.item_id);
    const bool key = madeRow != items.end() && madeRow->second.type == kKeyType;
    s2c::GET_BAG keys;
    if (key) {
        std::vector<s2c::BagKeyRecord> records;
        for (int n = 0; n < times; ++n)
            records.push_back(
                growth::recordOf(growth::Key{growth::saveKey(call, {0, merge.item_id, 0, 0}), merge.item_id, 0, 0}));
        keys.keyinfo = records;
    } else {
        giveDrops(call, tx, made, changes);
    }
    tx.commit();
    pushChanges(call, changes);
    if (key) call.push(keys);
    std::vector<s2c::ResourceAmount> balances;
    for (const int type : paid) balances.push_back({type, call.balance(type)});
    if (!balances.empty()) call.push(s2c::RESOURCE_UPDATE{balances});
    call.push(s2c::REWARD_INFO{made});
});

}  // namespace
}  // namespace nf::server::bag
