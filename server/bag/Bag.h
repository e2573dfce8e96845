#pragma once
// What an account holds on the stand-in besides its currencies: goods by template with their counts, and pieces of
// equipment (loose, or worn by one of its heroes) with their growth and gems. A new character starts with a small
// pack. Changes are collected while a transaction is open and told to the client after it commits.
#include <cstdint>
#include <optional>
#include <vector>

#include "Server.h"
#include "messages/bag.h"
#include "messages/heroes.h"

namespace nf::server::bag {

/// The changes of one request, told to the client in one MULTIPLE_UPDATE once they are committed.
struct Changes {
    std::vector<s2c::BagChangeRecord> list;
    bool empty() const { return list.empty(); }
};

/// Creates the tables and gives a new account its starter pack (once).
void ensureBag(Call& call);
std::int64_t goodsCount(Call& call, int itemId);
/// Adds goods inside the caller's transaction.
void addGoods(Call& call, int itemId, std::int64_t count, Changes& changes);
/// Takes goods inside the caller's transaction; false (nothing taken) when the account lacks them.
bool takeGoods(Call& call, int itemId, std::int64_t count, Changes& changes);
/// Tells the client what changed; call it after the commit.
void pushChanges(Call& call, const Changes& changes);

/// A piece of a template as it is made, with its template's attributes, at a strengthening level and star: what a
/// new piece is, and what the cast's heroes wear.
s2c::HeroEquipRecord templatePiece(Server& server, int itemId, int level = 0, int star = 0);
/// A new loose piece of a template, at level 0 with its template's base attributes.
std::int64_t addPiece(Call& call, int itemId, Changes& changes);
/// The record of a piece the account owns.
std::optional<s2c::HeroEquipRecord> pieceRecord(Call& call, std::int64_t pieceId);
/// The hero instance id wearing a piece (0 when loose); absent when the account has no such piece.
std::optional<std::int64_t> wearerOf(Call& call, std::int64_t pieceId);
/// The pieces a hero wears.
std::vector<s2c::HeroEquipRecord> wornPieces(Call& call, std::int64_t heroGmId);
/// The coins a loose piece fetches (its goods' price); absent for a worn piece or one the account lacks.
std::optional<std::int64_t> loosePiecePrice(Call& call, std::int64_t pieceId);
/// Takes a piece and its gems out of the account, inside the caller's transaction; nothing when it has none.
void removePiece(Call& call, std::int64_t pieceId);
/// Records a piece's change for the client.
void notePiece(Call& call, std::int64_t pieceId, Changes& changes);

}  // namespace nf::server::bag
