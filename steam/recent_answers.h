#pragma once
// The answers of an operation to the arguments it was asked for recently on this thread.

#include <array>
#include <cstddef>
#include <cstdint>

#include "steam/bit_cast.h"

namespace steam {

// An outer iteration of the calculation that comes back to a state it has seen asks for the
// same answer again, often some hundreds of inversions later. Each set of arguments has one
// slot, chosen by their bits; a new set takes the slot from the one before. Arguments are
// compared bit for bit (-0.0 and 0.0 differ), and an answer is kept exactly as the operation
// computed it, so a hit returns the bits that a miss would compute: no answer depends on what
// was asked before.
template <std::size_t Arity, class Answer, std::size_t Slots>
class RecentAnswers {
    static_assert(std::has_single_bit(Slots), "a slot is a hash under a mask of low bits");

  public:
    using Arguments = std::array<double, Arity>;

    // The answer if the arguments are those of the last find or place: the same arguments again
    // cost two comparisons.
    Answer* findLast(const Arguments& arguments) {
        return last_ != nullptr && same(last_->key, keyOf(arguments)) ? &last_->answer : nullptr;
    }

    // The kept answer to the arguments, or nullptr.
    Answer* find(const Arguments& arguments) {
        if (Answer* answer = findLast(arguments)) return answer;
        const Key key = keyOf(arguments);
        Slot& slot = slots_[slotOf(key)];
        if (!slot.used || !same(slot.key, key)) return nullptr;
        last_ = &slot;
        return &slot.answer;
    }

    // The slot of the arguments, made theirs, whatever it held: its answer is the caller's to
    // fill in, in place.
    Answer& place(const Arguments& arguments) {
        const Key key = keyOf(arguments);
        Slot& slot = slots_[slotOf(key)];
        slot.key = key;
        slot.used = true;
        last_ = &slot;
        return slot.answer;
    }

    void keep(const Arguments& arguments, const Answer& answer) { place(arguments) = answer; }

  private:
    using Key = std::array<std::uint64_t, Arity>;

    struct Slot {
        Key key{};
        Answer answer{};
        bool used = false;
    };

    // Element by element: std::array's == may become a call of memcmp.
    static bool same(const Key& a, const Key& b) {
        for (std::size_t k = 0; k < Arity; ++k) {
            if (a[k] != b[k]) return false;
        }
        return true;
    }

    static Key keyOf(const Arguments& arguments) {
        Key key{};
        for (std::size_t k = 0; k < Arity; ++k) key[k] = bitCast<std::uint64_t>(arguments[k]);
        return key;
    }

    // Multiplicative hashing: the high bits of the products mix all bits of the arguments.
    static std::size_t slotOf(const Key& key) {
        constexpr std::uint64_t kFactors[] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu,
                                              0x165667B19E3779F9u};
        static_assert(Arity <= std::size(kFactors));
        std::uint64_t mixed = 0;
        for (std::size_t k = 0; k < Arity; ++k) mixed ^= key[k] * kFactors[k];
        return static_cast<std::size_t>(mixed >> 40) & (Slots - 1);
    }

    std::array<Slot, Slots> slots_{};
    Slot* last_ = nullptr;
};

}  // namespace steam
