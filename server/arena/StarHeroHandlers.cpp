// The star-hero ranking on the stand-in: a fixed cast of the most powerful players of the three servers, each with
// the hero he shows; the asking player holds no place and has praised nobody.
#include <algorithm>
#include <array>

#include "Server.h"
#include "messages/arena.h"

namespace nf::server {
namespace {

struct Star {
    std::int64_t playerId;
    const char* name;
    const char* server;
    std::int64_t power;
    int useIcon;
    int praise;
};

constexpr std::array kStars{
    Star{900001, "剑扫八荒", "听雪", 1286400, 3, 388},  Star{900002, "寒江孤影", "青云", 1174200, 6, 241},
    Star{900003, "醉卧云端", "听雪", 1093800, 12, 197}, Star{900004, "铁衣夜行", "落霞", 986500, 15, 120},
    Star{900005, "素手弄琴", "青云", 952100, 18, 96},   Star{900006, "北冥有鱼", "听雪", 901300, 21, 75},
};
constexpr int kMaxPlaces = 50;

const bool ranking =
    Handlers::add<c2s::STAR_HERO_RANKING_REQUEST>([](Call& call, const c2s::STAR_HERO_RANKING_REQUEST& r) {
        const int count = std::clamp(r.count.value_or(0), 0, kMaxPlaces);
        s2c::STAR_HERO_RANKING_REPONSE reply{std::vector<s2c::StarHeroRankRecord>{}, 0, std::vector<std::int64_t>{}, 0};
        for (int place = 1; place <= count && place <= int(kStars.size()); ++place) {
            const Star& s = kStars[std::size_t(place - 1)];
            reply.data->push_back({place, s.playerId, s.praise, s.name, s.server, s.power, s.useIcon});
        }
        call.push(reply);
    });

}  // namespace
}  // namespace nf::server
