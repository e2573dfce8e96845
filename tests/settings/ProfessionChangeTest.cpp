// The main hero's profession change: the same hero object under the new template, keyed again in the hero list,
// with everything it wears naming the new template as its wearer.
#include <gtest/gtest.h>

#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/heroes/HeroFixture.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardXinFa.h"
#include "messages/heroes.h"
#include "messages/login.h"

namespace nf::settings {
namespace {

constexpr int kBook = 8002;  // a sky book of the shipped tables

struct ProfessionChange : test::HeroFixture {
    ProfessionChange() : books(game.emplace<growth::SkyBookManager>()), settings(game.emplace<SettingManager>()) {
        game.emplace<growth::XinFaManager>();
        makePlayer();
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.playerName = "云深";
        info.profession = 77;
        info.level = 10;
        deliver(info);
    }

    /// The main hero with a sword, a sky book and a heart method on it, and one other hero.
    model::HeroPtr dressedMainHero() {
        auto main = record(77, 7, 10);
        s2c::HeroEquipRecord sword;
        sword.id = 2003;
        sword.userid = 501;
        sword.grow = 100;
        sword.base_attr = "2_100";
        main.equiplist = std::vector{sword};
        s2c::HeroSkyBookRecord book;
        book.id = kBook;
        book.instanceId = 601;
        main.bibleInfo = std::vector{book};
        s2c::HeroHeartMethodRecord method;
        method.instanceId = 701;
        method.itemId = 1;
        main.xinfa = std::vector{method};
        add(33, 7001);
        return heroes->addCardRole(main);
    }

    static s2c::CHANGE_PROFESSION_RESULT answer(int hero, std::int64_t gmId) {
        s2c::ProfessionInfo info;
        info.id = hero;
        info.userid = gmId;
        info.bibleInfo = std::vector<std::int64_t>{601};
        return s2c::CHANGE_PROFESSION_RESULT{info};
    }

    growth::SkyBookManager& books;
    SettingManager& settings;
};

TEST_F(ProfessionChange, TheSameHeroTakesTheNewTemplateAndEverythingItWearsFollows) {
    const auto hero = dressedMainHero();
    int announced = 0;
    director->listen(scope, SettingManager::changeProfessionSuccess, [&] { ++announced; });

    deliver(answer(78, 7));

    EXPECT_EQ(player->getProfession(), 78);
    EXPECT_EQ(heroes->getRoleById(78), hero);  // the same object, filed under its new template
    EXPECT_EQ(heroes->getRoleById(77), nullptr);
    EXPECT_EQ(heroes->cardRoleList.length(), 2);
    const int* last = heroes->cardRoleList.objectAt(heroes->cardRoleList.length());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, 78);  // put back at the end
    EXPECT_EQ(hero->id, 78);
    EXPECT_EQ(hero->gmId, 7);
    EXPECT_EQ(hero->name, "云深");  // the player's name, not the new template's
    const model::WearerId wearer{78};
    ASSERT_EQ(hero->getEquipment().pieces().size(), 1u);
    EXPECT_EQ(hero->getEquipment().pieces().front()->equip, wearer);
    ASSERT_TRUE(hero->bible);
    EXPECT_EQ(hero->bible->instanceId, 601);
    EXPECT_EQ(hero->bible->equip, wearer);
    ASSERT_TRUE(hero->xinfa);
    EXPECT_EQ(hero->xinfa->equip, wearer);  // the heart method too, not only the equipment
    EXPECT_EQ(announced, 1);
}

TEST_F(ProfessionChange, TheBooksTheServerNamesArePutOnByInstanceIdAndAnUnknownOneIsPassedOver) {
    const auto hero = dressedMainHero();
    s2c::HeroSkyBookRecord free;
    free.id = kBook;
    free.instanceId = 602;
    const auto other = books.addBookByRecord(free);
    ASSERT_TRUE(other);
    auto reply = answer(78, 7);
    reply.info->bibleInfo = std::vector<std::int64_t>{999, 602};

    deliver(reply);

    EXPECT_EQ(hero->bible, other);  // the server's book, not the one worn before
    EXPECT_EQ(other->equip, model::WearerId{78});
    const auto before = books.getItemByInstanceId(601);
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->equip) << "the book worn before is free again";
}

TEST_F(ProfessionChange, TheDestinyStonesTheMainHeroCarriesFollowTheNewTemplate) {
    auto& stones = game.emplace<growth::TianMingManager>();
    const auto hero = dressedMainHero();
    const auto carried = stones.addCardTianMing(s2c::HeroDestinyRecord{801, 8802, 7, 180, 4, 1, 2});
    const auto other = stones.addCardTianMing(s2c::HeroDestinyRecord{802, 8801, 0, 30, 3, 0, 1});
    ASSERT_TRUE(carried && other);
    ASSERT_EQ(carried->equip, model::WearerId{77});

    deliver(answer(78, 7));

    EXPECT_EQ(carried->equip, model::WearerId{78});
    EXPECT_FALSE(other->equip) << "a free stone stays free";
    EXPECT_EQ(stones.stonesOf(*hero).size(), 1u);
}

TEST_F(ProfessionChange, WithoutTheMainHeroInTheListOnlyTheVeilLifts) {
    add(33, 7001);
    int announced = 0;
    director->listen(scope, SettingManager::changeProfessionSuccess, [&] { ++announced; });
    deliver(answer(78, 7));
    EXPECT_EQ(player->getProfession(), 77);
    EXPECT_EQ(heroes->getRoleById(33)->id, 33);
    EXPECT_EQ(announced, 0);
}

}  // namespace
}  // namespace nf::settings
