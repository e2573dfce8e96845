/*
 * Fills a goods object from its table row and clears it again. The constructor copies the row's
 * fields and keeps a pointer to the row. GetTextrue may rewrite the stored icon path before
 * returning it.
 */
#include "game/model/GameItem.h"

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/data/ItemTable.h"
#include "game/model/MainPlayer.h"

namespace nf::model {

namespace {
/// The goods whose picture follows the player's profession.
constexpr int kProfessionGoods = 5000;
}  // namespace

GameItem::GameItem(int templateId) {
    // Lasts only when no row is found: the early return then leaves type 6, id 0 and a null
    // itemdata, while a found row overwrites it.
    type = kItemObjectType;
    const data::ItemRow* row = data::ItemData().objectByID(templateId);
    if (!row) {
        logInfo("itemdata == nil " + std::to_string(templateId));
        return;
    }
    id = row->id;
    name = row->name;
    type = row->type;
    kind = row->kind;
    quality = row->quality;
    textrueName = row->GetPath();
    describe1 = row->outline;
    describe2 = row->details;
    price = row->price;
    level = row->level;
    itemdata = row;
    gmId = id;
}

const std::string& GameItem::GetTextrue() {
    if (id == kProfessionGoods && Game::exists())
        if (auto* player = Game::current().find<MainPlayer>()) textrueName = player->getProfessionBloodIcon();
    return textrueName;
}

void GameItem::dispose() {
    GameObject::dispose();
    gmId = 0;
    num = 0;
    kind = 0;
    level = 0;
}

}  // namespace nf::model
