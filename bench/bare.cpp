/*
 * Turns each run's arguments into texts that the batch owns, keeping a null value as an empty
 * optional, distinct from empty text.
 */
#include "bench/bare.h"

namespace buydesk::bench {

Batch::Batch(std::string statement, std::span<const Arguments> arguments) : sql(std::move(statement)) {
    for (const Arguments& values : arguments) {
        Texts& texts = runs.emplace_back();
        for (const Value& value : values)
            texts.push_back(value.is_null() ? std::nullopt : std::optional{value.text()});
    }
}

}  // namespace buydesk::bench
