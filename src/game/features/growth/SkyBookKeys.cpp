// Secret keys: owned one by one, each free or set into one sky book. The list comes from the bag message (every key
// free) and the key list; embedding, taking out and levelling change the key and its book together.
#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMiYaoLayer.h"
#include "messages/growth.h"

namespace nf::growth {

namespace {

// Both handlers below send UpdateInsetMsg, and these go out as its insertType.
constexpr int kInserted = 1, kTakenOut = 2;

}  // namespace

// Every field is overwritten, so one the record leaves out falls to 0: a record without bibleId
// turns a set key into a free one. The book's own bibleKeyId is not touched here.
void SkyBookManager::setMiYaoInfoByData(MiYaoRecord& key, const s2c::BagKeyRecord& record) {
    key.type = static_cast<int>(data::EnumGameItemType::MiYao);
    key.id = record.template_id.value_or(0);
    key.instanceId = record.id.value_or(0);
    key.level = record.level.value_or(0);
    key.bibleId = record.bibleId.value_or(0);
    key.itemdata = data::ItemData().objectByID(key.id);
}

void SkyBookManager::addMiYaoById(const s2c::BagKeyRecord& record) {
    // A held key is refilled in place, so pointers handed out earlier see the new values and the
    // list gains no second entry.
    if (const KeyPtr held = getMiYaoById(record.id.value_or(0))) return setMiYaoInfoByData(*held, record);
    auto key = std::make_shared<MiYaoRecord>();
    setMiYaoInfoByData(*key, record);
    miYaoList.push(key);
}

KeyPtr SkyBookManager::getMiYaoById(std::int64_t instanceId) const {
    // Callers turn an absent id into 0, so 0 must find nothing, even if a stored key carries 0
    // itself.
    if (instanceId == 0) return nullptr;
    for (const auto& key : miYaoList)
        if (key->instanceId == instanceId) return key;
    return nullptr;
}

KeyList SkyBookManager::getMiYaoList(std::optional<bool> embedded) const {
    KeyList list;
    for (const auto& key : miYaoList)
        if (!embedded || (key->bibleId > 0) == *embedded) list.push(key);
    return list;
}

void SkyBookManager::delMiYaoById(std::int64_t instanceId) {
    for (const auto& key : miYaoList)
        if (key->instanceId == instanceId) {
            // The loop variable refers to the list's own slot, which the removal changes; the copy
            // keeps the key alive meanwhile. The loop must not go on over the changed list, hence
            // the return.
            const KeyPtr keep = key;
            miYaoList.removeObject(keep);
            return;
        }
}

bool SkyBookManager::IsEquipedMiYao(std::int64_t bookInstanceId) const {
    for (const auto& key : miYaoList)
        if (key->bibleId == bookInstanceId) return true;
    return false;
}

void SkyBookManager::requestBibleInsetMiYao(std::int64_t bookId, std::int64_t keyId) {
    showLoading();
    send(c2s::BIBLE_KEY_MOSAIC_REQUEST{bookId, keyId});
}

void SkyBookManager::requestBibleUnloadMiYao(std::int64_t bookId) {
    showLoading();
    send(c2s::BIBLE_KEY_UN_MOSAIC_REQUEST{bookId});
}

void SkyBookManager::requestBibleUpMiYao(std::int64_t keyId) {
    showLoading();
    send(c2s::BIBLE_KEY_LEVEL_UP_REQUEST{keyId});
}

void SkyBookManager::onReceiveMiYaList(const s2c::ALL_BIBLE_KEY_REPONSE& reply) {
    // This merges: listed keys are added or refilled, and keys the reply does not list stay.
    if (reply.info)
        for (const auto& record : *reply.info) addMiYaoById(record);
    dispatch(MIYAOLIST);
}

// Key and book point at each other by id, and both sides must agree afterwards. Say key 5 sits in
// book 10 and key 7 in book 11, and the reply puts 7 into 10: key 5 gets bibleId 0, book 11 gets
// bibleKeyId 0 and a new power, then book 10 and key 7 are joined.
void SkyBookManager::onReceiveInsetMiYao(const s2c::BIBLE_KEY_MOSAIC_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) return;
    const BookPtr book = getItemByInstanceId(reply.bible.value_or(0));
    const KeyPtr key = getMiYaoById(reply.keyId.value_or(0));
    if (book && key) {
        // The key the book held before is free again, and so back in the bag.
        for (const auto& other : miYaoList)
            if (other != key && other->bibleId == book->instanceId) other->bibleId = 0;
        // A key moved from another book leaves it, so that no two books count it.
        if (key->bibleId != 0 && key->bibleId != book->instanceId)
            if (const BookPtr former = getItemByInstanceId(key->bibleId);
                former && former->bibleKeyId == key->instanceId) {
                former->bibleKeyId = 0;
                former->updatePower();
            }
        book->bibleKeyId = key->instanceId;
        book->updatePower();
        // Written last, because the step above finds the former book through the old value.
        key->bibleId = book->instanceId;
    }
    dispatch(UpdateInsetMsg, KeyInsert{kInserted, 0});
}

void SkyBookManager::onReceiveUnloadMiYao(const s2c::BIBLE_KEY_UN_MOSAIC_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) return;
    std::int64_t taken = 0;
    if (const BookPtr book = getItemByInstanceId(reply.bible.value_or(0)); book && book->bibleKeyId != 0) {
        // Remembered before the book is cleared, for the event below. It stays 0 for an unknown or
        // empty book, and the event goes out all the same.
        taken = book->bibleKeyId;
        if (const KeyPtr key = getMiYaoById(taken)) key->bibleId = 0;
        book->bibleKeyId = 0;
        book->updatePower();
    }
    dispatch(UpdateInsetMsg, KeyInsert{kTakenOut, taken});
}

void SkyBookManager::onReceiveMiYaUp(const s2c::BIBLE_KEY_LEVEL_UP_REPONSE& reply) {
    hideLoading();
    if (!succeeded(reply.result)) return;
    if (reply.newDate)
        for (const auto& record : *reply.newDate)
            if (const KeyPtr key = getMiYaoById(record.id.value_or(0))) {
                // Unlike in setMiYaoInfoByData, an absent field keeps the old value, and bibleId
                // is left alone, so a levelled key stays in its book. The item row is looked up
                // again because the template id may have changed.
                key->id = record.template_id.value_or(key->id);
                key->level = record.level.value_or(key->level);
                key->itemdata = data::ItemData().objectByID(key->id);
            }
    dispatch(UpdateUpMsg);
}

void SkyBookManager::OpenMiYaoLayer(std::optional<std::int64_t> bookId, std::optional<int> tab, int mode,
                                    std::int64_t keyId) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<TianMiYaoLayer>(TianMiYaoLayer::kPath).setData(bookId, tab, mode, keyId);
    alerts.show();
}

}  // namespace nf::growth
