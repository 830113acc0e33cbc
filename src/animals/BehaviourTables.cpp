/*
 * Turns a row's die into its animal type, then rolls a behaviour value on that type's own table to
 * get the behaviour, the group count and the label text. Each of the four behaviour tables is
 * checked at compile time to cover 0..13 exactly once and is built into a ValueIndex. The type
 * entries point at those indexes, so one lookup by die and one by value reach the entry. The
 * returned behaviour is what the characteristics roll needs next.
 */
#include "animals/BehaviourTables.h"

#include <array>

namespace mirabolt {
namespace {

using enum Behaviour;

// clang-format off
constexpr std::array<BehaviourEntry, 10> Herbivore{{
    {Values(0),           DiceRoll(1), " Filter(s)        ",   Filter},
    {Values(1, 2),        NoRoll,      "1 Filter            ", Filter},
    {Values(3, 4, 6),     NoRoll,      "1 Intermittent      ", Intermittent},
    {Values(5),           DiceRoll(1), " Intermittent(s)  ",   Intermittent},
    {Values(7),           NoRoll,      "1 Grazer            ", Grazer},
    {Values(8),           DiceRoll(1), " Grazer(s)        ",   Grazer},
    {Values(9, 11),       DiceRoll(2), " Grazer(s)        ",   Grazer},
    {Values(10),          DiceRoll(3), " Grazer(s)        ",   Grazer},
    {Values(12),          DiceRoll(4), " Grazer(s)        ",   Grazer},
    {Values(13),          DiceRoll(5), " Grazer(s)        ",   Grazer},
}};

// Seven of the fourteen values lead to a single gatherer, so most omnivore rows are one animal.
constexpr std::array<BehaviourEntry, 6> Omnivore{{
    {Values(0, 1, 3, 5, 9, 12, 13), NoRoll,      "1 Gatherer          ", Gatherer},
    {Values(2),                     NoRoll,      "1 Eater             ", Eater},
    {Values(4),                     DiceRoll(2), " Eater(s)         ",   Eater},
    {Values(6, 8),                  NoRoll,      "1 Hunter            ", Hunter},
    {Values(7, 11),                 DiceRoll(1), " Hunter(s)        ",   Hunter},
    {Values(10),                    DiceRoll(1), " Eater(s)         ",   Eater},
}};

// Texts starting with a space are group labels: the rolled count is written in front of them,
// while single animals carry their "1 " in the text.
constexpr std::array<BehaviourEntry, 9> Carnivore{{
    {Values(0, 2, 12),    NoRoll,      "1 Siren             ", Siren},
    {Values(1, 3, 6),     NoRoll,      "1 Pouncer           ", Pouncer},
    {Values(4),           DiceRoll(1), " Killer(s)        ",   Killer},
    {Values(5),           NoRoll,      "1 Trapper           ", Trapper},
    {Values(7, 9),        NoRoll,      "1 Chaser            ", Chaser},
    {Values(8),           DiceRoll(3), " Chaser(s)       ",    Chaser},
    {Values(10),          NoRoll,      "1 Killer            ", Killer},
    {Values(11),          DiceRoll(2), " Chaser(s)        ",   Chaser},
    {Values(13),          DiceRoll(1), " Chaser(s)        ",   Chaser},
}};

constexpr std::array<BehaviourEntry, 9> Scavenger{{
    {Values(0, 4, 7),     DiceRoll(1), " Carrion-Eater(s) ",   CarrionEater},
    {Values(1),           DiceRoll(2), " Carrion-Eater(s) ",   CarrionEater},
    {Values(2, 11),       DiceRoll(1), " Reducer(s)       ",   Reducer},
    {Values(3),           DiceRoll(1), " Hijacker(s)      ",   Hijacker},
    {Values(5, 13),       DiceRoll(1), " Intimidator(s)   ",   Intimidator},
    {Values(6),           NoRoll,      "1 Reducer           ", Reducer},
    {Values(8),           DiceRoll(3), " Reducer(s)      ",    Reducer},
    {Values(9, 12),       NoRoll,      "1 Hijacker          ", Hijacker},
    {Values(10),          DiceRoll(2), " Intimidator(s)  ",    Intimidator},
}};
// clang-format on

static_assert(CoversEachOnce<BehaviourEntry>(Herbivore, 0, 13));
// Every value 0..13 must lead to one entry, because FillBehaviour looks values up with the
// unchecked operator[].
static_assert(CoversEachOnce<BehaviourEntry>(Omnivore, 0, 13));
static_assert(CoversEachOnce<BehaviourEntry>(Carnivore, 0, 13));
static_assert(CoversEachOnce<BehaviourEntry>(Scavenger, 0, 13));

using BehaviourIndex = ValueIndex<BehaviourEntry, 0, 13>;
// Each index maps the fourteen values 0..13 to their entry's position in its table.
constexpr BehaviourIndex HerbivoreByValue{Herbivore};
constexpr BehaviourIndex OmnivoreByValue{Omnivore};
constexpr BehaviourIndex CarnivoreByValue{Carnivore};
constexpr BehaviourIndex ScavengerByValue{Scavenger};

// The row type by die and the behaviour table it rolls on.
struct RowTypeEntry {
    ValueSet Values;
    std::string_view Type;
    const BehaviourIndex* Behaviours;
};

// clang-format off
constexpr std::array<RowTypeEntry, 4> Types{{
    {Values(1),       "Scavenger", &ScavengerByValue},
    {Values(2, 3, 4), "Herbivore", &HerbivoreByValue},
    {Values(5),       "Omnivore",  &OmnivoreByValue},
    {Values(6),       "Carnivore", &CarnivoreByValue},
}};
// clang-format on

static_assert(CoversEachOnce<RowTypeEntry>(Types, 1, 6));
// Dice 2, 3 and 4 all give Herbivore, so half of a table's six rows are herbivores.
constexpr ValueIndex<RowTypeEntry, 1, 6> TypeByDie{Types};

} // namespace

BehaviourRoll FillBehaviour(AnimalRow& row, int die, int typeDM, Dice& dice) {
    const RowTypeEntry& type = TypeByDie[die];
    row.Type = type.Type;

    // Clamping keeps the value inside the tables' range whatever the terrain's DM, e.g. TypeDM -3
    // with a roll of 2 gives -1, looked up as 0.
    const int value = Clamp(typeDM + dice.RollDice(2), 0, 13);
    // The type entry holds a pointer to its table's index, so the same lookup serves all four
    // types.
    const BehaviourEntry& entry = (*type.Behaviours)[value];
    row.Behaviour = BehaviourName(entry.Kind);
    // The count is rolled only for entries with a roll; for NoRoll (Low 1, High 0) no die is drawn
    // and Count stays 0, so the fixed label prints alone.
    row.Count = entry.Count.Rolls() ? entry.Count.Roll(dice) : 0;
    row.LabelText = entry.LabelText;
    // The behaviour returned here is what FillAnimalRow passes on to FillCharacteristics for the
    // attack, flee and speed rolls.
    return {value, entry.Kind};
}

} // namespace mirabolt
