#pragma once

#include <functional>
#include <vector>

#include "framework/document_type.h"
#include "framework/host.h"
#include "framework/master_data.h"
#include "framework/names.h"
#include "framework/pricing.h"
#include "runtime/runtime.h"

namespace buydesk {

/// One step of a unit of work, with what the user is told when it fails.
struct Posting {
    enum class SqlErrors { unlogged, logged };

    std::function<void()> run;
    std::string_view failure;
    SqlErrors sql_errors = SqlErrors::unlogged;
};

inline constexpr std::string_view changed_by_another = "单据已被其他用户修改或删除，请重新打开！";
inline constexpr std::string_view sourced_goods_kept =
    "本行取自源单据，不能更换产品！如需其他产品，请删除本行后重新添加。";

/// Why an audited document's postings are taken back.
enum class Reversal { unaudit, erase };

/// The window that a document is shown in.
struct Desk {
    Window& window;
    Host& host;
    const DocumentType& type;
    WindowKind kind;
    Grid& dw_master;
    Grid& dw_product;
};

/// The document in a window: the current row of `dw_master` and the rows of `dw_product`.
/// This class holds what all four types do while they are typed; each type adds its own defaults,
/// edits, checks and postings. Whatever refuses throws `Refusal`.
class Document : public Desk {
public:
    explicit Document(const Desk& desk);
    virtual ~Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Runtime& runtime() const { return window.runtime(); }
    Transaction& sqlca() const { return window.sqlca(); }

    bool is_shown() const { return dw_master.current_row() != 0; }
    /// Stops the action, without a word, when no document is shown.
    Row header() const;
    std::string id() const { return header().text(type.id_column); }
    std::string status() const { return header().text(col::stat_flag); }
    std::string vendor_id() const { return header().text(col::vendor_id); }
    Decimal sum_amt() const { return dw_product.total(col::amt); }
    bool has_unsaved_changes() const;
    /// The lines that were taken from another document.
    std::vector<Row> sourced_lines() const;
    bool is_sourced(Row line) const;
    /// Refuses other goods for a line taken from another document: that document counts the line by
    /// its product, and by its batch where it has one, so other goods come on a line of their own.
    /// Without `batchno` only the product is compared.
    void keep_sourced_goods(Row line, std::string_view product_id,
                            std::optional<std::string_view> batchno = std::nullopt) const;

    /// Starts a new document without lines.
    void start_new();
    /// Adds a line with its defaults at the end and makes it current.
    Row add_line();
    /// The defaults of the line that `add_line` adds next, for those who fill in more before adding it.
    Cells new_line() const;
    /// As `new_line`, for those who add many lines at once: the defaults of an earlier new line, with only
    /// what tells a line's place set anew. Lines added at once have the date of the first.
    Cells new_line_like(const Cells& earlier) const;
    /// Where the next item of a picker's answer goes: the first into the current line, each further one
    /// into a new line.
    Row line_for_answer(bool is_first);
    /// Puts the cursor on the quantity of the first line that a picker brought, where the clerk goes on.
    void go_on_at(int line);
    /// Shows the stored document `id`, or nothing when there is none. If it fails, nothing changes.
    void read(const std::string& id);
    void clear();

    /// Brings the lines' total into the header, unless nobody has touched the document.
    void follow_lines();
    /// What typing `value` into a line's cell brings with it. It runs before the cell changes.
    virtual void line_itemchanged(Row line, std::string_view column, Value& value);

    /// Whether entering the line's product has opened a picker, whose answer will go to the current line.
    virtual bool awaits_answer(Row /*line*/) const { return false; }

    /// The type's own buttons, for the window's upper row.
    virtual std::vector<Control*> add_buttons() = 0;
    /// The view window was opened on a list without rows.
    virtual void open_without_list(const st_parms& /*parms*/) {}

    virtual void checkmaster() = 0;
    virtual void checkdetail() = 0;
    /// Gives the lines the batch numbers that they are stored with until an audit posts them.
    virtual void of_update_batchno() {}
    virtual std::vector<Posting> postings() { return {}; }
    virtual std::vector<Posting> reversals(Reversal /*reason*/) { return {}; }

    /// The id of a new document whose COMMIT had no answer. It may be stored, so it must not be replaced.
    std::string id_in_doubt;

protected:
    virtual void fill_new_header(Row header) = 0;
    /// What a new line holds wherever it stands.
    virtual void fill_new_line(Cells& line) const = 0;

    virtual void header_itemchanged(Row header, std::string_view column, Value& value);
    virtual void header_itemaccepted(std::string_view /*column*/) {}
    /// Writes what the type keeps of a vendor, or a product, that has passed its tests. A product comes with
    /// the price proposed for it.
    virtual void enter_vendor(Row header, const Vendor& vendor);
    virtual void enter_product(Row line, const Product& product, const Proposal& proposal) = 0;
    virtual void update_amount();

    /// When the type proposes the last purchase price.
    virtual Proposing proposing() const { return Proposing::last_purchase_unless_0; }
    Proposal proposal_for(const Product& product) const;

private:
    /// What tells where a new line stands.
    void number_line(Cells& line) const;
    void change_vendor(Row header, const Value& value);
    void change_product(Row line, Value& value);
};

}  // namespace buydesk
