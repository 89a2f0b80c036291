#pragma once

#include <random>

#include "host/clerk.h"
#include "host/unattended_screen.h"

namespace buydesk {

/// Gives empty books the few depots, vendors and products that random clerks crowd on.
/// Throws `CannotOpen` for books that are in use.
void write_soak_records(Transaction& sqlca);

/// Works the real windows at random, on the latest few documents so that workstations collide.
///
/// Each document is made either to be picked from or to be changed, which its `duty_person` tells; any
/// may be reversed, which stands refused while later documents count on it. Invoices may credit goods or
/// name them at no quantity, so that what they count on a source can add up to nothing.
class RandomClerk {
public:
    /// A writing action with only its button left to press.
    struct Errand {
        /// Such as "import audit".
        std::string name;
        Clerk clerk;
        std::string_view button;

        /// The document that it changes; empty for a payment.
        std::string document() const { return clerk.window().find_control("dw_master") ? clerk.id() : ""; }
    };

    RandomClerk(Database database, unsigned seed);

    Errand prepare();
    /// Presses the button and closes the windows. Empty once committed, else the user's first message.
    std::optional<std::string> finish(const Errand& errand);

private:
    enum class Purpose { source, plaything, either };

    std::optional<Errand> try_to_prepare();
    Errand create(const DocumentType& type);
    std::optional<Errand> change(const DocumentType& type);
    std::optional<Errand> audit(const DocumentType& type);
    std::optional<Errand> reverse(const DocumentType& type, std::string_view verb, std::string_view button);
    std::optional<Errand> complete();
    std::optional<Errand> settle(const DocumentType& type);
    std::optional<Errand> drop_new_invoice();

    void take_sources(const Clerk& clerk, const DocumentType& type);
    void credit(const Clerk& clerk);
    void edit(const Clerk& clerk);
    std::string invoiced_qty();
    std::optional<Clerk> view_one(const DocumentType& type, Purpose purpose, std::string_view condition);
    std::vector<std::string> latest(const DocumentType& type, Purpose purpose, std::string_view condition,
                                    Arguments arguments = {});
    void close_windows();

    bool one_in(int times) { return below(times) == 0; }
    int below(int limit) { return std::uniform_int_distribution{0, limit - 1}(random_); }
    auto any_of(const auto& choices) {
        return choices[static_cast<std::size_t>(below(static_cast<int>(std::size(choices))))];
    }

    UnattendedScreen screen_;
    Workstation workstation_;
    std::mt19937 random_;
};

}  // namespace buydesk
