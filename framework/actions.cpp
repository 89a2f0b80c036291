#include "framework/actions.h"

#include "framework/tally.h"
#include "framework/work.h"

namespace buydesk {
namespace {

constexpr std::string_view saved = "保存成功!";
constexpr std::string_view not_saved = "保存失败!";
constexpr std::string_view not_deleted = "删除失败！";
constexpr std::string_view not_unaudited = "取消审核失败！";

std::optional<Record> stored_state(Document& document) {
    const DocumentType& type = document.type;
    return document.sqlca().select_one(
        concat("SELECT revision, stat_flag FROM ", type.header_table, " WHERE ", type.id_column, " = ?"),
        {document.id()});
}

Decimal next_revision(Row header) { return header.stored(col::revision).number().value_or(0) + 1; }

/// Nobody has saved the document, deleted it or changed its status since this window read it.
void require_current(Document& document) {
    const Row header = document.header();
    const auto state = stored_state(document);
    const bool is_current = header.is_new() ? !state
                                            : state && header.stored(col::revision) == state->number(0) &&
                                                  header.stored(col::stat_flag) == state->text_value(1);
    if (!is_current) throw Refusal(changed_by_another);
}

/// Gives a new document a fresh id when its own has been stored meanwhile.
void of_get_tableid(Document& document) {
    if (!document.header().is_new() || document.id() == document.id_in_doubt || !stored_state(document))
        return;
    const std::string id = document.host.get_table_id(document.type.id_prefix);
    document.header().set(document.type.id_column, id);
    for (const Row line : document.dw_product.rows()) line.set(document.type.id_column, id);
}

/// What a save and an audit share: check the document as it stands in the window, post, and store it.
void store(Document& document, std::vector<Posting> postings, std::string_view new_status, bool stamps,
           std::string_view log_word) {
    const Row header = document.header();
    const auto check = [&] {
        require_current(document);
        document.checkmaster();
        document.checkdetail();
        document.of_update_batchno();
    };
    const auto update_grids = [&] {
        header.set(col::stat_flag, new_status);
        header.set(col::revision, next_revision(header));
        if (stamps) {
            header.set(col::oper_person, document.host.gs_username());
            header.set(col::createdate, document.host.gd_get_today());
        }
        document.dw_master.update();
        document.dw_product.update();
    };
    postings.push_back({update_grids, not_saved});

    std::optional<std::pair<RowSet::Edits, RowSet::Edits>> as_typed;
    const auto before = [&] {
        // The fresh id is drawn before the unit of work, so that it stays this document's after a rollback.
        of_get_tableid(document);
        as_typed.emplace(document.dw_master.edits(), document.dw_product.edits());
    };
    try {
        carry_out(document, {.before = before,
                             .check = check,
                             .postings = postings,
                             .failure = not_saved,
                             .log_word = log_word});
    } catch (const Refusal&) {
        // The status, stamps, batch numbers and costs written on the way lapsed with the rollback.
        if (as_typed) {
            document.dw_master.restore(std::move(as_typed->first));
            document.dw_product.restore(std::move(as_typed->second));
        }
        throw;
    }
}

/// Runs `postings` on the document as it is stored. Whatever happens, that is what the window then shows.
/// Taking a document back, by `log_word`, waits until nothing counts on it any more: asked again here,
/// under the lock, since a later document may have been audited while the question was up.
void act_on_stored(Document& document, std::span<const Posting> postings, std::string_view failure,
                   std::string_view log_word, bool takes_back) {
    const std::string id = document.id();
    const auto check = [&] {
        require_current(document);
        document.read(id);
        if (takes_back) require_uncounted(document, log_word);
    };
    try {
        carry_out(document, {.check = check, .postings = postings, .failure = failure, .log_word = log_word});
    } catch (const Refusal&) {
        try {
            document.read(id);
        } catch (const DatabaseError&) {
            // The user is about to hear of the failure that matters.
        }
        throw;
    }
}

/// The window sees the new status once it is committed, as a stored value rather than an edit.
Posting status_update(Document& document, std::string_view new_status, std::string_view failure) {
    const auto update = [&document, new_status] {
        const DocumentType& type = document.type;
        const Row header = document.header();
        const Decimal revision = next_revision(header);
        document.sqlca().execute(concat("UPDATE ", type.header_table,
                                        " SET stat_flag = ?, revision = ? WHERE ", type.id_column, " = ?"),
                                 {new_status, revision, document.id()});
        document.sqlca().after_commit([=] {
            header.set_stored(col::stat_flag, new_status);
            header.set_stored(col::revision, revision);
        });
    };
    return {update, failure};
}

void require_stored_depot(Document& document) {
    if (document.type.has_depot) require_depot(document.host, document.header().stored(col::depot_id).text());
}

Posting deletion_from(std::string_view table, Document& document, std::string_view failure) {
    const std::string sql = concat("DELETE FROM ", table, " WHERE ", document.type.id_column, " = ?");
    return {[sql, &document] { document.sqlca().execute(sql, {document.id()}); }, failure};
}

}  // namespace

void save(Document& document) {
    const DocumentType& type = document.type;
    const WindowKind kind = document.kind;
    document.follow_lines();
    if (!type.save_right[kind].empty()) require_right(document.host, type.word, type.save_right[kind]);
    if (document.status() != status::entered) throw Refusal(type.messages.save_of_audited[kind]);

    store(document, {}, status::entered, type.save_stamps[kind], kind == WindowKind::entry ? "新增" : "修改");
    document.runtime().tell(saved);
}

void audit(Document& document) {
    document.follow_lines();
    require_right(document.host, document.type.word, right::audit);
    if (document.status() != status::entered) throw Refusal("单据已审核！");

    store(document, document.postings(), status::audited, document.type.audit_stamps[document.kind], "审核");
    document.runtime().tell(saved);
}

void unaudit(Document& document) {
    require_right(document.host, document.type.word, right::unaudit);
    require_stored_depot(document);
    if (document.status() != status::audited) throw Refusal(document.type.messages.unaudit_of_unaudited);
    require_uncounted(document, "取消审核");
    document.runtime().confirm("取消审核？");

    std::vector<Posting> postings = document.reversals(Reversal::unaudit);
    postings.push_back(status_update(document, status::entered, not_unaudited));
    act_on_stored(document, postings, not_unaudited, "取消审核", true);
    document.runtime().tell("取消审核成功！");
}

void erase(Document& document) {
    const DocumentType& type = document.type;
    require_right(document.host, type.word, right::erase);
    require_stored_depot(document);
    if (type.is_red_reversed(document.status())) throw Refusal(type.messages.delete_of_red_reversed);
    if (!document.header().is_new()) require_uncounted(document, "删除");
    document.runtime().confirm("删除当前单据？");

    if (document.header().is_new()) {
        // Nothing of it is in the database, but its deletion is told and logged as that of a stored one.
        carry_out(document, {.check = [] {}, .postings = {}, .failure = not_deleted, .log_word = "删除"});
    } else {
        std::vector<Posting> postings;
        if (document.status() == status::audited) postings = document.reversals(Reversal::erase);
        postings.push_back(deletion_from(type.line_table, document, not_deleted));
        postings.push_back(deletion_from(type.header_table, document, not_saved));
        act_on_stored(document, postings, not_deleted, "删除", true);
    }
    document.clear();
    document.runtime().tell(saved);
}

void change_status(Document& document, const StatusChange& change) {
    const Posting update = status_update(document, change.status, change.failure);
    act_on_stored(document, {&update, 1}, change.failure, change.log_word, false);
}

}  // namespace buydesk
