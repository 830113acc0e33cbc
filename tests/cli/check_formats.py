#!/usr/bin/env python3
"""The command line's JSON Lines and Markdown, checked the way their readers take them.

  check_formats.py schema CLI SCHEMA     every type's lines validate against the JSON Schema and
                                         carry the text format's bytes for the same seed
  check_formats.py markdown CLI RENDERER an all-terrain encounter renders as 22 tables with every
                                         cell in place; people as paragraphs with line breaks
  check_formats.py journal CLI SCHEMA ENCOUNTER-SCHEMA
                                         journal lines (every type's entry, an edit, a deletion)
                                         validate, lines of no kind do not, and what the command
                                         line's journal import keeps and prints validates too
"""
import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

TERRAINS = ["BEACH", "BROKEN", "BOTTOM", "CAVE", "CHASM", "CLEAR", "CRATER", "DEPTHS", "DESERT", "FOREST",
            "JUNGLE", "MARSH", "MOUNTAIN", "PRAIRIE", "RIVER", "ROUGH", "RUINS", "SARGASSO", "SEA CAVE",
            "SHALLOWS", "SURFACE", "SWAMP"]
HEADS = ["DIE", "ANIMAL", "ATTRIBUTES", "WEIGHT", "HITS", "WOUNDS", "WEAPONS", "ARMOR", "CHARACTERISTICS"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(cli, *arguments):
    result = subprocess.run([cli, *arguments], capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: status {result.returncode}: {result.stderr.decode()}")
    return result.stdout


# One run of every type, with the seeds that reach the texts that are set apart: the second patron
# table's rumour entry (no reaction, seed 26), the random meeting without remarks (seed 10).
RUNS = [
    ["--seed", "101", "--count", "40", "patron-one", "-s", "streetwise-1", "-t", "navy", "-c", "merchant"],
    ["--seed", "26", "--count", "40", "patron-two", "-c", "marine", "-w", "population-9+"],
    ["--seed", "10", "--count", "40", "random", "-t", "scouts"],
    ["--seed", "404", "--count", "40", "rumor"],
    ["--seed", "505", "--count", "3", "animal", "-T", "all", "-w", "size-9+"],
    ["--seed", "18446744073709551614", "--count", "3", "animal", "-w", "atmosphere-8+"],
    ["--seed", "7", "--count", "5", "--crlf", "animal", "-T", "beach,sea-cave"],
    ["--seed", "8", "--count", "5", "--crlf", "random"],
]


def check_schema(cli, schema_path):
    import jsonschema

    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    seen = {}
    for arguments in RUNS:
        name = " ".join(arguments)
        output = run(cli, "--format", "json", *arguments).decode("utf-8")
        check(output.endswith("\n") and "\r" not in output.replace("\\r", ""), f"{name}: LF-ended lines")
        lines = output.splitlines()
        count = int(arguments[arguments.index("--count") + 1])
        check(len(lines) == count, f"{name}: {len(lines)} lines for {count} encounters")
        first_seed = int(arguments[arguments.index("--seed") + 1])
        texts = []
        for k, line in enumerate(lines):
            encounter = json.loads(line)
            for error in validator.iter_errors(encounter):
                check(False, f"{name}, line {k + 1}: {error.json_path}: {error.message}")
            check(encounter.get("seed") == str((first_seed + k) % 2**64), f"{name}, line {k + 1}: seed")
            texts.append(encounter.get("text", ""))
            seen.setdefault(encounter.get("type"), []).append(encounter)
        # The text format writes the same encounters, one after another, separated by an empty line.
        line_end = "\r\n" if "--crlf" in arguments else "\n"
        check(line_end.join(texts) == run(cli, *arguments).decode("utf-8"), f"{name}: text differs from the text format")

    # The parts are the text's, without labels.
    for encounter in seen["rumor"]:
        check(encounter["text"] == encounter["rumor"] + "\n", f"rumor {encounter['seed']}: rumor is the text")
    for encounter in seen["random"]:
        quantity = f"Quantity: {encounter['quantity']}\n"
        check(quantity in encounter["text"].replace("\r\n", "\n"), f"random {encounter['seed']}: quantity")
    check(any(e["reaction"] is None for e in seen["patron-two"]), "patron-two: the rumour entry has no reaction")
    check(any(e["remarks"] is None for e in seen["random"]), "random: a meeting without remarks")
    tables = [table for e in seen["animal"] for table in e["tables"]]
    check(len([e for e in seen["animal"] if "message" in e]) == 3, "animal: the no-terrain message")
    check(len(tables) == 3 * 22 + 5 * 2, f"animal: {len(tables)} tables")
    codes = {row[key] for table in tables for row in table["rows"] for key in ("attack", "flee")}
    check({"PS", "SP", "MR"} <= codes, f"animal: codes among the characteristics: {codes}")

    # The schema is no formality: it refuses what the lines must not be.
    sample = seen["animal"][0]
    broken = [
        dict(sample, seed=int(sample["seed"])),
        dict(sample, type="dragon"),
        dict(sample, rumor="Minor fact."),
        dict(sample, modifiers=dict(sample["modifiers"], terrain=["lava"])),
        dict(sample, tables=[dict(sample["tables"][0], rows=sample["tables"][0]["rows"][:5])]),
        dict(sample, tables=[dict(sample["tables"][0], rows=[dict(sample["tables"][0]["rows"][0], hits=[1])] * 6)]),
        dict(seen["random"][0], quantity="6"),
        {key: value for key, value in seen["rumor"][0].items() if key != "rumor"},
    ]
    for k, encounter in enumerate(broken):
        check(not validator.is_valid(encounter), f"the schema accepts broken sample {k}")


def text_of(element):
    """The text a node renders, line breaks as LF."""
    name = element.tag.split("}")[-1]
    if name in ("text", "code"):
        return element.text or ""
    if name in ("linebreak", "softbreak"):
        return "\n"
    return "".join(text_of(child) for child in element)


def rendered(renderer, markdown):
    xml = subprocess.run([renderer, "-e", "table", "-t", "xml"], input=markdown, capture_output=True, check=True)
    return [(child.tag.split("}")[-1], child) for child in ElementTree.fromstring(xml.stdout)]


def check_markdown(cli, renderer):
    arguments = ["--seed", "505", "animal", "-T", "all", "-w", "size-4-5"]
    blocks = rendered(renderer, run(cli, "--format", "markdown", *arguments))
    text = run(cli, *arguments).decode("utf-8").split("\n")
    tables = [element for name, element in blocks if name == "table"]
    headings = [text_of(element) for name, element in blocks if name == "heading"]
    check(len(tables) == 22, f"{len(tables)} tables")
    check(headings == [f"ENCOUNTER TABLE, {terrain} TERRAIN" for terrain in TERRAINS], f"headings {headings}")
    # Each table's rows are the text's, cell by cell, without padding.
    rows = [[field.strip() for field in line.split("\t")] for line in text if "\t" in line and not line.startswith("DIE")]
    rendered_rows = []
    for number, table in enumerate(tables):
        parts = [(child.tag.split("}")[-1], child) for child in table]
        check(parts[0][0] == "table_header", f"table {number}: a header")
        check([text_of(cell) for cell in parts[0][1]] == HEADS, f"table {number}: heads {[text_of(c) for c in parts[0][1]]}")
        body = [[text_of(cell) for cell in row] for name, row in parts[1:]]
        check(len(body) == 6, f"table {number}: {len(body)} rows")
        rendered_rows += body
    check(rendered_rows == rows, "the tables' cells differ from the text's fields")
    paragraphs = [text_of(element) for name, element in blocks if name == "paragraph"]
    acknowledgement = [line for line in text if line][-5:]
    check(paragraphs == acknowledgement, f"acknowledgement {paragraphs}")

    # People: one paragraph each, a line break at each line end, a rule between encounters.
    for arguments in (["--seed", "26", "--count", "3", "patron-two"], ["--seed", "10", "--count", "3", "random"],
                      ["--seed", "11", "--count", "3", "rumor", "--crlf"]):
        name = " ".join(arguments)
        blocks = rendered(renderer, run(cli, "--format", "markdown", *arguments))
        encounters = run(cli, *arguments).decode("utf-8").replace("\r\n", "\n").split("\n\n")
        check([name for name, _ in blocks] == ["paragraph", "thematic_break"] * 2 + ["paragraph"], f"{name}: blocks")
        paragraphs = [text_of(element) for kind, element in blocks if kind == "paragraph"]
        check(paragraphs == [encounter.strip("\n") for encounter in encounters], f"{name}: {paragraphs}")


def main():
    mode, cli, other = sys.argv[1:4]
    if mode == "schema":
        check_schema(cli, other)
    elif mode == "journal":
        check_journal(cli, other, sys.argv[4])
    else:
        check_markdown(cli, other)
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


def check_journal(cli, schema_path, encounter_path):
    import os
    import tempfile

    import jsonschema

    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    with open(encounter_path, encoding="utf-8") as file:
        encounter = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    resolver = jsonschema.RefResolver.from_schema(schema, store={encounter["$id"]: encounter})
    validator = jsonschema.Draft202012Validator(schema, resolver=resolver)

    def valid(line):
        return validator.is_valid(json.loads(line))

    lines = []
    for number, arguments in enumerate(RUNS):
        for k, line in enumerate(run(cli, "--format", "json", *arguments).decode("utf-8").splitlines()):
            # As the window and the page add them: before the closing brace.
            entry_id = f"{number:016x}{k:016x}"
            lines.append(line[:-1] + f',"id":"{entry_id}","time":"2026-12-13T10:00:00.000Z","origin":"window"}}')
    lines.append('{"edited":"Typed.\\r\\n","id":"%032x","time":"2026-12-13T10:00:01.000Z"}' % 0)
    lines.append('{"deleted":true,"id":"%032x","time":"2026-12-13T10:00:02.000Z"}' % 1)
    for line in lines:
        check(valid(line), f"journal line does not validate: {line[:120]}")
    for wrong in ['{"deleted":false,"id":"%032x","time":"2026-12-13T10:00:02.000Z"}' % 1,
                  lines[0].replace('"origin":"window"', '"origin":"elsewhere"'),
                  lines[0].replace(',"id":"', ',"ID":"'),
                  '{"id":"%032x","time":"13 December"}' % 2]:
        check(not valid(wrong), f"journal line validates but should not: {wrong[:120]}")

    # Through the command line's import and out of its journal: still journal lines.
    with tempfile.TemporaryDirectory() as state:
        incoming = os.path.join(state, "incoming.jsonl")
        with open(incoming, "w", encoding="utf-8") as file:
            file.write("\n".join(lines) + "\n")
        environment = dict(os.environ, XDG_STATE_HOME=state)
        subprocess.run([cli, "journal", "import", incoming], env=environment, check=True, capture_output=True)
        with open(os.path.join(state, "quorvane-mirabolt", "journal.jsonl"), encoding="utf-8") as file:
            for line in file.read().splitlines():
                check(valid(line), f"imported line does not validate: {line[:120]}")
        printed = subprocess.run([cli, "journal", "--format", "json"], env=environment, check=True,
                                 capture_output=True).stdout.decode("utf-8")
        for line in printed.splitlines():
            check(valid(line), f"printed entry does not validate: {line[:120]}")


if __name__ == "__main__":
    main()
