/*
 * Tests the weight, weapon, wound and armor tables and the characteristics of each behaviour by
 * scripting a ScriptedSource. Each test compares the filled AnimalRow fields, the printed columns
 * and the sizes of the draws made. Table draws script index value - 1, so the value under test
 * comes out when no modifier applies. Rolls of n dice script 6n - 1, the last of 6n outcomes, to
 * get their highest result 7n - 1.
 */
#include "animals/ArmorTable.h"
#include "animals/CharacteristicsTable.h"
#include "animals/WeaponTable.h"
#include "animals/WeightTable.h"

#include "ExactDistribution.h"
#include "PrintedRow.h"
#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirabolt {
namespace {

using testing::Column;
using testing::ExactDistribution;
using testing::Printed;
using testing::ScriptedSource;

// Expected draw sizes for characteristics: each rolled characteristic is one draw of six outcomes,
// so a script of three values expects {6, 6, 6}.
std::vector<int> Sixes(std::size_t draws) {
    return std::vector<int>(draws, 6);
}

struct WeightCase {
    int value;
    const char* weight;
    int hitsFirstDice;
    int hitsSecondDice; // 0: no second roll, a literal 0
    const char* hits;   // both rolls at their highest, 7n - 1
    const char* woundModifier;
};

// clang-format off
const WeightCase WeightCases[] = {
    { 1, "1kg    ",  1, 0, "6/0", "-2D"},
    { 2, "3kg    ",  1, 1, "6/6", "-2D"},
    { 3, "6kg    ",  1, 2, "6/13", "-1D"},
    { 4, "12kg   ",  2, 2, "13/13", "0"},
    { 5, "25kg",  3, 2, "20/13", "0"},
    { 6, "50kg   ",  4, 2, "27/13", "0"},
    { 7, "100kg  ",  5, 2, "34/13", "0"},
    { 8, "200kg  ",  5, 3, "34/20", "+1D"},
    { 9, "400kg  ",  6, 3, "41/20", "+2D"},
    {10, "800kg  ",  7, 3, "48/20", "+3D"},
    {11, "1600kg ",  8, 3, "55/20", "+4D"},
    {12, "3200kg ",  8, 4, "55/27", "+5D"},
    {13, "6000kg ",  9, 4, "62/27", "x2"},
    {14, "12000kg", 10, 5, "69/34", "x2"},
    {15, "24000kg", 12, 6, "83/41", "x3"},
    {16, "30000kg", 14, 7, "97/48", "x4"},
    {17, "36000kg", 15, 7, "104/48", "x4"},
    {18, "40000kg", 16, 8, "111/55", "x5"},
    {19, "44000kg", 17, 9, "118/62", "x6"},
};
// clang-format on

class WeightTable : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightTable, ValueGivesWeightHitsAndWoundModifier) {
    const WeightCase& c = GetParam();
    // The weight draw comes from 19 outcomes, so index value - 1 gives the value under modifier 0;
    // the first hits roll is at its highest, e.g. value 9 scripts 8, then 35 of 36 for 41 hits.
    ScriptedSource source{c.value - 1, 6 * c.hitsFirstDice - 1};
    std::vector<int> expectedCounts{19, 6 * c.hitsFirstDice};
    // Only rows with a second hits roll draw again. Value 9 adds 17 of 18 for 20 and prints 41/20,
    // while value 1 prints a literal 6/0 and makes just two draws.
    if (c.hitsSecondDice > 0) {
        source.Push(6 * c.hitsSecondDice - 1);
        expectedCounts.push_back(6 * c.hitsSecondDice);
    }
    Dice dice(source);
    AnimalRow row;
    EXPECT_EQ(FillWeightAndHits(row, 0, dice), c.value);
    EXPECT_EQ(row.Weight, c.weight);
    EXPECT_EQ(Printed(row, Column::Hits), c.hits);
    EXPECT_EQ(row.WoundModifier, c.woundModifier);
    EXPECT_EQ(source.Counts(), expectedCounts);
}

INSTANTIATE_TEST_SUITE_P(EveryValue, WeightTable, ::testing::ValuesIn(WeightCases),
                         [](const auto& info) { return "Weight" + std::to_string(info.param.value); });

// A weight modifier and a scripted roll, with the value they must give once clamped to 1 to 19.
struct WeightClampCase {
    const char* name;
    int modifier;
    int roll;
    int value;
};

class WeightValue : public ::testing::TestWithParam<WeightClampCase> {};

TEST_P(WeightValue, IsTheModifierPlusTheRollClampedToTheTable) {
    const WeightClampCase& c = GetParam();
    // The two zeros feed the hits rolls that follow the weight draw; this test checks only the
    // returned value.
    ScriptedSource source{c.roll - 1, 0, 0};
    Dice dice(source);
    AnimalRow row;
    EXPECT_EQ(FillWeightAndHits(row, c.modifier, dice), c.value);
}

// FlyerInForest is -10 + 1 = -9, clamped up to 1; Shifted is -3 + 12 = 9, inside the table;
// SwimmerInSwamp is +6 + 19 = 25, clamped down to 19.
INSTANTIATE_TEST_SUITE_P(Modifiers, WeightValue,
                         ::testing::Values(WeightClampCase{"FlyerInForest", -4 - 6, 1, 1},
                                           WeightClampCase{"Shifted", -3, 12, 9},
                                           WeightClampCase{"SwimmerInSwamp", 4 + 2, 19, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WeaponCase {
    int value;
    const char* weapon;
    int damageLow;
    int damageHigh;
};

// clang-format off
const WeaponCase WeaponCases[] = {
    { 1, "Hooves        ", 2, 13},
    { 2, "Horns         ", 2, 13},
    { 3, "Hooves        ", 2, 13},
    { 4, "Hooves        ", 2, 13},
    { 5, "Horns         ", 2, 13},
    { 6, "Thrasher      ", 2, 13},
    { 7, "Claws         ", 2, 13},
    { 8, "Teeth          ", 2, 13},
    { 9, "Claws         ", 2, 13},
    {10, "Claws         ", 2, 13},
    {11, "Thrasher      ", 2, 13},
    {12, "Claws         ", 2, 13},
    {13, "Claws         ", 3, 14},
    {14, "Stinger        ", 3, 20},
    {15, "Claws         ", 3, 14},
    {16, "Teeth          ", 3, 14},
    {17, "As Dagger      ", 1,  6},
    {18, "As Spear       ", 2, 13},
    {19, "As Broadsword ", 2, 13},
    {20, "As Body Pistol", 2, 13},
};
// clang-format on

class WeaponTable : public ::testing::TestWithParam<WeaponCase> {};

// The damage roll is scripted to its highest, so its range shows in the draw and the value.
TEST_P(WeaponTable, ValueGivesTheWeaponAndItsDamageRoll) {
    const WeaponCase& c = GetParam();
    // Index value - 1 of 20 picks the weapon. The damage draw then spans high - low + 1 outcomes,
    // and its last index gives the highest damage: the Stinger at 14 draws 17 of 18 for 20.
    ScriptedSource source{c.value - 1, c.damageHigh - c.damageLow};
    Dice dice(source);
    AnimalRow row;
    EXPECT_EQ(FillWeapon(row, dice), c.value);
    EXPECT_EQ(row.Weapon, c.weapon);
    // The damage roll lands in WoundValue, which FillWounds then changes by the weight's wound
    // modifier.
    EXPECT_EQ(row.WoundValue, c.damageHigh);
    EXPECT_EQ(source.Counts(), (std::vector<int>{20, c.damageHigh - c.damageLow + 1}));
}

INSTANTIATE_TEST_SUITE_P(EveryValue, WeaponTable, ::testing::ValuesIn(WeaponCases),
                         [](const auto& info) { return "Weapon" + std::to_string(info.param.value); });

struct WoundCase {
    const char* name;
    const char* modifier;
    int damage;
    std::vector<int> script;
    int wounds;
    std::vector<int> counts;
};

class Wounds : public ::testing::TestWithParam<WoundCase> {};

TEST_P(Wounds, ModifierChangesTheDamage) {
    const WoundCase& c = GetParam();
    ScriptedSource source(c.script);
    Dice dice(source);
    AnimalRow row;
    // Modifier and damage are set directly, so only FillWounds is tested, apart from the weight
    // and weapon tables.
    row.WoundModifier = c.modifier;
    row.WoundValue = c.damage;
    // A dice modifier makes one draw from 6n outcomes and adds or subtracts that roll, stopping at
    // 0. -2D on 2 with index 11 takes away 13 and gives 0, and +5D on 13 with index 29 adds 34 for
    // 47. A times modifier multiplies without drawing, so x6 turns 20 into 120.
    FillWounds(row, dice);
    EXPECT_EQ(row.WoundValue, c.wounds);
    // The printed wounds column is the plain number, with no padding.
    EXPECT_EQ(Printed(row, Column::Wounds), std::to_string(c.wounds));
    EXPECT_EQ(source.Counts(), c.counts);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryModifier, Wounds, ::testing::Values(
    WoundCase{"MinusTwoDiceStopsAtZero", "-2D",  2, {11}, 0,   {12}},
    WoundCase{"MinusTwoDice",            "-2D", 13, {0},  11,  {12}},
    WoundCase{"MinusOneDice",            "-1D",  6, {0},  5,   {6}},
    WoundCase{"Unchanged",               "0",    7, {},   7,   {}},
    WoundCase{"PlusOneDice",             "+1D",  7, {5},  13,  {6}},
    WoundCase{"PlusTwoDice",             "+2D",  2, {11}, 15,  {12}},
    WoundCase{"PlusThreeDice",           "+3D",  2, {17}, 22,  {18}},
    WoundCase{"PlusFourDice",            "+4D",  2, {23}, 29,  {24}},
    WoundCase{"PlusFiveDice",            "+5D", 13, {29}, 47,  {30}},
    WoundCase{"TimesTwo",                "x2",  14, {},   28,  {}},
    WoundCase{"TimesThree",              "x3",   5, {},   15,  {}},
    WoundCase{"TimesFour",               "x4",   5, {},   20,  {}},
    WoundCase{"TimesFive",               "x5",   5, {},   25,  {}},
    WoundCase{"TimesSix",                "x6",  20, {},   120, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct WoundRangeCase {
    const char* name;
    const char* modifier; // of the weight value named
    // Lowest and highest wounds over every weapon and damage roll under that modifier.
    int lowest;
    int highest;
};

class WoundRange : public ::testing::TestWithParam<WoundRangeCase> {};

// Every weapon and damage roll under the weight's modifier: the wounds stay in range, and the
// highest only comes from a stinger.
TEST_P(WoundRange, OverEveryWeaponAndRoll) {
    const WoundRangeCase& c = GetParam();
    const auto distribution = ExactDistribution([&](Dice& dice) {
        AnimalRow row;
        row.WoundModifier = c.modifier;
        FillWeapon(row, dice);
        FillWounds(row, dice);
        return std::pair{row.WoundValue, row.Weapon};
    });
    // Under -2D the wounds can reach 0; under x6 the lowest damage, 1 from As Dagger, gives 6.
    EXPECT_EQ(distribution.begin()->first.first, c.lowest);
    // Outcomes order by wounds, then by weapon name, so the last one is the highest wounds. For
    // -2D that is 20 from the Stinger less the lowest roll of 2, so 18; for x6 it is 20 times 6,
    // so 120.
    EXPECT_EQ(distribution.rbegin()->first, (std::pair<int, std::string_view>{c.highest, "Stinger        "}));
}

INSTANTIATE_TEST_SUITE_P(Weights, WoundRange,
                         ::testing::Values(WoundRangeCase{"Weight1", "-2D", 0, 18},
                                           WoundRangeCase{"Weight19", "x6", 6, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArmorCase {
    int value;
    const char* armor;
};

// clang-format off
const ArmorCase ArmorCases[] = {
    { 1, "None    "},
    { 2, "None    "},
    { 3, "None    "},
    { 4, "2       "},
    { 5, "None    "},
    { 6, "None    "},
    { 7, "None    "},
    { 8, "None    "},
    { 9, "None    "},
    {10, "2       "},
    {11, "None    "},
    {12, "None    "},
    {13, "3       "},
    {14, "2       "},
    {15, "1 Rigid "},
    {16, "1       "},
    {17, "2 Rigid "},
    {18, "4       "},
    {19, "3 Rigid "},
    {20, "4 Rigid "},
};
// clang-format on

class ArmorTable : public ::testing::TestWithParam<ArmorCase> {};

TEST_P(ArmorTable, ValueGivesTheArmor) {
    // One draw of 20 outcomes picks the armor row, and no other draw is made.
    ScriptedSource source{GetParam().value - 1};
    Dice dice(source);
    AnimalRow row;
    EXPECT_EQ(FillArmor(row, dice), GetParam().value);
    EXPECT_EQ(row.Armor, GetParam().armor);
    EXPECT_EQ(source.Counts(), std::vector<int>{20});
}

INSTANTIATE_TEST_SUITE_P(EveryValue, ArmorTable, ::testing::ValuesIn(ArmorCases),
                         [](const auto& info) { return "Armor" + std::to_string(info.param.value); });

struct CharacteristicsCase {
    const char* name;
    const char* behaviour;
    std::vector<int> script; // attack, flee, speed, only those that are rolled
    const char* characteristics;
};

// Every behaviour with its rolls at their highest, the worked examples, and the clamp at 0.
// clang-format off
const CharacteristicsCase CharacteristicsCases[] = {
    {"FilterHighest", "Filter", {5, 5}, "PS  F8  S1"},
    {"IntermittentHighest", "Intermittent", {5, 5, 5}, "A9  F9  S2"},
    {"GrazerHighest", "Grazer", {5, 5, 5}, "A8  F5  S4"},
    {"GathererHighest", "Gatherer", {5, 5, 5}, "A9  F8  S3"},
    {"HunterHighest", "Hunter", {5, 5, 5}, "A6  F8  S2"},
    {"EaterHighest", "Eater", {5, 5, 5}, "A6  F9  S3"},
    {"PouncerHighest", "Pouncer", {5}, "SP  SP  S2"},
    {"ChaserHighest", "Chaser", {5, 5}, "MR  F9  S4"},
    {"TrapperHighest", "Trapper", {5, 5}, "SP  F8  S1"},
    {"SirenHighest", "Siren", {5, 5}, "SP  F9  S2"},
    {"KillerHighest", "Killer", {5, 5, 5}, "A6  F9  S2"},
    {"HijackerHighest", "Hijacker", {5, 5, 5}, "A7  F8  S2"},
    {"IntimidatorHighest", "Intimidator", {5, 5, 5}, "A8  F7  S2"},
    {"CarrionEaterHighest", "Carrion-Eater", {5, 5, 5}, "A9  F8  S3"},
    {"ReducerHighest", "Reducer", {5, 5, 5}, "A9  F8  S2"},
    {"GrazerExample",      "Grazer",  {2, 2, 4}, "A5  F2  S3"},
    {"PouncerExample",     "Pouncer", {4},       "SP  SP  S1"},
    {"FilterExample",      "Filter",  {4, 2},    "PS  F7  S0"},
    {"GrazerLowest",       "Grazer",  {0, 0, 0}, "A3  F0  S0"},
};
// clang-format on

// The behaviour of this name; each name belongs to exactly one.
Behaviour BehaviourNamed(std::string_view name) {
    // Searches every Behaviour from 0 to BehaviourCount - 1, so a name that matches none or
    // several is reported as a test failure.
    std::vector<Behaviour> found;
    for (int index = 0; index < BehaviourCount; ++index) {
        if (BehaviourName(static_cast<Behaviour>(index)) == name) {
            found.push_back(static_cast<Behaviour>(index));
        }
    }
    EXPECT_EQ(found.size(), 1U) << name;
    // On no match, Reducer is returned only so that the test can go on after the failure above;
    // with several matches the first is used.
    return found.empty() ? Behaviour::Reducer : found.front();
}

class CharacteristicsTable : public ::testing::TestWithParam<CharacteristicsCase> {};

TEST_P(CharacteristicsTable, BehaviourGivesTheCharacteristics) {
    const CharacteristicsCase& c = GetParam();
    ScriptedSource source(c.script);
    Dice dice(source);
    AnimalRow row;
    // Attack, flee and speed draw only when rolled, in that order: Filter prints PS for attack and
    // draws twice, and Pouncer prints SP twice and draws once, for speed.
    FillCharacteristics(row, BehaviourNamed(c.behaviour), dice);
    EXPECT_EQ(Printed(row, Column::Characteristics), c.characteristics);
    // Speed must not go below 0; GrazerLowest, with every draw at 0, prints S0.
    EXPECT_GE(row.Speed, 0);
    EXPECT_EQ(source.Counts(), Sixes(c.script.size()));
}

INSTANTIATE_TEST_SUITE_P(EveryBehaviour, CharacteristicsTable, ::testing::ValuesIn(CharacteristicsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mirabolt
