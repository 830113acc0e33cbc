// Writes the parser's seed inputs, made from the option table itself, into a folder: each option in
// every spelling with each value it takes, alone and with a type, so that the fuzzing starts from
// everything the parser knows.
//
//   cli_parser_fuzz_seeds FOLDER

#include "cli/CommandLine.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Each argument is followed by a NUL, which is the framing the parser fuzz target splits on. For
// example, {"--seed", "7"} becomes 9 bytes: "--seed", NUL, "7", NUL.
std::string Joined(const Arguments& arguments) {
    std::string input;
    for (const std::string& argument : arguments) {
        input += argument;
        input += '\0';
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    using namespace mirabolt::cli;
    // Anything but exactly one folder argument is a usage error and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The type names are appended after each option form, so every form is seeded both with a type
    // and without one.
    const std::vector<std::string> types = TypeNames();
    std::vector<Arguments> seeds;
    for (const OptionSpelling& option : OptionSpellings()) {
        // A value-taking option is seeded with each value name it lists.
        std::vector<std::string> values = option.Names;
        // A value-taking option that lists no names gets numbers instead: zero, a small count and
        // the largest 64-bit unsigned value.
        if (option.TakesValue && values.empty()) {
            values = {"0", "3", "18446744073709551615"};
        }
        // A flag gets a single empty value so the loop below runs exactly once for it.
        if (!option.TakesValue) {
            values = {""};
        }
        for (const std::string& value : values) {
            std::vector<Arguments> forms;
            if (!option.TakesValue) {
                forms.push_back({option.LongForm});
                if (!option.ShortForm.empty()) {
                    forms.push_back({option.ShortForm});
                }
            } else {
                // A value is given as a separate argument, joined with "=", or glued straight
                // after the short form, as in -c3.
                forms.push_back({option.LongForm, value});
                forms.push_back({option.LongForm + "=" + value});
                if (!option.ShortForm.empty()) {
                    forms.push_back({option.ShortForm + value});
                }
            }
            // Each form is copied once per type before being moved into seeds by itself, so the
            // move comes last.
            for (Arguments& form : forms) {
                for (const std::string& type : types) {
                    Arguments withType = form;
                    withType.push_back(type);
                    seeds.push_back(std::move(withType));
                }
                seeds.push_back(std::move(form));
            }
        }
    }
    // Two hand-written seeds combine several options, one with "--" before the type.
    seeds.push_back(
        {"--count", "2", "--seed", "7", "--format", "json", "animal", "-T", "all", "-w", "size-9+"});
    seeds.push_back({"-c", "merchant,naval", "-s", "admin-1", "--", "patron-one"});
    // Files are named seed-0, seed-1 and so on in the order built. The first write that fails
    // stops the run with exit code 1, and files already written stay in place.
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream file(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary);
        file << Joined(seeds[i]);
        if (!file) {
            std::fprintf(stderr, "cannot write into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
