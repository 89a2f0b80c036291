/*
 * Drives the master-data windows as a user would: find a record by typing in the filter, type into
 * its fields, press a button and compare the messages shown. Editor wraps one open window for one
 * seat, and the tests check the tables afterwards to see that a refusal stored nothing. Several
 * tests go on to enter documents, because what may be changed or deleted in a record depends on
 * the documents and stock that use it. Text typed before a refusal stays in the window, and later
 * steps often build on it.
 */
#include "host/master_data/record_kind.h"
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

using Fields = std::vector<std::pair<std::string_view, std::string>>;

/// Works a master-data window.
struct Editor {
    // Opens the window at once. The seat is held by reference and must outlive the editor.
    Editor(Seat& user, std::string_view window) : seat(user), clerk(user.runtime().open(window)) {}

    Grid& grid(std::string_view name = "dw_record") const { return clerk.window().control<Grid>(name); }
    void find(std::string text) const { clerk.window().control<TextBox>("sle_filter").type(std::move(text)); }
    void type(const Fields& fields) const {
        for (const auto& [column, text] : fields) type_into(grid(), 1, column, text);
    }
    // Without fields it saves whatever is already in the record, which lets a test retry after a
    // refusal. The messages returned are those of the save button.
    Texts save(const Fields& fields = {}) const {
        type(fields);
        return seat.press(clerk, "cb_save");
    }
    // Answer::no throws away a record left unsaved by an earlier refusal, so that add can be
    // called in a loop.
    Texts add(const Fields& fields) const {
        seat.press(clerk, "cb_add", Answer::no);
        return save(fields);
    }
    // Returns just the last message: the question itself when the deletion went through, or the
    // refusal when it did not. At least one message must have been shown, since back() needs one.
    Texts erase(std::string code) const {
        find(std::move(code));
        return {seat.press(clerk, "cb_delete", Answer::yes).back()};
    }

    Seat& seat;
    Clerk clerk;
};

using MasterData = Office;

TEST(EmptyBooks, AreSetUpThroughTheWindowsAlone) {
    const ScratchDatabase database;
    Seat admin{open_database(database.location())};
    EXPECT_EQ(Editor(admin, w_basew_depot).add({{"depot_id", "D1"}, {"name", "总仓"}}), saved);
    EXPECT_EQ(Editor(admin, w_setting).save({{"price_num", "3"}}), saved);
    // The code is typed with spaces around it and used as P1 from here on, so it has to be stored
    // trimmed.
    EXPECT_EQ(Editor(admin, win::w_basew_product).add({{"product_id", " P1 "}, {"name", "大米"}}), saved);

    const Editor vendors{admin, win::w_basew_vendor};
    vendors.type({{"vendor_id", "V1"}, {"name", "甲公司"}});
    Grid& prices = vendors.grid("dw_prices");
    // The agreed price row starts without a price, and the vendor cannot be saved until 4.125 is
    // filled in. The second save sends the same record again, with nothing retyped but the price.
    prices.insert_row();
    type_into(prices, 1, col::product_id, "P1");
    EXPECT_EQ(vendors.save(), Texts{"协议价不能为空或负数！"});
    type_into(prices, 1, col::price, "4.125");
    EXPECT_EQ(vendors.save(), saved);

    const Editor users{admin, w_basew_user};
    users.clerk.press("cb_add");
    Grid& rights = users.grid("dw_rights");
    // Rows are looked up by caption, so the test does not depend on the order in which rights are
    // listed.
    for (const char* right : {"采购单录入", "采购单审核"})
        type_into(rights, rights.find("caption", right), "granted", "y");
    // Grants D1, the one depot there is. Rights and depots are marked before the user has an id,
    // and the single save below stores them together.
    users.grid("dw_depots").double_click("caption");
    EXPECT_EQ(users.save({{"userid", "li"}, {"username", "小李"}, {"depot_id", "D1"}}), saved);

    Seat li{open_database(database.location()), "li"};
    // The line gives a quantity but no price or depot. The expected batch shows 4.125 from the
    // vendor's agreed price, whose third decimal the price_num of 3 allows, and D1 from the user's
    // own record.
    li.audit(receipt_type, {{"P1", "2"}});
    EXPECT_EQ(query(admin.workstation.sqlca(), "SELECT depot_id, qty, price FROM Tbatch_stock"),
              "D1|2|4.125");

    // Taking back one right must leave the other row in place, so input remains on its own.
    type_into(rights, rights.find("caption", "采购单审核"), "granted", "n");
    EXPECT_EQ(users.save(), saved);
    EXPECT_EQ(query(admin.workstation.sqlca(), "SELECT action FROM Tuser_right"), "input");
}

TEST_F(MasterData, RefusesBadRecordsAndKeepsWhatWasTyped) {
    const Editor products{*this, win::w_basew_product};
    // Each case lists just the fields that break a rule; the loop supplies a valid code and name.
    const std::pair<Fields, std::string> cases[] = {
        {{{"product_id", "  "}}, "产品代码不能为空！"},
        {{{"product_id", "P1"}}, "产品代码“P1”已存在！"},
        {{{"bprice", "-1"}}, "标准进价不能为负数！"},
        {{{"valid_day", "-1"}}, "保质期必须在 0 到 36500 天之间！"},
        {{{"pack_unit", "箱"}, {"pack_qty", "0"}}, "每包数量必须大于零！"},
        {{{"pack_unit", "箱"}}, "包装单位和每包数量必须同时填写！"},
    };
    // Taken by value because the defaults are inserted into it. They go in front, so a case that
    // names the same column is typed later and wins: N1 is typed first, then the two blanks of the
    // first case replace it.
    for (auto [fields, refusal] : cases) {
        fields.insert(fields.begin(), {{"product_id", "N1"}, {"name", "新品"}});
        EXPECT_EQ(products.add(fields), Texts{refusal});
        // The name is still in the window after the refusal, so the user can correct the record
        // without typing it again.
        EXPECT_EQ(cells(products.grid(), {col::name}), "新品");
    }
    EXPECT_EQ(books("SELECT count(*) FROM Tproduct"), "4");

    const Editor settings{*this, w_setting};
    EXPECT_EQ(settings.save({{"price_num", "7"}}), Texts{"单价小数位数必须在 0 到 6 之间！"});
    // The 7 refused above is still in the field, so it has to be replaced by a valid 6 before the
    // check of the tax rate is reached.
    EXPECT_EQ(settings.save({{"price_num", "6"}, {"zz_tax", "-100"}}), Texts{"税率必须在 0 到 100 之间！"});
}

TEST_F(MasterData, TakesCodesLiterallyAndDeletesOnlyWhatIsUnused) {
    // Holds both LIKE wildcards, a backslash and a quote that would end an SQL string. Tvendor
    // must come through with this code stored as typed.
    const std::string code = R"(%_\'; DROP TABLE Tvendor--)";
    save(order_type, {{"P1"}});
    const Editor vendors{*this, win::w_basew_vendor};
    EXPECT_EQ(vendors.add({{"vendor_id", code}, {"name", "<b>丙</b>"}}), saved);
    // The code of a stored vendor can no longer be typed over.
    EXPECT_FALSE(type_into(vendors.grid(), 1, col::vendor_id, "V3"));
    // Taken as a wildcard, the percent sign would list every vendor; taken literally, it matches
    // the one code that contains it.
    vendors.find("%");
    EXPECT_EQ(cells(vendors.grid("dw_list"), {col::vendor_id}), code);

    // The order saved above uses V1, which is what blocks its deletion.
    EXPECT_EQ(vendors.erase("V1"), Texts{"该供应商已被使用，不能删除！"});
    EXPECT_EQ(vendors.erase(code), Texts{"删除供应商“<b>丙</b>”？"});
    EXPECT_EQ(books("SELECT vendor_id FROM Tvendor ORDER BY 1"), "V1; V2; V9");
}

TEST_F(MasterData, AsksBeforeLeavingUnsavedChanges) {
    const Editor vendors{*this, win::w_basew_vendor};
    Grid& list = vendors.grid("dw_list");
    vendors.type({{"name", "改名"}});
    EXPECT_EQ(press(vendors.clerk, "cb_exit", Answer::cancel), Texts{"保存当前供应商？"});

    // The answers are used up in turn. The first move is cancelled, so row 1 and the typed name
    // stay; the second is answered yes, which saves the new name for V1 and then moves to row 2.
    screen.answers = {Answer::cancel, Answer::yes};
    list.move_to(2, col::name);
    EXPECT_EQ(list.current_row(), 1);
    EXPECT_EQ(cells(vendors.grid(), {col::name}), "改名");
    list.move_to(2, col::name);
    EXPECT_EQ(list.current_row(), 2);
    EXPECT_EQ(cells(vendors.grid(), {col::name}), "乙公司");
    EXPECT_EQ(books("SELECT name FROM Tvendor WHERE vendor_id = 'V1'"), "改名");

    told();
    // A new record in which nothing has been typed counts as unchanged, so leaving asks no
    // question.
    vendors.clerk.press("cb_add");
    EXPECT_EQ(press(vendors.clerk, "cb_exit"), Texts{});
}

TEST_F(MasterData, KeepsTheCostingKindOfAProductWithStockOrLines) {
    // Each product is tied up in a different way: P1 by a saved receipt, P3 by a saved return, B1
    // by stock, and P2 by audited documents that cancel out to no stock. P9 has none of these and
    // is the one that may change.
    change({"INSERT INTO Tproduct (product_id, name, bprice, aboutprice) VALUES ('P3', '白糖', 5, '0')"});
    const std::string receipt = save(receipt_type, {{"P1"}});
    save(return_type, {{"P3"}});
    change({"INSERT INTO Tbatch_stock VALUES ('D1', '7', 'B1', 1, 12, NULL, NULL, NULL)"});
    // Audited, and all gone back: the return could still be taken back into the former kind's batch.
    audit(receipt_type, {{"P2", "2"}});
    audit(return_type, {{"P2", "2"}});

    const Editor products{*this, win::w_basew_product};
    const Texts in_use{"该产品有库存或采购单、退货单，不能改变计价方式！"};
    for (const auto& [code, kind, answer] :
         {std::tuple{"P1", "1", in_use}, std::tuple{"P3", "1", in_use}, std::tuple{"B1", "0", in_use},
          std::tuple{"P2", "1", in_use}, std::tuple{"P9", "1", saved}}) {
        // The refused kind is still in the window when the next product is looked up, so the
        // question about saving it is answered no.
        screen.answers = {Answer::no};
        products.find(code);
        // Drops the messages of the search, leaving those of the save to compare.
        told();
        EXPECT_EQ(products.save({{"aboutprice", kind}}), answer) << code;
    }
    // In code order these are B1, P1, P2, P3 and P9.
    EXPECT_EQ(books("SELECT aboutprice FROM Tproduct ORDER BY product_id"), "1; 0; 0; 0; 1");
    EXPECT_EQ(press(view(receipt_type, receipt), "cb_check"), saved);
}

TEST_F(MasterData, ALineEnteredUnderAFormerCostingKindIsNeitherSavedNorAudited) {
    const Editor products{*this, win::w_basew_product};
    for (const DocumentType* type : {&receipt_type, &return_type}) {
        SCOPED_TRACE(type->word);
        // The line is entered while P1 has kind 0 but is not saved, so the product can still
        // change kind under the open window.
        const Clerk clerk = enter(*type, {{"P1", "3", "6"}});
        screen.answers = {Answer::no};
        products.find("P1");
        told();
        EXPECT_EQ(products.save({{"aboutprice", "1"}}), saved);  // nothing of P1 is stored yet

        // Saving and auditing must both refuse the stale line; otherwise a batch would be booked
        // under a kind the line was not entered for.
        EXPECT_EQ(refusal(clerk), "产品的计价方式已改变，请删除本行后重新输入！ dw_detail 1 product_id");
        EXPECT_EQ(press(clerk, "cb_check"), Texts{"产品的计价方式已改变，请删除本行后重新输入！"});
        EXPECT_EQ(books("SELECT count(*) FROM Tbatch_stock WHERE product_id = 'P1'"), "0");

        // Back at the former kind, the same line is valid again and saves without being retyped.
        EXPECT_EQ(products.save({{"aboutprice", "0"}}), saved);
        EXPECT_EQ(press(clerk, "cb_save"), saved);
        const std::string id = clerk.id();
        clerk.press("cb_exit");
        // Removes the document before the next round, where P1 must again be unused for its kind
        // to change.
        take_back(*type, id, "cb_delete");
    }
}

TEST_F(MasterData, KeepsTheLastAdministrator) {
    const Editor users{*this, w_basew_user};
    const Texts refused{"账套中至少要保留一名管理员！"};
    EXPECT_EQ(users.erase("admin"), refused);
    EXPECT_EQ(users.save({{"is_admin", "n"}}), refused);
    // With other administrators in the books, the n still standing in the window from the refused
    // save can now be stored.
    change({"UPDATE Tuser SET is_admin = 'y'"});
    EXPECT_EQ(users.save(), saved);
    // The signed-in user has just given up being an administrator, so the very next save is
    // refused.
    EXPECT_EQ(users.save({{"is_admin", "y"}}), Texts{"只有管理员才能进行此项操作！"});
}

TEST_F(MasterData, ShowsAnAdministratorWithEveryRightAndDepotAndNoneToChange) {
    const Editor users{*this, w_basew_user};
    Grid& rights = users.grid("dw_rights");
    Grid& depots = users.grid("dw_depots");
    const auto answers = [](Grid& grid) { return cells(grid, {"granted"}); };
    // The number of rights is left open: at least one y and no n.
    const auto all_granted = testing::AllOf(testing::HasSubstr("y"), testing::Not(testing::HasSubstr("n")));

    users.find("admin");
    EXPECT_THAT(answers(rights), all_granted);
    EXPECT_EQ(answers(depots), "y; y");
    EXPECT_TRUE(rights.read_only && depots.read_only);
    // A double-click that changes grants for an ordinary user must do nothing here.
    depots.double_click("caption");
    EXPECT_EQ(answers(depots), "y; y");

    // Making a user an administrator shows it at once, and taking it back shows what was granted before.
    users.find("clerk");
    EXPECT_EQ(answers(depots), "y; n");
    users.type({{"is_admin", "y"}});
    EXPECT_EQ(answers(depots), "y; y");
    EXPECT_THAT(answers(rights), all_granted);
    EXPECT_TRUE(rights.read_only && depots.read_only);
    users.type({{"is_admin", "n"}});
    EXPECT_EQ(answers(depots), "y; n");
    EXPECT_FALSE(rights.read_only || depots.read_only);

    EXPECT_EQ(users.save({{"is_admin", "y"}}), saved);
    // The y shown for the second depot was display alone. Saving the clerk as administrator leaves
    // the one depot really granted in the table.
    EXPECT_EQ(books("SELECT userid, depot_id FROM Tuser_depot ORDER BY 1, 2"), "clerk|D1");
}

TEST_F(MasterData, NeedsOneRightToLookAndAnotherToChange) {
    Seat clerk = another_seat("clerk");
    // Without any right, no kind of record may even open its window; open then gives null.
    for (const RecordKind& kind : record_kinds())
        EXPECT_FALSE(clerk.runtime().open(kind.window)) << kind.window;
    clerk.told();

    grant("product", right::look);
    const Editor looking{clerk, win::w_basew_product};
    EXPECT_TRUE(looking.grid().read_only);
    const Texts refused{"您没有“产品资料修改”的权限！"};
    for (const char* button : {"cb_add", "cb_save", "cb_delete"})
        EXPECT_EQ(clerk.press(looking.clerk, button), refused);
    looking.clerk.press("cb_exit");

    grant("product", right::modify);
    const Editor changing{clerk, win::w_basew_product};
    EXPECT_EQ(changing.save({{"useflag", "n"}}), saved);
    // The right is withdrawn while the window stays open, so the save has to look it up again
    // instead of relying on what held at opening.
    change({"DELETE FROM Tuser_right"});
    EXPECT_EQ(changing.save({{"useflag", "y"}}), refused);
}

}  // namespace
}  // namespace buydesk::test
