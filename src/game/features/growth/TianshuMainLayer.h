#pragma once
// The sky-book screen: a book and the hero who wears it (or would), on four pages: the book (wear or take off,
// level, breakthrough, reset), its essential holes, its growth (comprehension, notes, practice, gems) and what else
// can be done with it (its secret key, exchange, resolve). Opened for a book, the hero pages through the heroes who
// could wear a free book; opened for a hero without a book, it pages through the books the hero could wear.
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianshuMainLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianshuMainLayer";
    static constexpr int kTabs = 4;
    enum Tab { BookTab = 1, EssentialTab, GrowthTab, MoreTab };

    TianshuMainLayer() : SkyBookScreen("TianshuMainLayer") {}

    /// The page shown (1 to 4; anything else shows the first).
    void setTag(int tab) { tab_ = tab >= 1 && tab <= kTabs ? tab : BookTab; }
    int tag() const { return tab_; }
    /// The hero the screen is about: a free book's candidate wearer.
    void setHero(model::HeroGmId gmId) { heroGmId_ = gmId; }
    /// Pages through these books for the hero set (the hero wears none yet).
    void setBookChoice(BookList books) { choice_ = std::move(books); }

protected:
    Content content() override;

private:
    std::shared_ptr<model::CardRole> shownHero(const CardSkyBook& book);
    void bookPage(Content& c, CardSkyBook& book, const model::CardRole* hero);
    void essentialPage(Content& c, CardSkyBook& book);
    void growthPage(Content& c, const CardSkyBook& book);
    void morePage(Content& c, const CardSkyBook& book);
    void addTabs(Content& c);
    void addPaging(Content& c, const CardSkyBook& book);
    void askReset(const CardSkyBook& book);
    void askResolve(const CardSkyBook& book);

    int tab_ = BookTab;
    model::HeroGmId heroGmId_ = 0;
    BookList choice_;
};

}  // namespace nf::growth
