/*
 * Accepts or rejects names, parties and item lists without changing them. A name is decoded code
 * point by code point, each step moving on by the length decodeUtf8 returns, while the lists are
 * walked with a set that catches repeated slots or ids. The first broken rule ends the check with
 * false.
 */
#include "server/RequestValidator.h"

#include "Network/Protocol/ArenaMessages.h"

#include <set>

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is malformed.
std::size_t decodeUtf8(const std::string& text, std::size_t i, uint32_t* codePoint) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        // Smallest value that needs this length, so that overlong forms fail below: C0 80 would
        // decode to 0.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
        value = (value << 6) | (next & 0x3F);
    }
    // Also turns away surrogate halves and values past the Unicode range.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

}  // namespace

bool RequestValidator::isValidName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (std::size_t i = 0; i < name.size();) {
        uint32_t codePoint = 0;
        std::size_t length = decodeUtf8(name, i, &codePoint);
        if (length == 0) return false;
        // Control characters are tested after decoding, because 0x80 to 0x9F arrive as two bytes,
        // such as C2 85.
        if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) return false;
        i += length;
    }
    return true;
}

bool RequestValidator::isValidParty(const std::vector<CharacterInfo>& party) {
    if (party.empty() || party.size() > kMaxPartySize) return false;
    std::set<int32_t> slots;
    for (const CharacterInfo& member : party) {
        // Slots count from 1 and may leave gaps or come in any order.
        if (member.slot < 1 || member.slot > static_cast<int32_t>(kMaxPartySize)) return false;
        if (!slots.insert(member.slot).second) return false;
        if (member.masterCharacterId <= 0 || member.level <= 0 || member.characterId < 0) return false;
        if (member.skills.size() > kMaxSkillsPerCharacter) return false;
        for (const CharacterSkill& skill : member.skills) {
            if (skill.skillId <= 0 || skill.level < 0) return false;
        }
    }
    return true;
}

bool RequestValidator::isValidItems(const std::vector<ItemInfo>& items) {
    if (items.size() > kMaxItems) return false;
    std::set<int32_t> ids;
    for (const ItemInfo& item : items) {
        // A count of 0 is valid, and so is an empty list.
        if (item.itemId <= 0 || item.count < 0) return false;
        if (!ids.insert(item.itemId).second) return false;
    }
    return true;
}
