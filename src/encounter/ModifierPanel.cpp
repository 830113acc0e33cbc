/*
 * Looks up each modifier box's caption, group and command-line/JSON name in a constant table
 * ordered by check number, and each group's caption and name in a table ordered by the group's
 * value. The free functions only read these tables. SetTicked is the panel's one out-of-line
 * member, and it honours the enabled state.
 */
#include "encounter/ModifierPanel.h"

namespace mirabolt {
namespace {

// One box's row: the caption the window shows and the group the box is listed under.
struct BoxEntry {
    std::string_view Caption;
    Group InGroup;
    std::string_view Name; // as the command line and the JSON name it
};

// Check1 .. Check39 in order.
constexpr std::array<BoxEntry, BoxCount> Boxes{{
    {"Army", Group::Characters, "army"},
    {"Marine", Group::Characters, "marine"},
    {"Merchant", Group::Characters, "merchant"},
    {"Naval", Group::Characters, "naval"},
    {"Noble", Group::Characters, "noble"},
    {"Admin-1", Group::Skills, "admin-1"},
    {"Streetwise-1", Group::Skills, "streetwise-1"},
    {"Army", Group::Terms, "army"},
    {"Marines", Group::Terms, "marines"},
    {"Navy", Group::Terms, "navy"},
    {"Scouts", Group::Terms, "scouts"},
    {"Size 9+", Group::Uwp, "size-9+"},
    {"Size 4 or 5", Group::Uwp, "size-4-5"},
    {"Size 3-", Group::Uwp, "size-3-"},
    {"Atmosphere 8+", Group::Uwp, "atmosphere-8+"},
    {"Atmosphere 5-", Group::Uwp, "atmosphere-5-"},
    {"Population 9+", Group::Uwp, "population-9+"},
    {"Beach (Shore, Sea Edge)", Group::Terrain, "beach"},
    {"Broken (Badlands)", Group::Terrain, "broken"},
    {"Bottom (Ocean, Sea)", Group::Terrain, "bottom"},
    {"Cave (Cavern)", Group::Terrain, "cave"},
    {"Chasm (Crevasse, Abyss)", Group::Terrain, "chasm"},
    {"Clear (Road Open)", Group::Terrain, "clear"},
    {"Crater (Hollow)", Group::Terrain, "crater"},
    {"Depths (Ocean, Sea)", Group::Terrain, "depths"},
    {"Desert (Dunes)", Group::Terrain, "desert"},
    {"Forest (Woods)", Group::Terrain, "forest"},
    {"Jungle (Rainforest)", Group::Terrain, "jungle"},
    {"Marsh (Wetland)", Group::Terrain, "marsh"},
    {"Mountain (Alpine)", Group::Terrain, "mountain"},
    {"Prairie (Plain, Steppe)", Group::Terrain, "prairie"},
    {"River (Stream, Creek)", Group::Terrain, "river"},
    {"Rough (Hills, Foothills)", Group::Terrain, "rough"},
    {"Ruins (Old City)", Group::Terrain, "ruins"},
    {"Sargasso (Seaweed)", Group::Terrain, "sargasso"},
    {"Sea Cave (Sea Cavern)", Group::Terrain, "sea-cave"},
    {"Shallows (Ocean, Sea)", Group::Terrain, "shallows"},
    {"Surface (Ocean, Sea)", Group::Terrain, "surface"},
    {"Swamp (Bog)", Group::Terrain, "swamp"},
}};

// One group's row, kept in the order of the Group enumerators.
struct GroupEntry {
    std::string_view Caption;
    std::string_view Name; // as the command line's option and the JSON's "modifiers" name it
};

// Indexed by the group's value from zero: Group::Uwp is 3, so it reads "UWP" and "world".
constexpr std::array<GroupEntry, GroupCount> Groups{{
    {"Characters", "character"},
    {"Skills", "skill"},
    {"Terms 5+", "terms"},
    {"UWP", "world"},
    {"Terrain Types", "terrain"},
}};

} // namespace

std::string_view BoxCaption(Box box) {
    // Box numbers start at 1 (Army = 1), so the row is the number less one: Box::Admin1 is 6 and
    // reads row 5, "Admin-1".
    return Boxes[static_cast<std::size_t>(box) - 1].Caption;
}

Group GroupOf(Box box) {
    return Boxes[static_cast<std::size_t>(box) - 1].InGroup;
}

std::string_view BoxName(Box box) {
    return Boxes[static_cast<std::size_t>(box) - 1].Name;
}

std::string_view GroupCaption(Group group) {
    // Group values start at zero, so unlike the box tables no shift is needed.
    return Groups[static_cast<std::size_t>(group)].Caption;
}

std::string_view GroupName(Group group) {
    return Groups[static_cast<std::size_t>(group)].Name;
}

bool ModifierPanel::SetTicked(Box box, bool ticked) {
    // A disabled box refuses the change and keeps its earlier tick. The false result tells the
    // caller that nothing changed.
    if (!IsEnabled(box)) {
        return false;
    }
    // Index applies the same shift by one as the box tables.
    m_ticked[Index(box)] = ticked;
    return true;
}

} // namespace mirabolt
