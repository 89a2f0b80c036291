#pragma once

#include <string>

#include "runtime/date_time.h"

namespace buydesk::bench {

inline constexpr int vendor_count = 2'000;
inline constexpr int product_count = 20'000;
inline constexpr int customer_count = 5'000;
inline constexpr int lines_a_receipt = 10;
inline constexpr int receipts_a_day = 50;
inline constexpr std::string_view depot = "D01";

/// How much trade lies behind a company. All companies have the same master data.
struct History {
    int receipts;
    int sales;
};

inline constexpr History years_of_trade{.receipts = 100'000, .sales = 1'000'000};

/// These count from 0.
std::string vendor_id(int number);
std::string product_id(int number);
std::string receipt_id(int number);
DateTime trading_day(int number);

/// Fills new books with audited receipts, their stock and payables, and sales. They are the same every time.
void build_company(const std::string& location, const History& history);

}  // namespace buydesk::bench
