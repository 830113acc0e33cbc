#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace mirabolt {

// The 39 modifier boxes, numbered as the window's check boxes Check1 .. Check39.
// clang-format off
enum class Box : std::uint8_t {
    // "Characters"
    Army = 1, Marine, Merchant, Naval, Noble,
    // "Skills"
    Admin1, Streetwise1,
    // "Terms 5+"
    TermsArmy, TermsMarines, TermsNavy, TermsScouts,
    // "UWP"
    Size9Plus, Size4Or5, Size3Minus, Atmosphere8Plus, Atmosphere5Minus, Population9Plus,
    // "Terrain Types", in the order tables are produced
    Beach, Broken, Bottom, Cave, Chasm, Clear, Crater, Depths, Desert, Forest, Jungle,
    Marsh, Mountain, Prairie, River, Rough, Ruins, Sargasso, SeaCave, Shallows, Surface, Swamp,
};
// clang-format on

inline constexpr int BoxCount = 39;

// The five labelled groups, headed by Label3 .. Label7.
enum class Group : std::uint8_t { Characters, Skills, Terms, Uwp, Terrain };

inline constexpr int GroupCount = 5;

// A set of boxes or of groups, as a constant: what an encounter type enables.
template <typename Member> struct MemberSet {
    std::uint64_t Bits = 0;

    constexpr bool Contains(Member member) const { return ((Bits >> static_cast<int>(member)) & 1U) != 0; }

    // The union. A friend, so that it is found only for sets and hides no other operator|.
    friend constexpr MemberSet operator|(MemberSet a, MemberSet b) { return {a.Bits | b.Bits}; }

    // Calls visit(member) for each member, in order.
    template <typename Visit> constexpr void ForEach(Visit visit) const {
        for (std::uint64_t rest = Bits; rest != 0; rest &= rest - 1) {
            visit(static_cast<Member>(std::countr_zero(rest)));
        }
    }
};
using BoxSet = MemberSet<Box>;
using GroupSet = MemberSet<Group>;

template <typename... Boxes> constexpr BoxSet BoxesOf(Boxes... boxes) {
    return {(std::uint64_t{0} | ... | (std::uint64_t{1} << static_cast<int>(boxes)))};
}
template <typename... Groups> constexpr GroupSet GroupsOf(Groups... groups) {
    return {(std::uint64_t{0} | ... | (std::uint64_t{1} << static_cast<int>(groups)))};
}
// Every box from first to last, in check-number order.
constexpr BoxSet BoxRange(Box first, Box last) {
    BoxSet set;
    for (int number = static_cast<int>(first); number <= static_cast<int>(last); ++number) {
        set.Bits |= std::uint64_t{1} << number;
    }
    return set;
}

constexpr int CheckNumber(Box box) {
    return static_cast<int>(box);
}
constexpr Box BoxFromCheckNumber(int number) {
    return static_cast<Box>(number);
}

std::string_view BoxCaption(Box box);
// The box's name on the command line and in the JSON: "admin-1" for "Admin-1".
std::string_view BoxName(Box box);
Group GroupOf(Box box);
std::string_view GroupCaption(Group group);
// The group's name on the command line (its option) and in the JSON's "modifiers": "world" for "UWP".
std::string_view GroupName(Group group);

// The ticks and enabled states of the 39 boxes. Generators read a box only as ticked or not; only
// the user ticks a box, and only while it is enabled.
class ModifierPanel {
  public:
    bool IsTicked(Box box) const { return m_ticked[Index(box)]; }
    bool IsEnabled(Box box) const { return m_enabled[Index(box)]; }

    // Ticks or unticks as the user would: a disabled box keeps its state. Returns whether it took.
    bool SetTicked(Box box, bool ticked);

    void SetEnabled(Box box, bool enabled) { m_enabled[Index(box)] = enabled; }
    void DisableAll() { m_enabled.fill(false); }
    void UntickAll() { m_ticked.fill(false); }

    // The ticked boxes.
    BoxSet Ticked() const {
        BoxSet ticked;
        for (int number = 1; number <= BoxCount; ++number) {
            if (m_ticked[static_cast<std::size_t>(number - 1)]) {
                ticked.Bits |= std::uint64_t{1} << number;
            }
        }
        return ticked;
    }

    // How many of the given boxes are ticked.
    template <typename... Boxes> int CountTicked(Boxes... boxes) const {
        return (int{IsTicked(boxes)} + ...);
    }

  private:
    static constexpr std::size_t Index(Box box) { return static_cast<std::size_t>(box) - 1; }

    std::array<bool, BoxCount> m_ticked{};
    std::array<bool, BoxCount> m_enabled{};
};

} // namespace mirabolt
