#include "support/Content.h"

#include "game/data/Texts.h"

namespace nf::test {

std::filesystem::path sourceDir() { return NF_SOURCE_DIR; }
std::filesystem::path contentDir() { return NF_CONTENT_DIR; }

TextsGame::TextsGame() : game_(std::make_unique<Game>()) {
    game_->emplace<data::Texts>(data::Texts::load(contentDir()));
}

TextsGame::~TextsGame() = default;

}  // namespace nf::test
