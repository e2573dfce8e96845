#include "game/features/heroes/FateDetail.h"

#include "game/common/AlertManager.h"
#include "game/data/HeroRowTables.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {

ScreenRegistration<FateDetail> registration{std::string(FateDetail::kPath)};

using data::text;

}  // namespace

kit::HeroFrame::Content FateDetail::content() {
    Content c{.title = text("FateDetail_title")};
    HeroPtr h = hero();
    if (!h && templateId_ != 0) h = the<CardRoleManager>().getRoleById(templateId_);
    const int templateId = h ? h->id : templateId_;
    c.hero = h.get();
    c.heroId = templateId;
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(templateId)) {
        if (c.facts.size() == kit::HeroFrame::kFacts) break;
        const bool open = h && h->getFateStatus(row->id);
        c.facts.push_back(phrase(open ? text("FateDetail_open") : text("FateDetail_closed"), row->title, row->details));
    }
    if (c.facts.empty()) c.facts.push_back(text("FateDetail_none"));
    return c;
}

}  // namespace nf::heroes
