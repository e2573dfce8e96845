/*
 * Builds a screen that shows one key at a time out of SkyBookManager's key list. setData stores
 * the book and key ids, and content() looks both up again on each build, so what is drawn follows
 * the manager's present state. The id of the key really shown is written back to keyId_, which the
 * paging buttons start from before they ask for a refresh. The other buttons send requests or open
 * the bag and leave this screen's own fields alone.
 */
#include "game/features/growth/TianMiYaoLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/data/StringUtil.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/BagManager.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianMiYaoLayer> tianMiYaoLayerRegistration{std::string(TianMiYaoLayer::kPath)};

using data::text;

constexpr int kKeyClass = static_cast<int>(data::EnumBagItemType::MiYao);

}  // namespace

void TianMiYaoLayer::setData(std::optional<std::int64_t> bookId, std::optional<int> /*tab*/, int /*mode*/,
                             std::int64_t keyId) {
    loadData(bookId.value_or(0));
    keyId_ = keyId;
}

kit::HeroFrame::Content TianMiYaoLayer::content() {
    Content c{.title = text("SkyBook_keys_title")};
    auto& m = the<SkyBookManager>();
    const KeyList& keys = m.miYaoList;
    // The keys' pieces lie in the bag's secret-key class, where ten of a kind merge into a key.
    const Action pieces{text("SkyBook_keys_pieces"),
                        [] { the<model::BagManager>().ShowBagLayerByButtonIndex(kKeyClass); }};
    if (keys.empty()) {
        c.facts.push_back(text("SkyBook_keys_none"));
        c.sides = {pieces};
        return c;
    }
    // The list is not empty past the return above, so its first entry (objectAt counts from 1) can
    // stand in for an id that names no key. Storing the resolved id keeps paging and keyShown() in
    // step with the key drawn.
    KeyPtr key = m.getMiYaoById(keyId_);
    if (!key) key = *keys.objectAt(1);
    keyId_ = key->instanceId;
    const auto* row = key->itemdata;
    c.portrait = Portrait{.picture = row ? row->GetPath() : std::string(),
                          .name = row ? row->name : std::string(),
                          .quality = row ? row->quality : 0,
                          .level = say("Tianshu_MiYai_Tips1", data::numberToChinese(key->level))};
    // Two books may be in play: target is the one the screen was opened for, holder the one the
    // key sits in now. Either can be null.
    const BookPtr target = book();
    const BookPtr holder = m.getItemByInstanceId(key->bibleId);
    c.facts.push_back(
        say("SkyBook_keys_level", row ? row->name : std::string(), key->level, SkyBookManager::MaxMiYaoLevel));
    c.facts.push_back(holder ? say("SkyBook_keys_in", holder->getConfigName()) : text("SkyBook_keys_free"));
    const auto* levelRow = data::BibleKeyQualityData().GetKeyInfoById(key->id, key->level);
    if (levelRow)
        for (const auto& line : kit::attributeLines(data::GetAttrByString(levelRow->attribute), kAttributeLines))
            c.facts.push_back(line);
    if (target) {
        const KeyPtr current = m.getMiYaoById(target->bibleKeyId);
        c.facts.push_back(say("SkyBook_keys_book", target->getConfigName(),
                              current && current->itemdata ? current->itemdata->name : text("SkyBook_keys_nothing")));
    }
    const auto* next = data::BibleKeyQualityData().GetKeyInfoById(key->id, key->level + 1);
    const auto cost = next ? data::parseDropRecords(next->consume) : std::vector<data::DropRecord>{};
    if (key->level >= SkyBookManager::MaxMiYaoLevel || !next)
        c.steps.push_back(text("SkyBook_keys_top"));
    else
        c.steps.push_back(say("SkyBook_keys_cost", key->level + 1, costText(cost)));
    // The buttons capture ids, not pointers, so a later press does not depend on the objects read
    // here.
    const std::int64_t keyId = key->instanceId;
    if (target) {
        const std::int64_t bookId = target->instanceId;
        c.actions.push_back({text("SkyBook_keys_set"),
                             [bookId, keyId] { the<SkyBookManager>().requestBibleInsetMiYao(bookId, keyId); },
                             key->bibleId != bookId});
        // This acts on the book's own key, which need not be the key on screen, so bibleKeyId
        // enables it rather than the shown key.
        c.actions.push_back({text("SkyBook_keys_take"),
                             [bookId] { the<SkyBookManager>().requestBibleUnloadMiYao(bookId); },
                             target->bibleKeyId != 0});
    }
    c.actions.push_back({text("SkyBook_keys_up"), [keyId] { the<SkyBookManager>().requestBibleUpMiYao(keyId); },
                         next && key->level < SkyBookManager::MaxMiYaoLevel && canPay(cost)});
    if (keys.length() > 1) {
        const auto go = [this](int delta) {
            const KeyList& all = the<SkyBookManager>().miYaoList;
            int place = 1;
            for (int k = 1; k <= all.length(); ++k)
                if ((*all.objectAt(k))->instanceId == keyId_) place = k;
            const int n = all.length();
            // Adding n keeps the left side of % from going below zero: with 3 keys, place 1 and
            // delta -1 give (0 - 1 + 3) % 3 + 1 = 3, while place 3 and delta 1 give 1.
            keyId_ = (*all.objectAt((place - 1 + delta + n) % n + 1))->instanceId;
            refresh();
        };
        c.sides = {{text("SkyBook_keys_prev"), [go] { go(-1); }}, {text("SkyBook_keys_next"), [go] { go(1); }}};
    }
    c.sides.push_back(pieces);
    return c;
}

}  // namespace nf::growth
