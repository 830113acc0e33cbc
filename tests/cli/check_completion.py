#!/usr/bin/env python3
"""The bash completion of quorvane-mirabolt-cli, run in a bash subshell as bash runs it: the words
of the command line in COMP_WORDS, the function that `complete` registered for the program, and
what its compgen calls leave in COMPREPLY. What it offers is compared with what the program itself
accepts, taken from its own error messages, so that the two cannot drift apart.

  check_completion.py CLI COMPLETION-FILE
"""
import re
import subprocess
import sys

DRIVER = r"""
source "$1" || exit 1
shift
function=$(complete -p quorvane-mirabolt-cli | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$function" ] || { echo "nothing registered for quorvane-mirabolt-cli" >&2; exit 1; }
COMP_WORDS=(quorvane-mirabolt-cli "$@")
COMP_CWORD=$#
COMP_LINE="${COMP_WORDS[*]}"
COMP_POINT=${#COMP_LINE}
"$function" quorvane-mirabolt-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
"""

failures = []


def completions(script, *words):
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", DRIVER, "bash", script, *words],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"bash failed for {words}: {result.stderr}")
    return [line for line in result.stdout.split("\n") if line]


def accepted(cli, *arguments):
    """The list after "accepted are" in the program's one-line refusal."""
    result = subprocess.run([cli, *arguments], capture_output=True, text=True, check=False)
    message = result.stderr.strip()
    listed = message.split("accepted are ", 1)[1]
    return [word for word in re.split(r", | or ", listed) if word]


def expect(words, got, wanted):
    if got != wanted:
        failures.append(f"{' '.join(repr(w) for w in words)}: offered {got}, wanted {wanted}")


def main():
    cli, script = sys.argv[1:3]
    types = accepted(cli)  # missing TYPE
    spellings = [part for option in accepted(cli, "--bogus", "rumor") for part in option.split("/")]
    value_options = {"--character": "-c", "--skill": "-s", "--terms": "-t", "--world": "-w",
                     "--terrain": "-T", "--format": None}

    expect([""], completions(script, ""), types)
    expect(["pa"], completions(script, "pa"), [t for t in types if t.startswith("pa")])
    expect(["-"], completions(script, "-"), spellings)
    expect(["--t"], completions(script, "--t"), ["--terms", "--terrain"])
    expect(["--count", ""], completions(script, "--count", ""), [])
    for option, short in value_options.items():
        names = accepted(cli, "rumor", option)  # the option without its value
        expect([option, ""], completions(script, option, ""), names)
        # After "=", split off by bash or not.
        expect([option, "=", ""], completions(script, option, "=", ""), names)
        expect([option, "=", names[0][:2]], completions(script, option, "=", names[0][:2]),
               [n for n in names if n.startswith(names[0][:2])])
        expect([f"{option}={names[-1]}"], completions(script, f"{option}={names[-1]}"), [f"{option}={names[-1]}"])
        if short:
            expect([short, ""], completions(script, short, ""), names)
            expect([short + names[1]], completions(script, short + names[1]), [short + names[1]])
    # The last name of a list, the ones before kept.
    expect(["-T", "beach,s"], completions(script, "-T", "beach,s"),
           ["beach,sargasso", "beach,sea-cave", "beach,shallows", "beach,surface", "beach,swamp"])
    expect(["-w", "size-9+,atm"], completions(script, "-w", "size-9+,atm"),
           ["size-9+,atmosphere-8+", "size-9+,atmosphere-5-"])
    # After a value the types come again.
    expect(["-T", "beach", "an"], completions(script, "-T", "beach", "an"), ["animal"])

    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
