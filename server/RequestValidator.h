#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CharacterInfo;
struct ItemInfo;

// What the server accepts from a client for the stored name, party and items.
class RequestValidator {
public:
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::size_t kMaxPartySize = 3;
    static constexpr std::size_t kMaxSkillsPerCharacter = 16;
    static constexpr std::size_t kMaxItems = 256;

    // Non-empty, at most kMaxNameBytes of well-formed UTF-8 (no overlong forms, surrogates or
    // code points past U+10FFFF), no control characters: it is shown on one line.
    static bool isValidName(const std::string& name);
    // 1 to 3 members in distinct slots 1..3, positive master ids and levels, at most
    // kMaxSkillsPerCharacter skills each with a positive id and a non-negative level.
    static bool isValidParty(const std::vector<CharacterInfo>& party);
    // At most kMaxItems entries, positive item ids, each id once, non-negative counts.
    static bool isValidItems(const std::vector<ItemInfo>& items);
};
