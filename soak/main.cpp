/*
 * Turns the command line into a SoakPlan, runs the soak and makes its result the exit status. A
 * plan needs a database and at least one workstation, otherwise the usage text is printed and
 * nothing runs. Unbalanced books and exceptions both end in EXIT_FAILURE, while a bad command line
 * has a status of its own.
 */
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>

#include "soak/soak.h"

namespace buydesk {
namespace {

constexpr int exit_bad_usage = 2;

// The whole text must be a number: "12x" stops short of its end, and "-1" fails because from_chars
// takes no sign for an unsigned.
bool read_number(std::string_view text, unsigned& number) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end();
}

std::optional<SoakPlan> plan_from(std::span<char* const> arguments) {
    SoakPlan plan;
    // Flags and values are taken in pairs, so an odd word left over is refused below.
    for (; arguments.size() >= 2; arguments = arguments.subspan(2)) {
        const std::string_view flag = arguments[0];
        unsigned* number = flag == "--workstations" ? &plan.workstations
                           : flag == "--actions"    ? &plan.actions
                           : flag == "--seed"       ? &plan.seed
                                                    : nullptr;
        if (flag == "--database") {
            plan.database = arguments[1];
        } else if (!number || !read_number(arguments[1], *number)) {
            return std::nullopt;
        }
    }
    if (!arguments.empty() || plan.database.empty() || plan.workstations == 0) return std::nullopt;
    return plan;
}

}  // namespace
}  // namespace buydesk

int main(int argc, char** argv) {
    const auto plan = buydesk::plan_from({argv + 1, argv + argc});
    if (!plan) {
        std::cerr
            << "usage: soak --database FILE|postgresql://... [--workstations N] [--actions N] [--seed N]\n";
        return buydesk::exit_bad_usage;
    }
    try {
        return buydesk::soak(*plan, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "soak: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
