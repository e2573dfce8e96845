#pragma once
// A game kept aside and made current only for a scope: the stand-in keeps the game's tables for its whole life and
// enters them for each use instead of building them again. Kept apart from Game.h, which nearly every file includes.

namespace nf {

class Game;

/// Makes a game current (nullptr: none) for the length of a scope, and the one current before current again at its
/// end. Scopes nest; each ends before the one it was entered in.
class EnteredGame {
public:
    explicit EnteredGame(Game* game);
    ~EnteredGame();
    EnteredGame(const EnteredGame&) = delete;
    EnteredGame& operator=(const EnteredGame&) = delete;

private:
    Game* previous_;
};

}  // namespace nf
