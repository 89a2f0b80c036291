#pragma once

#include <string>

#include "runtime/transaction.h"

namespace buydesk {

/// What was paid and what the vendor let off. Both have the sign of their payable.
struct Settlement {
    Decimal paid;
    Decimal discount;
};

struct Payment {
    DateTime date;
    Settlement amounts;
    std::string oper_person;
    Value remark;
};

/// Each moves the payable with the payment inside the open unit of work, or throws `Refusal`.
void record_payment(Transaction& sqlca, const std::string& account_id, const Payment& payment);
Settlement delete_payment(Transaction& sqlca, const std::string& account_id, const Value& payment_id);

inline constexpr std::string_view payable_is_gone = "应付帐款不存在，单据可能已被反审核或删除！";

}  // namespace buydesk
