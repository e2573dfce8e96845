/*
 * Answers the key, type and kind of a bag entry by trying the variant's alternatives in turn; an
 * empty entry falls through to 0.
 */
#include "game/model/BagEntry.h"

#include "game/data/ItemTable.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardStrategy.h"
#include "game/model/CardXinFa.h"

namespace nf::model {

std::int64_t BagEntry::key() const {
    if (const auto* i = item()) return (*i)->id;
    if (const auto* b = book()) return (*b)->instanceId;
    if (const auto* k = keyRecord()) return (*k)->instanceId;
    if (const auto* c = card()) return (*c)->getGmId();
    if (const auto* x = xinFa()) return (*x)->instanceId;
    return 0;
}

int BagEntry::goodsType() const {
    // The table row wins over the item's own type, which serves when no row is attached.
    if (const auto* i = item()) return (*i)->itemdata ? (*i)->itemdata->type : (*i)->type;
    if (const auto* b = book()) return (*b)->getConfigType().value_or(0);
    if (const auto* k = keyRecord()) return (*k)->itemdata ? (*k)->itemdata->type : (*k)->type;
    if (const auto* c = card()) return (*c)->getConfigType();
    if (const auto* x = xinFa()) return (*x)->getConfigType();
    return 0;
}

int BagEntry::kind() const {
    if (const auto* i = item()) return (*i)->itemdata ? (*i)->itemdata->kind : (*i)->kind;
    if (const auto* b = book()) return (*b)->getConfigKind();
    // Unlike goodsType, which falls back to the key's own type, a key without a row has kind 0
    // here.
    if (const auto* k = keyRecord()) return (*k)->itemdata ? (*k)->itemdata->kind : 0;
    if (const auto* c = card()) return (*c)->getConfigKind();
    if (const auto* x = xinFa()) return (*x)->getConfigKind();
    return 0;
}

}  // namespace nf::model
