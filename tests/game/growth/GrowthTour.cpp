// The sky-book screens in the tour, over a player whose hero wears a grown book (level, holes, breakthrough, notes,
// practice, gems, comprehension and a key) and whose bag holds a second, free book and the goods the screens count.
#include "framework/net/Protocol.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/CardRoleManager.h"
#include "messages/bag.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "support/Tour.h"

namespace nf::test {

namespace {

// These are instance ids. Template ids such as 21 for the hero or 8002 for the book are separate
// numbers in the records below.
constexpr std::int64_t kPlayer = 7, kStarter = 7001;
constexpr std::int64_t kWorn = 9001, kFree = 9002;

// Fills the fields shared by the heroes here; a caller adds anything more, such as the worn book,
// to the returned record before sending it.
s2c::HeroRecord hero(int templateId, std::int64_t gmId, int level) {
    s2c::HeroRecord r;
    r.id = templateId;
    r.userid = gmId;
    r.level = level;
    r.curexp = 0;
    r.starlevel = 1;
    return r;
}

// Sends two lists for the worn book: the first with stages 1 and 2, the second with another stage
// 1 whose numbers differ (560 and 22 against 420 and 51). It stands apart from grownBooks because
// one tour entry has to send it again after its screen is open.
void comprehension() {
    s2c::BibleStageRecord stage1{1, 0, std::vector<int>{1, 2}, std::vector<int>{420, 51}};
    s2c::BibleStageRecord stage2{2, 0, std::vector<int>{3, 4}, std::vector<int>{38, 12}};
    s2c::BibleStageRecord roll{1, 0, std::vector<int>{1, 2}, std::vector<int>{560, 22}};
    the<net::Protocol>().dispatch(s2c::BIBLE_COMPREHEND_INFO_REPONSE{
        std::vector<s2c::BibleComprehendRecord>{{kWorn, 4, 2, 0, std::vector<int>{0}, std::vector{stage1, stage2}}},
        std::vector<s2c::BibleComprehendRecord>{{kWorn, 4, 2, 0, std::vector<int>{0}, std::vector{roll}}}});
}

// Builds the whole state by dispatching server messages, then hands back the manager so that an
// entry can open its screen in one expression. The order matters: the player comes first, then the
// bag and the heroes, and the details that refer to kWorn follow the GET_ROLE that brings that
// book.
growth::SkyBookManager& grownBooks() {
    auto& protocol = the<net::Protocol>();
    s2c::PLAYER_INFO info;
    info.playerId = kPlayer;
    info.playerName = "林清风";
    info.profession = 77;
    info.level = 30;
    info.exp = 0;
    protocol.dispatch(info);
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<model::CardRoleManager>().unlockRefresh();
    s2c::GET_BAG bag;
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{8101, 3},  {8102, 1}, {8201, 9}, {30098, 5},
                                                   {30094, 4}, {1212, 2}, {8401, 6}, {8511, 4}};
    // The last field is the wearer: 0 leaves this book free, while the worn one below names
    // kStarter.
    bag.bibleInfo = std::vector<s2c::HeroSkyBookRecord>{{8003, kFree, 2, 0, std::vector<s2c::HoleGemRecord>{}, 0}};
    // Both keys start with 0 as their last field. The later key message repeats key 81 with kWorn
    // there, which leaves 82 unattached.
    bag.keyinfo = std::vector<s2c::BagKeyRecord>{{81, 8501, 2, 0}, {82, 8502, 0, 0}};
    protocol.dispatch(bag);
    auto worn = hero(21, kStarter, 24);
    worn.bibleInfo = std::vector<s2c::HeroSkyBookRecord>{
        {8002, kWorn, 4, 2, std::vector<s2c::HoleGemRecord>{{1, 8101}, {2, 8102}}, kStarter}};
    // The main hero's template 77 equals the profession in PLAYER_INFO, and its instance id is the
    // player's own. Hero 7002 comes without a book, which the choice entry relies on.
    protocol.dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{hero(77, kPlayer, 30), worn, hero(27, 7002, 12)}});
    protocol.dispatch(s2c::BIBLE_NOTE_DATE{std::vector<s2c::BibleNoteConfig>{{kWorn, 1, 3, 81}}});
    protocol.dispatch(s2c::ALL_BIBLE_KEY_REPONSE{std::vector<s2c::BagKeyRecord>{{81, 8501, 2, kWorn}}});
    // The levels 3, 2, 1, 0, 0 put practised and untouched slots on the same screen.
    protocol.dispatch(s2c::ALL_BIBLE_PRACTICE_REPONSE{std::vector<s2c::BiblePracticeInfo>{
        {kWorn, std::vector<s2c::BiblePracticeSlot>{{1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 0}}}}});
    // Gem slot 1 is filled and no second slot is sent; the bag holds two of 1212 besides.
    protocol.dispatch(
        s2c::BIBLE_GEM_REPONSE{std::vector<s2c::BibleGemInfo>{{kWorn, std::vector<s2c::BibleGemSlot>{{1, 1211}}}}});
    comprehension();
    // The player's info starts the login's own requests, which nobody answers here: their waits are not the screens'.
    if (auto* veil = loadingView()) veil->hideAllLoading();
    // The reference is to the shared manager, so an entry calls grownBooks again instead of
    // keeping the result.
    return the<growth::SkyBookManager>();
}

}  // namespace

// The second argument picks the page, 1 to 4 over these entries, and the part after # names the
// variant of the same screen.
TOUR_ENTRY("logic.tianshu.TianshuMainLayer") { grownBooks().openTianshuMainLayer(kWorn, 1); }
TOUR_ENTRY("logic.tianshu.TianshuMainLayer#essentials") { grownBooks().openTianshuMainLayer(kWorn, 2); }
TOUR_ENTRY("logic.tianshu.TianshuMainLayer#growth") { grownBooks().openTianshuMainLayer(kWorn, 3); }
TOUR_ENTRY("logic.tianshu.TianshuMainLayer#more") { grownBooks().openTianshuMainLayer(kFree, 4); }
// Opens by hero instead of by book: 7002 wears none, and kFree is there to be chosen.
TOUR_ENTRY("logic.tianshu.TianshuMainLayer#choice") { grownBooks().openForHero(7002); }
TOUR_ENTRY("logic.tianshu.TianshuTupoLayer") { grownBooks().openTupoLayer(kWorn); }
TOUR_ENTRY("logic.tianshu.TianShuCanWuLayer") {
    grownBooks().openCanWuLayer(kWorn);
    // The frames let the opened screen send its question first. The comprehension data sent by
    // grownBooks came before that question, so it cannot serve as its answer.
    player.frames(3);
    comprehension();  // the answer to the screen's own question lifts the veil
}
TOUR_ENTRY("logic.tianshu.TianZhuJieLayer") { grownBooks().OpenZhuJieLayer(kWorn); }
TOUR_ENTRY("logic.tianshu.TianshuChongzhuLayer") { grownBooks().openChongzhuLayer(kWorn); }
TOUR_ENTRY("logic.tianshu.TianShuBaoShiLayer") { grownBooks().openGemLayer(kWorn, 1); }
// Uses the free book, unlike the neighbouring entries, which open on the worn one.
TOUR_ENTRY("logic.tianshu.BibleExchangeLayer") { grownBooks().openExchange(kFree); }
TOUR_ENTRY("logic.tianshu.TianMiYaoLayer") { grownBooks().OpenMiYaoLayer(kWorn, std::nullopt, 0, 0); }

}  // namespace nf::test
