// Started by scripts/bench, which keeps the companies and the server.

#include <cstdlib>
#include <iostream>
#include <vector>

#include "bench/cases.h"
#include "bench/company.h"

int main(int argc, char** argv) {
    using namespace buydesk::bench;
    // The program's own name is dropped, so arguments[0] is the mode word and counts towards the
    // size: build has two entries and run has three.
    const std::vector<std::string> arguments{argv + 1, argv + argc};
    try {
        if (arguments.size() == 2 && arguments[0] == "build") {
            build_company(arguments[1], years_of_trade);
        } else if (arguments.size() == 3 && arguments[0] == "run") {
            run_cases(arguments[1], arguments[2], std::cout, std::cerr);
        } else {
            // Thrown inside the same try block, so a wrong call prints the usage and exits with
            // the failing code like any other error.
            throw std::invalid_argument("expected: build COMPANY, or run COMPANY PREFIX");
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "buydesk_bench: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
