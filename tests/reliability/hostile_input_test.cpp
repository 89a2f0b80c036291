// Whatever is typed into any field is stored as it was meant, or refused with a message.

#include "host/master_data/record_kind.h"
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using namespace std::string_literals;

struct Typed {
    std::string text;
    /// What it means in a column of numbers or dates; empty where it means nothing.
    std::string number = {};
    std::string date = {};
};

std::string repeated(std::string_view text, int times) {
    return join(Texts(static_cast<std::size_t>(times), std::string{text}), "");
}

const Typed hostile[] = {
    {"'); DROP TABLE Tvendor; --"},
    {R"(" ? $1 %_ \' \\ <b>&amp;)"},
    {"V1\0P1"s},
    {"\xff\xfe"},
    {"\xe4\xb8"},
    {"\xed\xa0\x80"},
    {"line\nbreak"},
    {"😀𠮷"},
    {" 甲 乙 "},
    {repeated("米", 100)},
    {repeated("米", 100'000)},
    {repeated("9", 100'000)},
    {repeated("9", 39)},
    {concat("0.", repeated("0", 37), "1")},
    {"9999999999.999999", "9999999999.999999"},
    {"-9999999999.999999", "-9999999999.999999"},
    {"999999.9999999999", "999999.9999999999"},
    {"0.000001", "0.000001"},
    {"-99.999999", "-99.999999"},
    {"0999999", "999999"},
    {"1e308"},
    {"NaN"},
    {"-."},
    {"2026-02-30"},
    {"0000-00-00"},
    {"9999-12-31"},
    {"2026-03-01 24:00:00"},
    {"2026-03-01 10:00:00.'; --"},
    {"2999-12-31", "", "2999-12-31"},
    {"1900/1/1", "", "1900-01-01"},
};

std::string meaning(const Typed& typed, const Column& column) {
    if (column.type == ColumnType::text) return typed.text;
    return is_number(column.type) ? typed.number : typed.date;
}

std::string trace(const Column& column, const Typed& typed) {
    return concat(column.name, " ", testing::PrintToString(typed.text.substr(0, 30)));
}

class HostileInput : public Trade {
protected:
    /// Types into the grid's current row. Tells whether the cell took it; any trouble must come with a
    /// message.
    bool is_taken(Grid& grid, const Column& column, const Typed& typed) {
        const Value before = grid.current()->value(column.name);
        if (type_into(grid, grid.current_row(), column.name, typed.text)) return true;
        EXPECT_THAT(told(), testing::SizeIs(1));
        return grid.current()->value(column.name) != before;
    }

    /// Presses a button that stores. It must end in success or in a refusal that names the reason.
    bool is_stored(const Clerk& clerk, std::string_view button) {
        const Texts messages = press(clerk, button);
        EXPECT_THAT(messages,
                    AllOf(Not(testing::IsEmpty()), Each(Not(testing::ContainsRegex("失败(!|！|：)")))));
        return messages == saved;
    }

    /// What the database holds for the current row's cell, read without the grid.
    std::string stored(Grid& grid, const Column& column) {
        const DataObject& object = grid.object();
        Arguments key;
        for (const std::string_view part : object.key) key.push_back(grid.current().value().value(part));
        const auto row = workstation.sqlca().select_one(
            concat("SELECT ", column.name, " FROM ", object.table, " WHERE ", object.key_test()), key);
        if (column.type == ColumnType::text) return row.value().text(0);
        return (is_number(column.type) ? Value{row.value().number(0)} : Value{row.value().time(0)}).text();
    }
};

class HostileDocument : public HostileInput, public testing::WithParamInterface<const DocumentType*> {
protected:
    /// Types each hostile text into one field of a document of the largest figures, and audits what is taken.
    /// Returns the number of audits.
    int audit_each_text(Grid& (Clerk::*grid_of)() const, const Column& column) {
        const std::vector<TypedLine> largest{
            {&type == &receipt_type ? "B1" : "P1", "9999999999.999999", "9999999999.999999"}};
        int audits = 0;
        std::optional<Clerk> clerk;
        for (const Typed& typed : hostile) {
            SCOPED_TRACE(trace(column, typed));
            if (!clerk) clerk = enter(type, largest);
            Grid& grid = std::invoke(grid_of, *clerk);
            if (!is_taken(grid, column, typed)) continue;

            if (is_stored(*clerk, "cb_check")) {
                EXPECT_EQ(stored(grid, column), meaning(typed, column));
                ++audits;
            }
            close_windows(*this);
            clerk.reset();
        }
        close_windows(*this);
        return audits;
    }

    const DocumentType& type = *GetParam();
};

TEST_P(HostileDocument, IsAuditedAsTypedOrRefused) {
    change({"UPDATE Tsetting SET allow_nill = 'y'"});
    int audits = 0;
    for (const Column& column : runtime().data_object(type.header_object(WindowKind::entry)).columns) {
        if (column.editable) audits += audit_each_text(&Clerk::header, column);
    }
    for (const Column& column : runtime().data_object(type.line_object()).columns) {
        if (column.editable) audits += audit_each_text(&Clerk::lines, column);
    }
    EXPECT_GT(audits, 20);

    // What was stored can also be listed, totalled and taken back.
    const Clerk viewer = Clerk::viewing(workstation, type, Condition{});
    for (; audits > 0; --audits)
        ASSERT_EQ(press(viewer, "cb_delete", Answer::yes), (Texts{"删除当前单据？", saved[0]}));
}

INSTANTIATE_TEST_SUITE_P(, HostileDocument, testing::ValuesIn(document_types),
                         [](const auto& info) { return std::string{info.param->word}; });

TEST_F(HostileInput, InMasterDataIsSavedAsTypedOrRefused) {
    for (const RecordKind& kind : record_kinds()) {
        for (const Column& column : kind.columns | std::views::filter(&Column::editable)) {
            for (const Typed& typed : hostile) {
                SCOPED_TRACE(concat(kind.window, " ", trace(column, typed)));
                const Clerk editor{runtime().open(kind.window)};
                Grid& record = editor.window().control<Grid>("dw_record");
                if (&column == &kind.key()) {
                    press(editor, "cb_add", Answer::no);
                    type_into(record, 1, kind.columns[1].name, "某某");
                }
                if (!is_taken(record, column, typed)) continue;
                if (is_stored(editor, "cb_save")) {
                    EXPECT_EQ(stored(record, column), trimmed(meaning(typed, column)));
                    EXPECT_THAT(column.choices, testing::IsEmpty()) << "it is none of the choices";
                }
                close_windows(*this);
            }
            close_windows(*this);
        }
    }
}

TEST_F(HostileInput, InAPaymentIsRecordedAsTypedOrRefused) {
    const Clerk payer = paying(*this, audit(receipt_type, {{"P1", "9999999999", "9999999999"}}));
    Grid& entry = payer.window().control<Grid>("dw_entry");
    Grid& payments = payer.window().control<Grid>("dw_payments");
    for (const Column& column : entry.object().columns) {
        for (const Typed& typed : hostile) {
            SCOPED_TRACE(trace(column, typed));
            type_into(entry, 1, "pay_amt", "1");
            type_into(entry, 1, col::rebate_amt, "");
            if (is_taken(entry, column, typed) && is_stored(payer, "cb_save")) {
                EXPECT_EQ(payments.row(payments.row_count()).text(column.name), meaning(typed, column));
            }
        }
    }
}

TEST_F(HostileInput, InPackUnitsGivesALineThatCanBeAuditedOrIsRefused) {
    change({"UPDATE Tproduct SET pack_unit = '箱', pack_qty = 0.000003"});
    for (const auto* name : {"packs", "loose", "pack_price", "price"}) {
        for (const Typed& typed : hostile) {
            const Clerk clerk = enter(receipt_type, {{"P1"}});
            clerk.lines().double_click(col::unit);
            const Clerk packs{runtime().find_open(win::w_packunit_input)};
            Grid& entry = packs.window().control<Grid>("dw_pack");
            const Column& column = entry.object().column(name);
            SCOPED_TRACE(trace(column, typed));
            if (is_taken(entry, column, typed) && press(packs, "cb_ok").empty()) is_stored(clerk, "cb_check");
            close_windows(*this);
        }
    }
}

TEST_F(HostileInput, InASearchFindsWhatItSaysOrIsRefused) {
    audited(invoice_type);
    const std::string before = everything();
    for (const DocumentType* type : document_types) {
        const Clerk list{runtime().open(type->list_window())};
        Grid& found = list.window().control<Grid>("dw_list");
        screen.in_dialogs.emplace_back([&](Window& first) {
            const std::vector<Column> fields = first.control<Grid>("dw_query").object().columns;
            first.close();
            for (const Column& field : fields) {
                for (const Typed& typed : hostile) {
                    SCOPED_TRACE(concat(type->word, " ", trace(field, typed)));
                    screen.in_dialogs.emplace_back([&](Window& dialog) {
                        if (is_taken(dialog.control<Grid>("dw_query"), field, typed)) {
                            EXPECT_EQ(dialog.control<Button>("cb_ok").click(), Outcome::done);
                            EXPECT_TRUE(field.type != ColumnType::text || found.row_count() == 0);
                        }
                        dialog.close();
                    });
                    list.press("cb_query");
                }
            }
        });
        list.press("cb_query");
    }

    const Clerk products{runtime().open(win::w_base_product_select, {})};
    for (const Typed& typed : hostile) {
        EXPECT_EQ(products.window().control<TextBox>("sle_filter").type(typed.text), Outcome::done);
    }
    EXPECT_EQ(everything(), before);
}

}  // namespace
}  // namespace buydesk::test
