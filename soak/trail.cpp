/*
 * Replays the operation log against the stored documents and payments and words each mismatch as a
 * sentence. `gaps_in_trail` makes sure that a unit of work is open, then has a `Reading` go
 * through the document types and after them the payments, both adding to one list. A document's
 * words are taken in log order through the table of steps, and the stage and count they end with
 * must match its header. Payments are only counted, up and down.
 */
#include "soak/trail.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "framework/document_type.h"
#include "framework/names.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

/// Where a document stands in its life. Completion by force or by arrivals counts as audited.
enum class Stage { unborn, entered, audited, deleted };

struct Step {
    std::string_view word;
    std::initializer_list<Stage> from;
    Stage to;
};

// No step starts from `deleted`, so nothing may follow a deletion. For example, 新增 审核 取消审核 删除
// passes through entered, audited and entered to deleted, while 新增 取消审核 stops at the second word.
constexpr std::array<Step, 7> steps{{
    {"新增", {Stage::unborn, Stage::entered}, Stage::entered},
    {"修改", {Stage::entered}, Stage::entered},
    {"审核", {Stage::unborn, Stage::entered}, Stage::audited},
    {"取消审核", {Stage::audited}, Stage::entered},
    {"强制完成", {Stage::audited}, Stage::audited},
    {"解除完成", {Stage::audited}, Stage::audited},
    // A new invoice that a receipt's button made is deleted before it is ever stored.
    {"删除", {Stage::unborn, Stage::entered, Stage::audited}, Stage::deleted},
}};

/// The stage after `word`, or none where the word cannot follow `stage`.
std::optional<Stage> after(Stage stage, std::string_view word) {
    const auto step = std::ranges::find(steps, word, &Step::word);
    // A word that the table lacks gives none, just as a misplaced one does.
    if (step == steps.end() || std::ranges::count(step->from, stage) == 0) return std::nullopt;
    return step->to;
}

struct Stored {
    std::int64_t revision = 0;
    Stage stage = Stage::entered;
};

/// What is wrong with a document's entries, in the order of the log, for the document as it is stored.
std::optional<std::string> misfit(const std::vector<std::string>& words,
                                  const std::optional<Stored>& stored) {
    Stage stage = Stage::unborn;
    for (const std::string& word : words) {
        const auto next = after(stage, word);
        if (!next) return concat("has ", word, " out of order");
        stage = *next;
    }
    if (!stored) return stage == Stage::deleted ? std::nullopt : std::optional<std::string>{"is not stored"};
    // 新增 修改 审核 needs revision 3 and an audited header. A header without entries is still unborn
    // here and one logged as deleted is `deleted`; neither stage is ever stored, so both are
    // reported.
    if (stage == stored->stage && std::cmp_equal(words.size(), stored->revision)) return std::nullopt;
    return concat("stands at revision ", std::to_string(stored->revision), ", ",
                  stored->stage == Stage::entered ? "entered" : "audited");
}

class Reading {
public:
    explicit Reading(Transaction& sqlca) : sqlca_(sqlca) {}

    // Moves the list out, so a `Reading` serves once.
    std::vector<std::string> gaps() && {
        for (const DocumentType* type : document_types) read_documents(*type);
        read_payments();
        return std::move(gaps_);
    }

private:
    void read_documents(const DocumentType& type) {
        std::map<std::string, std::vector<std::string>> logged;
        for (const Record& entry : sqlca_.select(
                 "SELECT bill_id, action FROM Toperlog WHERE module = ? ORDER BY log_id", {type.word}))
            logged[entry.text(0)].push_back(entry.text(1));

        std::map<std::string, Stored> stored;
        for (const Record& header : sqlca_.select(
                 concat("SELECT ", type.id_column, ", revision, stat_flag FROM ", type.header_table))) {
            const Stage stage = header.text(2) == status::entered ? Stage::entered : Stage::audited;
            stored[header.text(0)] = {header.number(1).value_or(0).to_integer(), stage};
            // Gives a header that the log never mentions an empty list, so that the loop below
            // meets it too.
            logged.try_emplace(header.text(0));
        }

        for (const auto& [id, words] : logged) {
            const auto found = stored.find(id);
            if (const auto wrong =
                    misfit(words, found == stored.end() ? std::nullopt : std::optional{found->second}))
                gaps_.push_back(concat(id, " is logged as '", join(words, " "), "' and ", *wrong));
        }
    }

    void read_payments() {
        std::map<std::string, std::int64_t> paid;
        for (const Record& entry :
             sqlca_.select("SELECT bill_id, action FROM Toperlog WHERE module = 'pay' ORDER BY log_id")) {
            std::int64_t& payments = paid[entry.text(0)];
            payments += entry.text(1) == "删除" ? -1 : 1;
            // The count is not reset: two deletions and then a payment give -1, -2, -1 and three
            // gaps.
            if (payments < 0)
                gaps_.push_back(concat("a payment of ", entry.text(0), " is deleted before it is made"));
        }
        std::map<std::string, std::int64_t> stored;
        for (const Record& row : sqlca_.select("SELECT orgbill_id, count(*) FROM Tpayment JOIN Tpay_account "
                                               "USING (account_id) GROUP BY orgbill_id"))
            stored[row.text(0)] = row.number(1).value_or(0).to_integer();
        // Payables that only the books know join with a count of 0.
        for (const auto& [id, count] : stored) paid.try_emplace(id);
        for (const auto& [id, count] : paid) {
            // Indexing gives 0 for a payable without stored payments, which is right when the log
            // has deleted them all.
            if (const std::int64_t due = stored[id]; count != due)
                gaps_.push_back(concat("the log has ", std::to_string(count), " payments of ", id,
                                       " and the books ", std::to_string(due)));
        }
    }

    Transaction& sqlca_;
    std::vector<std::string> gaps_;
};

}  // namespace

std::vector<std::string> gaps_in_trail(Transaction& sqlca) {
    // Declared outside the `if` to last through all the queries: a commit between reading the log
    // and the headers would look like a gap.
    std::optional<UnitOfWork> nobody_writes_meanwhile;
    if (!sqlca.in_unit_of_work()) nobody_writes_meanwhile.emplace(sqlca);
    return Reading{sqlca}.gaps();
}

}  // namespace buydesk
