#pragma once

#include "framework/host.h"
#include "host/payments/settlement.h"

namespace buydesk {

/// One document's payable, its payments, and a form for the next one.
class PaymentWindow final : public Window {
public:
    PaymentWindow(Runtime& runtime, Host& host);

private:
    void open(const st_parms& parms) override;
    void closequery() override;

    void retrieve();
    void start_entry();
    Settlement typed_amounts();
    void record();
    void erase();
    /// Makes one change to the books, with its log entry, in one unit of work, and shows the payable as it
    /// then stands, refused or not.
    void settle(std::string_view log_word, const std::function<Settlement()>& change);

    Host& host_;
    Grid& dw_account_;
    Grid& dw_payments_;
    Grid& dw_entry_;
    std::string document_id_;
    /// A document that is audited anew gets another payable, which is not this window's.
    std::string account_id_;
    bool is_refund_ = false;
};

}  // namespace buydesk
