/*
 * Supplies SQL functions to a SQLite connection, computing with Decimal on numbers kept as text.
 * add_sql_functions registers them wrapped in guarded, all but sum_final, so that nulls and
 * exceptions are dealt with before control returns to SQLite's C code. The sum works in two
 * stages: sum_step adds a row to a total in memory that SQLite keeps for the group, and sum_final
 * turns that total into text.
 */
#include "storage/sqlite_functions.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

using Function = void (*)(sqlite3_context*, sqlite3_value**);

Decimal number_of(sqlite3_value* value) {
    const std::string_view text = text_of(value).value_or("");
    const auto number = Decimal::parse(text);
    if (!number) throw std::runtime_error(concat("无法识别的数据 ", text));
    return *number;
}

void set_result(sqlite3_context* context, const Decimal& number) {
    // The string is a temporary, so SQLite must take its own copy before the call returns.
    sqlite3_result_text(context, number.to_string().c_str(), -1, SQLITE_TRANSIENT);
}

/// A null argument gives null or is passed over, and an exception becomes an SQL error.
template <Function function>
void guarded(sqlite3_context* context, int count, sqlite3_value** arguments) noexcept {
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL) return;
    }
    try {
        function(context, arguments);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void numeric_mul(sqlite3_context* context, sqlite3_value** arguments) {
    set_result(context, number_of(arguments[0]) * number_of(arguments[1]));
}

void numeric_cmp(sqlite3_context* context, sqlite3_value** arguments) {
    const auto order = number_of(arguments[0]) <=> number_of(arguments[1]);
    // For 2 and 10 this gives 0 - 1 = -1, where comparing them as text would put 10 first.
    sqlite3_result_int(context, int{std::is_gt(order)} - int{std::is_lt(order)});
}

/// Counts bytes rather than characters: only "found or not" is the same on both engines.
void strpos(sqlite3_context* context, sqlite3_value** arguments) {
    const std::size_t at = text_of(arguments[0]).value_or("").find(text_of(arguments[1]).value_or(""));
    // Positions count from 1, so that 0 can mean not found; an empty text is found at 1.
    sqlite3_result_int64(context, at == std::string_view::npos ? 0 : static_cast<sqlite3_int64>(at) + 1);
}

void date_trunc(sqlite3_context* context, sqlite3_value** arguments) {
    if (text_of(arguments[0]) != "month") throw std::invalid_argument("date_trunc knows only months");
    constexpr std::size_t month_length = std::string_view{"yyyy-mm"}.size();
    // Works on the text alone: 2024-03-15 keeps its first seven characters and becomes 2024-03-01.
    const std::string first_day = concat(text_of(arguments[1]).value_or("").substr(0, month_length), "-01");
    sqlite3_result_text(context, first_day.c_str(), -1, SQLITE_TRANSIENT);
}

// The running total lives in the engine's zeroed memory, which is not aligned for a Decimal.
static_assert(std::is_trivially_copyable_v<Decimal>);

Decimal total_in(const void* memory) {
    Decimal total;
    std::memcpy(&total, memory, sizeof total);
    return total;
}

// The first row of a group finds zeroed memory, so a Decimal made of zero bytes has to count as
// zero.
void sum_step(sqlite3_context* context, sqlite3_value** arguments) {
    void* memory = sqlite3_aggregate_context(context, sizeof(Decimal));
    if (!memory) throw std::bad_alloc{};
    const Decimal total = total_in(memory) + number_of(arguments[0]);
    std::memcpy(memory, &total, sizeof total);
}

void sum_final(sqlite3_context* context) {
    // Asking for 0 bytes allocates nothing: if no row was added, the pointer is null and the sum
    // stays null, as SQL expects.
    if (const void* memory = sqlite3_aggregate_context(context, 0)) set_result(context, total_in(memory));
}

}  // namespace

void add_sql_functions(sqlite3* handle) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "numeric_mul", 2, flags, nullptr, guarded<numeric_mul>, nullptr, nullptr);
    sqlite3_create_function(handle, "numeric_cmp", 2, flags, nullptr, guarded<numeric_cmp>, nullptr, nullptr);
    sqlite3_create_function(handle, "strpos", 2, flags, nullptr, guarded<strpos>, nullptr, nullptr);
    sqlite3_create_function(handle, "date_trunc", 2, flags, nullptr, guarded<date_trunc>, nullptr, nullptr);
    // In place of the built-in one, which adds in floating point.
    sqlite3_create_function(handle, "sum", 1, flags, nullptr, nullptr, guarded<sum_step>, sum_final);
}

}  // namespace buydesk
