#include "support/Content.h"

#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"

namespace nf::test {

std::filesystem::path sourceDir() { return NF_SOURCE_DIR; }
std::filesystem::path contentDir() { return NF_CONTENT_DIR; }
std::string pythonExe() { return NF_PYTHON; }
std::string serverExe() { return NF_SERVER_EXE; }

TextsGame::TextsGame() : game_(std::make_unique<Game>()) {
    game_->emplace<data::Texts>(data::Texts::load(contentDir()));
}

TextsGame::~TextsGame() = default;

DataGame::DataGame(std::map<std::string, std::string> tables) : game_(std::make_unique<Game>()) {
    game_->emplace<data::Texts>(data::Texts::load(contentDir()));
    auto built = data::BaseDataManager::folder(contentDir());
    game_->emplace<data::BaseDataManager>(
        [built, tables = std::move(tables)](std::string_view name) -> std::optional<std::string> {
            if (const auto it = tables.find(std::string(name)); it != tables.end()) return it->second;
            return built(name);
        });
}

DataGame::~DataGame() = default;

}  // namespace nf::test
