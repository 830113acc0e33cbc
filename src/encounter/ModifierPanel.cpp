#include "encounter/ModifierPanel.h"

namespace mirabolt {
namespace {

struct BoxEntry {
    std::string_view Caption;
    Group InGroup;
};

// Check1 .. Check39 in order.
constexpr std::array<BoxEntry, BoxCount> Boxes{{
    {"Army", Group::Characters},
    {"Marine", Group::Characters},
    {"Merchant", Group::Characters},
    {"Naval", Group::Characters},
    {"Noble", Group::Characters},
    {"Admin-1", Group::Skills},
    {"Streetwise-1", Group::Skills},
    {"Army", Group::Terms},
    {"Marines", Group::Terms},
    {"Navy", Group::Terms},
    {"Scouts", Group::Terms},
    {"Size 9+", Group::Uwp},
    {"Size 4 or 5", Group::Uwp},
    {"Size 3-", Group::Uwp},
    {"Atmosphere 8+", Group::Uwp},
    {"Atmosphere 5-", Group::Uwp},
    {"Population 9+", Group::Uwp},
    {"Beach (Shore, Sea Edge)", Group::Terrain},
    {"Broken (Badlands)", Group::Terrain},
    {"Bottom (Ocean, Sea)", Group::Terrain},
    {"Cave (Cavern)", Group::Terrain},
    {"Chasm (Crevasse, Abyss)", Group::Terrain},
    {"Clear (Road Open)", Group::Terrain},
    {"Crater (Hollow)", Group::Terrain},
    {"Depths (Ocean, Sea)", Group::Terrain},
    {"Desert (Dunes)", Group::Terrain},
    {"Forest (Woods)", Group::Terrain},
    {"Jungle (Rainforest)", Group::Terrain},
    {"Marsh (Wetland)", Group::Terrain},
    {"Mountain (Alpine)", Group::Terrain},
    {"Prairie (Plain, Steppe)", Group::Terrain},
    {"River (Stream, Creek)", Group::Terrain},
    {"Rough (Hills, Foothills)", Group::Terrain},
    {"Ruins (Old City)", Group::Terrain},
    {"Sargasso (Seaweed)", Group::Terrain},
    {"Sea Cave (Sea Cavern)", Group::Terrain},
    {"Shallows (Ocean, Sea)", Group::Terrain},
    {"Surface (Ocean, Sea)", Group::Terrain},
    {"Swamp (Bog)", Group::Terrain},
}};

constexpr std::array<std::string_view, GroupCount> GroupCaptions{"Characters", "Skills", "Terms 5+", "UWP",
                                                                 "Terrain Types"};

} // namespace

std::string_view BoxCaption(Box box) {
    return Boxes[static_cast<std::size_t>(box) - 1].Caption;
}

Group GroupOf(Box box) {
    return Boxes[static_cast<std::size_t>(box) - 1].InGroup;
}

std::string_view GroupCaption(Group group) {
    return GroupCaptions[static_cast<std::size_t>(group)];
}

bool ModifierPanel::SetTicked(Box box, bool ticked) {
    if (!IsEnabled(box)) {
        return false;
    }
    m_ticked[Index(box)] = ticked;
    return true;
}

} // namespace mirabolt
