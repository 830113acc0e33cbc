/*
 * Reseeds a source for each encounter and rolls d66 from two clamped dice.
 */
#include "dice/Dice.h"

#include <utility>

namespace mirabolt {

Dice::Dice(RandomSource& source, SeedFunction seeds) : m_source(source), m_seeds(std::move(seeds)) {}

void Dice::Reseed() {
    m_seed = m_seeds();
    m_source.Seed(m_seed);
}

int Dice::RollD66(int tensModifier, int unitsModifier) {
    const int tens = Clamp(RollDice(1) + tensModifier, 1, 6);
    // Tens 6 with +2 clamps to 6, and units 1 with −1 to 1: 61.
    const int units = Clamp(RollDice(1) + unitsModifier, 1, 6);
    return 10 * tens + units;
}

} // namespace mirabolt
