#pragma once

#include <array>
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

constexpr int CheckNumber(Box box) {
    return static_cast<int>(box);
}
constexpr Box BoxFromCheckNumber(int number) {
    return static_cast<Box>(number);
}

std::string_view BoxCaption(Box box);
Group GroupOf(Box box);
std::string_view GroupCaption(Group group);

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
