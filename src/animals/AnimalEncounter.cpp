#include "animals/AnimalEncounter.h"

#include "animals/ArmorTable.h"
#include "animals/BehaviourTables.h"
#include "animals/CharacteristicsTable.h"
#include "animals/RollTables.h"
#include "animals/TerrainTable.h"
#include "animals/WeaponTable.h"
#include "animals/WeightTable.h"

#include <array>

namespace mirabolt {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// Our own wording: the program, its authors, and whose rules and names the tables rest on.
constexpr std::array<std::string_view, 5> AcknowledgementLines{
    "Quorvane Mirabolt (V1) - encounter tables for the referee.",
    "Written by the Quorvane Mirabolt developers.",
    "The tables follow the rules of a published science-fiction role-playing game.",
    "The names of that game are trademarks of their owners.",
    "The game's material remains the property of its owners; no claim is made to it.",
};

char* WriteLabel(char* out, const AnimalRow& row) {
    if (row.Count > 0) {
        out = WriteNumber(out, row.Count);
    }
    return WriteText(out, row.LabelText);
}

char* WriteHits(char* out, const AnimalRow& row) {
    out = WriteNumber(out, row.HitsFirst);
    *out++ = '/';
    return WriteNumber(out, row.HitsSecond);
}

} // namespace

void FillAnimalRow(AnimalRow& row, int die, const TableContext& context, Dice& dice) {
    row.Die = die;
    const BehaviourRoll behaviour = FillBehaviour(row, die, context.TypeDM, dice);
    const MovementResult movement = FillMovement(row, context.Group, context.WorldModifier, dice);
    // A row without a special movement (and the water amphibian of value 6) weighs by terrain alone.
    FillWeightAndHits(row, context.SizeDM + movement.WeightModifier, dice);
    FillWeapon(row, dice);
    FillWounds(row, dice);
    FillArmor(row, dice);
    FillCharacteristics(row, behaviour.Kind, dice);
}

// The most characters a row's line takes: its texts, its five numbers besides the characteristics,
// the "/" of the hits, eight TABs and the line end.
std::size_t LineRoom(const AnimalRow& row) {
    return row.LabelText.size() + row.Movement.size() + row.Weight.size() + row.Weapon.size() +
           row.Armor.size() + 5 * NumberRoom + 1 + 8 + CharacteristicsRoom + LineEnd.size();
}

// The line is written straight into the text: grown once to the most it can take, then cut to what
// was written.
void AppendRowLine(std::string& text, const AnimalRow& row) {
    const std::size_t start = text.size();
    text.resize(start + LineRoom(row));
    char* out = text.data() + start;
    out = WriteNumber(out, row.Die);
    *out++ = '\t';
    out = WriteLabel(out, row);
    *out++ = '\t';
    out = WriteText(out, row.Movement);
    *out++ = '\t';
    out = WriteText(out, row.Weight);
    *out++ = '\t';
    out = WriteHits(out, row);
    *out++ = '\t';
    out = WriteNumber(out, row.WoundValue);
    *out++ = '\t';
    out = WriteText(out, row.Weapon);
    *out++ = '\t';
    out = WriteText(out, row.Armor);
    *out++ = '\t';
    out = WriteCharacteristics(out, row);
    out = WriteText(out, LineEnd);
    text.resize(static_cast<std::size_t>(out - text.data()));
}

void AppendAnimalTable(std::string& text, const AnimalTable& table, const TextLabels& labels) {
    text.append(labels.TableHeadingStart);
    text.append(table.Terrain);
    text.append(labels.TableHeadingEnd);
    text.append(LineEnd);
    text.append(LineEnd);
    text.append(ColumnHeadingLine);
    for (const AnimalRow& row : table.Rows) {
        AppendRowLine(text, row);
    }
    text.append(LineEnd);
}

namespace {

void AppendAcknowledgementBlock(std::string& text, const AnimalParts& parts) {
    // The last table already ends with an empty line; the no-terrain line does not.
    if (parts.Tables.empty()) {
        text.append(LineEnd);
        text.append(LineEnd);
    }
    for (std::size_t i = 0; i < parts.Acknowledgement.size(); ++i) {
        text.append(parts.Acknowledgement[i]);
        if (i + 1 < parts.Acknowledgement.size()) {
            text.append(LineEnd);
            text.append(LineEnd);
        }
    }
}

} // namespace

void AppendAnimalText(std::string& text, const AnimalParts& parts, const TextLabels& labels) {
    for (const AnimalTable& table : parts.Tables) {
        AppendAnimalTable(text, table, labels);
    }
    text.append(parts.Message);
    if (!parts.Acknowledgement.empty()) {
        AppendAcknowledgementBlock(text, parts);
    }
}

void EncounterTable(EncounterRecord& record, const TerrainRow& terrain, int worldModifier, Dice& dice) {
    const TableContext context{terrain.TypeDM, terrain.SizeDM, MovementGroupOf(terrain.Key), worldModifier};
    for (int die = 1; die <= 6; ++die) {
        FillAnimalRow(record.Rows[static_cast<std::size_t>(die - 1)], die, context, dice);
    }
    AnimalTable& table = record.Parts.Animals.Tables.emplace_back();
    table.Terrain = terrain.Key;
    table.Rows = record.Rows;
    AppendAnimalTable(record.AnimalTablesText, table);
    // Rows with an unlisted movement value keep whatever Movement holds, so the next table must find
    // them blank.
    for (AnimalRow& row : record.Rows) {
        row.Movement = BlankMovement;
    }
}

void animal(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    // Tables of an earlier call must not be shown twice.
    record.AnimalTablesText.clear();
    AnimalParts& parts = record.Parts.Animals;
    parts.Tables.clear();
    parts.Message = {};
    parts.Acknowledgement = {};
    const int worldModifier = WorldModifier(panel);
    for (const TerrainRow& terrain : TerrainTable) {
        if (!panel.IsTicked(terrain.TerrainBox)) {
            continue;
        }
        record.TerrainName.assign(terrain.Key);
        record.TypeDM = terrain.TypeDM;
        record.SizeDM = terrain.SizeDM;
        EncounterTable(record, terrain, worldModifier, dice);
    }
    if (parts.Tables.empty()) {
        parts.Message = NoTerrainText;
    }
    record.EncounterText.clear();
    AppendAnimalText(record.EncounterText, parts);
}

void AppendAcknowledgement(EncounterRecord& record) {
    AnimalParts& parts = record.Parts.Animals;
    parts.Acknowledgement = AcknowledgementLines;
    AppendAcknowledgementBlock(record.EncounterText, parts);
}

} // namespace mirabolt
