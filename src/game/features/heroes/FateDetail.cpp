/*
 * Builds the text and the single action of the fate screen from the fate table and the hero's own
 * fate states. The content is put together afresh on each refresh, which a fate update or a change
 * in the bag triggers. An owned hero with a closed bond also gets a button that spends one charm;
 * a template that is not owned only gets the list.
 */
#include "game/features/heroes/FateDetail.h"

#include "game/common/AlertManager.h"
#include "game/data/HeroRowTables.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/FateManager.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<FateDetail> fateDetailRegistration{std::string(FateDetail::kPath)};

using data::text;

}  // namespace

kit::HeroFrame::Content FateDetail::content() {
    Content c{.title = text("FateDetail_title")};
    model::HeroPtr h = hero();
    // The screen's own hero wins; the template id is a fallback, with 0 meaning none was set. If
    // the template is not owned either, h stays null and each bond reads as closed.
    if (!h && templateId_ != 0) h = the<model::CardRoleManager>().getRoleById(templateId_);
    const int templateId = h ? h->id : templateId_;
    c.hero = h.get();
    c.heroId = templateId;
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(templateId)) {
        // Bonds beyond the frame's capacity are not listed, but the search for a closed one below
        // still goes through them all.
        if (c.facts.size() == kit::HeroFrame::kFacts) break;
        const bool open = h && h->getFateStatus(row->id);
        c.facts.push_back(phrase(open ? text("FateDetail_open") : text("FateDetail_closed"), row->title, row->details));
    }
    if (c.facts.empty()) c.facts.push_back(text("FateDetail_none"));
    if (!h) return c;
    const data::RoleFateRow* closed = nullptr;
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(templateId))
        if (!h->getFateStatus(row->id)) {
            closed = row;
            break;
        }
    if (!closed) return c;
    const int held = the<model::MainPlayer>().bagCount(kFateCharm);
    c.steps.push_back(phrase(text("FateDetail_charm"), closed->title, held));
    const int fateId = closed->id;
    // The action captures plain ids, not the hero or the row, so it stays valid after the content
    // is rebuilt. With no charm held it is offered disabled.
    c.actions.push_back(
        {text("FateDetail_bind"),
         [templateId, fateId] { the<model::FateManager>().activateFateByItem(templateId, fateId, kFateCharm, 1); },
         held > 0});
    return c;
}

void FateDetail::registerEvents() {
    HeroScreen::registerEvents();
    listen(model::kUpdateFateMessage, [this](model::HeroGmId) { refresh(); });
    // The button depends on the number of charms held, so bag changes have to redraw the screen
    // too.
    listen(model::BagManager::ItemChange, [this](const auto&) { refresh(); });
    listen(model::BagManager::ItemDel, [this](const auto&) { refresh(); });
}

}  // namespace nf::heroes
