#pragma once
// The answers of an operation to the arguments it was asked for recently on this thread.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace steam {

// An outer iteration of the calculation that comes back to a state it has seen asks for the
// same pressure or enthalpy again, often a few hundred inversions later. Each pair of arguments
// has one slot, chosen by their bits; a new pair takes the slot from the one before. Arguments
// are compared bit for bit (-0.0 and 0.0 differ), and an answer is kept exactly as the
// operation computed it, so a hit returns the bits that a miss would compute.
template <std::size_t Slots>
class RecentAnswers {
    static_assert(std::has_single_bit(Slots), "the slot comes from the low bits of a hash");

  public:
    // The kept answer to (a, b), or nullptr.
    const double* find(double a, double b) const {
        const Slot& slot = slots_[slotOf(a, b)];
        const bool same = slot.used && slot.a == std::bit_cast<std::uint64_t>(a) &&
                          slot.b == std::bit_cast<std::uint64_t>(b);
        return same ? &slot.answer : nullptr;
    }

    void keep(double a, double b, double answer) {
        slots_[slotOf(a, b)] = {std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b),
                                answer, true};
    }

  private:
    struct Slot {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        double answer = 0;
        bool used = false;
    };

    static std::size_t slotOf(double a, double b) {
        // Multiplicative hashing: the high bits of the products mix all bits of both arguments.
        const std::uint64_t mixed = std::bit_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15u ^
                                    std::bit_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Fu;
        return static_cast<std::size_t>(mixed >> 40) & (Slots - 1);
    }

    std::array<Slot, Slots> slots_{};
};

}  // namespace steam
