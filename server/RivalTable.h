#pragma once

#include <cstdint>
#include <vector>

struct CharacterInfo;
struct UserInfo;

// Built-in rival parties, offered when no stored party stands near a player (a new arena
// has nobody to fight). The server cannot read the client's master data, so the rivals are a
// fixed table of master character ids (1..40 are the player characters) and levels, one party
// per band of points; their skill lists are empty, so they fight with normal attacks.
class RivalTable {
public:
    // Fills the rival for a player of the given points. The rival's userId is 0 (no account
    // has it), its points equal the player's and it is not ranked.
    static void rivalFor(uint32_t playerPoint, UserInfo* rival, std::vector<CharacterInfo>* party);
};
