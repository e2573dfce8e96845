/*
 * Keeps the latest list of notice ids from the server and finds the picture file for an id.
 */
#include "game/features/town/EverydayNoticeManager.h"

#include "engine/Assets.h"
#include "messages/town.h"

namespace nf::town {

EverydayNoticeManager::EverydayNoticeManager() { addProto(&EverydayNoticeManager::onAdvertisePriority); }

void EverydayNoticeManager::onAdvertisePriority(const s2c::ADVERTISE_PRIORITY& message) {
    // A message without ids empties the list instead of keeping the previous one.
    infos_ = message.id.value_or(std::vector<int>{});
}

std::optional<std::string> EverydayNoticeManager::picturePath(int id) {
    auto* assets = engine::Assets::current();
    if (!assets) return std::nullopt;
    for (const char* extension : {".png", ".jpg"}) {
        std::string path = "ui_new/tips/img" + std::to_string(id) + extension;
        // A picture counts as present either as an atlas frame or as a file of its own.
        if (assets->findAtlasFrame(path) || assets->resolve(path)) return path;
    }
    return std::nullopt;
}

}  // namespace nf::town
