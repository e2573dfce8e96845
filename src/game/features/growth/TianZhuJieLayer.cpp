/*
 * Builds the notes page of one sky book: what the entries read so far add, and what the next one
 * would bring and cost. nextNoteEntry finds that next entry in the note table, and its result
 * decides both the steps shown and whether the read button is on. The page changes nothing itself;
 * a tap sends the ids of the book and its key to the manager.
 */
#include "game/features/growth/TianZhuJieLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianZhuJieLayer> tianZhuJieLayerRegistration{std::string(TianZhuJieLayer::kPath)};

using data::text;

}  // namespace

// Walks the table in its own order and returns the first row of this quality beyond the given
// place, so the rows of a quality must stand in ascending order. From chapter 1 entry 0, a row 1/1
// matches at once because 1 > 0.
std::optional<std::pair<int, int>> nextNoteEntry(int quality, int chapter, int entry) {
    bool past = false;
    for (const auto& row : data::BibleNoteData()) {
        // Rows of other qualities and rows with entry 0 are skipped before past is touched, so
        // they may stand between an entry and its successor.
        if (row.quality != quality || row.entry == 0) continue;
        if (past || row.chapter > chapter || (row.chapter == chapter && row.entry > entry))
            return std::pair{row.chapter, row.entry};
        // Marks the exact match, so the next row of the quality is taken without comparing
        // numbers.
        past = row.chapter == chapter && row.entry == entry;
    }
    return std::nullopt;
}

kit::HeroFrame::Content TianZhuJieLayer::content() {
    Content c{.title = text("SkyBook_notes_title")};
    const BookPtr b = bookShown(c);
    if (!b) return c;
    c.facts.push_back(say("SkyBook_growth_notes", b->chapterId, b->entryId));
    const auto gained = data::BibleNoteData().GetSkyBookZhuJieAllAttr(b->chapterId, b->entryId, b->quality);
    if (gained.empty()) c.facts.push_back(text("SkyBook_notes_nothing"));
    for (const auto& line : kit::attributeLines(gained, kAttributeLines)) c.facts.push_back(line);
    const KeyPtr key = the<SkyBookManager>().getMiYaoById(b->bibleKeyId);
    c.facts.push_back(key && key->itemdata ? say("SkyBook_more_key", key->itemdata->name, key->level)
                                           : text("SkyBook_more_no_key"));
    const auto next = nextNoteEntry(b->quality, b->chapterId, b->entryId);
    // The price comes from a constant and not from the entry's row, so it is the same for every
    // entry.
    const long long price = static_cast<long long>(data::ConstantData().getValue("SkyBook.Note.Yueli"));
    if (next) {
        const auto attr = data::BibleNoteData().GetSkyBookZhuJieAttr(next->first, next->second, b->quality);
        c.steps.push_back(say("SkyBook_notes_next", next->first, next->second,
                              attr ? kit::attributeText(int(attr->attrId), attr->attrValue) : std::string()));
        c.steps.push_back(say("SkyBook_notes_cost", price, the<model::MainPlayer>().getYueliValue()));
        const auto [chapter, entry] = *next;
        // Both fields are set together, since the entry number only has meaning within its
        // chapter.
        c.steps.push_back(powerChangeOf(*b, [chapter, entry](CardSkyBook& x) {
            x.chapterId = chapter;
            x.entryId = entry;
        }));
    } else {
        c.steps.push_back(text("SkyBook_notes_done"));
    }
    const std::int64_t id = b->instanceId;
    const std::int64_t keyId = b->bibleKeyId;
    // Reading needs a next entry and at least its price in yueli; the key button has no condition.
    c.actions = {
        {text("SkyBook_go_keys"), [id] { the<SkyBookManager>().OpenMiYaoLayer(id, std::nullopt, 0, 0); }},
        {text("SkyBook_notes_read"), [id, keyId] { the<SkyBookManager>().requestBibleZhuJieReplace(id, keyId); },
         next.has_value() && the<model::MainPlayer>().getYueliValue() >= price}};
    return c;
}

}  // namespace nf::growth
