/*
 * Turns each arena record into a msgpack array and back by position. When the library meets a
 * record type it picks the matching convert or pack specialisation; convert walks the array with
 * an ArrayReader, and nested records and lists lead back into these same specialisations. Order is
 * the contract: a record's two specialisations must visit the same members in the same sequence.
 * Wrong types are thrown as msgpack::type_error, possibly after some members were written;
 * MsgpackUtility::unpack converts into a copy and catches, so its callers see neither.
 */
#pragma once

// msgpack adaptors of the arena records. Heavy: include only from .cpp files.

#include "Network/Protocol/ArenaMessages.h"

#include <msgpack.hpp>

namespace arena_msgpack {

// Reads the members of a record array in order; members past the array's end are left alone.
class ArrayReader {
public:
    explicit ArrayReader(const msgpack::object& o) {
        // A record that is not an array is refused outright. The reader keeps only a pointer into
        // the unpacked object, which must outlive it.
        if (o.type != msgpack::type::ARRAY) throw msgpack::type_error();
        array_ = &o.via.array;
    }

    template <class T>
    void next(T& value) {
        // A short array is not an error: reading [7] with two next calls sets the first value and
        // leaves the second as it was.
        if (index_ < array_->size) array_->ptr[index_].convert(value);
        ++index_;
    }

    // Text members must be msgpack str, never bin.
    void nextText(std::string& value) {
        if (index_ < array_->size) {
            const msgpack::object& item = array_->ptr[index_];
            // The library's own std::string conversion would accept bin as well, hence the
            // explicit check and copy.
            if (item.type != msgpack::type::STR) throw msgpack::type_error();
            value.assign(item.via.str.ptr, item.via.str.size);
        }
        ++index_;
    }

    // A list replaces the old one whole; its elements start from their defaults, so a short
    // element never inherits members of a previous one.
    template <class T>
    void nextList(std::vector<T>& list) {
        // A missing list keeps the old contents, whereas an empty array that is present clears
        // them.
        if (index_ < array_->size) {
            const msgpack::object& item = array_->ptr[index_];
            if (item.type != msgpack::type::ARRAY) throw msgpack::type_error();
            std::vector<T> fresh(item.via.array.size);
            // Conversion works on the new vector and the swap comes last, so an element that
            // throws leaves the caller's list as it was.
            for (uint32_t i = 0; i < item.via.array.size; ++i) item.via.array.ptr[i].convert(fresh[i]);
            list.swap(fresh);
        }
        ++index_;
    }

    // A nested array read by a callback, for records split over sub-arrays.
    template <class F>
    void nextArray(F&& read) {
        if (index_ < array_->size) {
            // The inner reader has its own position; the outer one moves on by a single element
            // however many members the callback reads. A missing sub-array skips the callback,
            // while an element of another type throws.
            ArrayReader inner(array_->ptr[index_]);
            read(inner);
        }
        ++index_;
    }

private:
    const msgpack::object_array* array_ = nullptr;
    uint32_t index_ = 0;
};

// Writes a list as a count followed by its elements, each through its own pack specialisation; the
// array header carries a 32-bit count.
template <class Stream, class T>
void packList(msgpack::packer<Stream>& o, const std::vector<T>& list) {
    o.pack_array(static_cast<uint32_t>(list.size()));
    for (const T& item : list) o.pack(item);
}

}  // namespace arena_msgpack

namespace msgpack {
// The specialisations must sit in the library's own versioned namespace, since they specialise its
// convert and pack templates.
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
    namespace adaptor {

    // Elements beyond the known members are ignored: [7, 3, 9] gives skillId 7 and level 3. A
    // value that does not fit int32_t throws.
    template <>
    struct convert<CharacterSkill> {
        const msgpack::object& operator()(const msgpack::object& o, CharacterSkill& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.skillId);
            r.next(v.level);
            return o;
        }
    };
    template <>
    struct pack<CharacterSkill> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const CharacterSkill& v) const {
            // The header count must equal the number of values packed after it; with a wrong one
            // the reader would assign the following bytes to the wrong array.
            o.pack_array(2);
            o.pack(v.skillId);
            o.pack(v.level);
            return o;
        }
    };

    template <>
    struct convert<CharacterInfo> {
        const msgpack::object& operator()(const msgpack::object& o, CharacterInfo& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.characterId);
            r.next(v.masterCharacterId);
            r.next(v.slot);
            r.next(v.level);
            // Each skill starts from zeros, unlike the plain members above, which keep earlier
            // values when missing.
            r.nextList(v.skills);
            return o;
        }
    };
    template <>
    struct pack<CharacterInfo> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const CharacterInfo& v) const {
            o.pack_array(5);
            o.pack(v.characterId);
            o.pack(v.masterCharacterId);
            o.pack(v.slot);
            o.pack(v.level);
            arena_msgpack::packList(o, v.skills);
            return o;
        }
    };

    template <>
    struct convert<ItemInfo> {
        const msgpack::object& operator()(const msgpack::object& o, ItemInfo& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.itemId);
            r.next(v.count);
            return o;
        }
    };
    template <>
    struct pack<ItemInfo> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const ItemInfo& v) const {
            o.pack_array(2);
            o.pack(v.itemId);
            o.pack(v.count);
            return o;
        }
    };

    // Only rank is signed, so -1 converts there, while a negative number for an unsigned member
    // such as point throws.
    template <>
    struct convert<UserInfo> {
        const msgpack::object& operator()(const msgpack::object& o, UserInfo& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.userId);
            r.nextText(v.name);
            r.next(v.point);
            r.next(v.rank);
            r.next(v.win);
            r.next(v.lose);
            r.next(v.spare1);
            r.next(v.spare2);
            return o;
        }
    };
    template <>
    struct pack<UserInfo> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const UserInfo& v) const {
            // The count includes both spare members: they must be written for the opponent to go
            // back in a battle result as received.
            o.pack_array(8);
            o.pack(v.userId);
            o.pack(v.name);
            o.pack(v.point);
            o.pack(v.rank);
            o.pack(v.win);
            o.pack(v.lose);
            o.pack(v.spare1);
            o.pack(v.spare2);
            return o;
        }
    };

    template <>
    struct convert<RankingUserInfo> {
        const msgpack::object& operator()(const msgpack::object& o, RankingUserInfo& v) const {
            arena_msgpack::ArrayReader r(o);
            // A nested record is filled in place, so a short user array keeps what v.user held
            // before.
            r.next(v.user);
            r.nextList(v.characters);
            return o;
        }
    };
    template <>
    struct pack<RankingUserInfo> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const RankingUserInfo& v) const {
            o.pack_array(2);
            o.pack(v.user);
            arena_msgpack::packList(o, v.characters);
            return o;
        }
    };

    template <>
    struct convert<RegisterRequest> {
        const msgpack::object& operator()(const msgpack::object& o, RegisterRequest& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.value);
            return o;
        }
    };
    template <>
    struct pack<RegisterRequest> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const RegisterRequest& v) const {
            o.pack_array(1);
            o.pack(v.value);
            return o;
        }
    };

    template <>
    struct convert<RegisterResponse> {
        const msgpack::object& operator()(const msgpack::object& o, RegisterResponse& v) const {
            arena_msgpack::ArrayReader r(o);
            r.nextText(v.uuid);
            r.nextText(v.password);
            r.next(v.dbid);
            return o;
        }
    };
    template <>
    struct pack<RegisterResponse> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const RegisterResponse& v) const {
            o.pack_array(3);
            o.pack(v.uuid);
            o.pack(v.password);
            o.pack(v.dbid);
            return o;
        }
    };

    template <>
    struct convert<BattleInfoResponse2> {
        const msgpack::object& operator()(const msgpack::object& o, BattleInfoResponse2& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.player);
            // The struct is flat but element 1 is not, so a callback fills three members of v; the
            // rankings then resume at element 2.
            r.nextArray([&v](arena_msgpack::ArrayReader& opponent) {
                opponent.next(v.opponent);
                opponent.nextList(v.opponentCharacters);
                opponent.nextList(v.opponentItems);
            });
            r.nextList(v.rankingTop100);
            r.nextList(v.rankingNear);
            return o;
        }
    };
    template <>
    struct pack<BattleInfoResponse2> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const BattleInfoResponse2& v) const {
            // Six members but four elements: the opponent's three are grouped under the next
            // header and count once here.
            o.pack_array(4);
            o.pack(v.player);
            o.pack_array(3);
            o.pack(v.opponent);
            arena_msgpack::packList(o, v.opponentCharacters);
            arena_msgpack::packList(o, v.opponentItems);
            arena_msgpack::packList(o, v.rankingTop100);
            arena_msgpack::packList(o, v.rankingNear);
            return o;
        }
    };

    // The list is itself the one element, giving two levels of brackets: two characters travel as
    // [[c1, c2]], none as [[]].
    template <>
    struct convert<ChangeCharacterRequest> {
        const msgpack::object& operator()(const msgpack::object& o, ChangeCharacterRequest& v) const {
            arena_msgpack::ArrayReader r(o);
            r.nextList(v.characters);
            return o;
        }
    };
    template <>
    struct pack<ChangeCharacterRequest> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const ChangeCharacterRequest& v) const {
            o.pack_array(1);
            arena_msgpack::packList(o, v.characters);
            return o;
        }
    };

    template <>
    struct convert<ChangeItemRequest> {
        const msgpack::object& operator()(const msgpack::object& o, ChangeItemRequest& v) const {
            arena_msgpack::ArrayReader r(o);
            r.nextList(v.items);
            return o;
        }
    };
    template <>
    struct pack<ChangeItemRequest> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const ChangeItemRequest& v) const {
            o.pack_array(1);
            arena_msgpack::packList(o, v.items);
            return o;
        }
    };

    template <>
    struct convert<BattleResultRequest> {
        const msgpack::object& operator()(const msgpack::object& o, BattleResultRequest& v) const {
            arena_msgpack::ArrayReader r(o);
            r.next(v.opponent);
            // Must be a msgpack boolean; the integers 0 and 1 throw.
            r.next(v.won);
            return o;
        }
    };
    template <>
    struct pack<BattleResultRequest> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const BattleResultRequest& v) const {
            o.pack_array(2);
            o.pack(v.opponent);
            o.pack(v.won);
            return o;
        }
    };

    template <>
    struct convert<RequestEnvelope> {
        const msgpack::object& operator()(const msgpack::object& o, RequestEnvelope& v) const {
            arena_msgpack::ArrayReader r(o);
            r.nextText(v.uuid);
            r.nextText(v.password);
            r.next(v.dbid);
            // The body stays as raw bytes at this stage; its own record needs a second unpack.
            r.nextText(v.body);
            return o;
        }
    };
    template <>
    struct pack<RequestEnvelope> {
        template <class Stream>
        packer<Stream>& operator()(packer<Stream>& o, const RequestEnvelope& v) const {
            o.pack_array(4);
            o.pack(v.uuid);
            o.pack(v.password);
            o.pack(v.dbid);
            // std::string packs as str with a length prefix, which is what nextText demands, and
            // zero bytes in the body survive.
            o.pack(v.body);
            return o;
        }
    };

    }  // namespace adaptor
}  // MSGPACK_API_VERSION_NAMESPACE
}  // namespace msgpack
