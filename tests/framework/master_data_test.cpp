// Reading the products of many lines at once.

#include "framework/master_data.h"

#include "tests/support/office.h"

namespace buydesk::test {
namespace {

// Puts 250 products on file, M0 to M249, with one statement. Each has its own number in its name
// and its bprice, so a row handed back under the wrong id shows up in the comparison.
class ManyProducts : public Office {
protected:
    ManyProducts() {
        Texts rows;
        for (int number = 0; number < 250; ++number) {
            const std::string n = std::to_string(number);
            rows.push_back(concat("('M", n, "', '货品", n, "', '个', ", n, ")"));
        }
        change({concat("INSERT INTO Tproduct (product_id, name, unit, bprice) VALUES ", join(rows, ", "))});
    }
};

TEST_F(ManyProducts, EachIsFoundWhateverTheirNumberAndTheMissingOnesAreNot) {
    // Around the size of a batch, with a product asked twice and one that is not on file.
    for (const int count : {1, 2, 99, 100, 101, 250}) {
        SCOPED_TRACE(count);
        std::vector<std::string> ids;
        // Asked from the highest number down, so a result that relied on ascending ids would fail.
        // For a count of 2 the list is M1, M0, M1, M-none.
        for (int number = count - 1; number >= 0; --number)
            ids.push_back(concat("M", std::to_string(number)));
        ids.push_back(ids.front());
        ids.emplace_back("M-none");

        const Products products{workstation.sqlca(), ids};
        for (int number = 0; number < count; ++number) {
            const std::string n = std::to_string(number);
            const Product* product = products.find(concat("M", n));
            ASSERT_NE(product, nullptr) << number;
            EXPECT_EQ(product->name.text(), concat("货品", n));
            EXPECT_EQ(product->bprice, Decimal{number});
        }
        EXPECT_EQ(products.find("M-none"), nullptr);
        // Up to a count of 101 this product is on file but was not asked for; at 250 it is M250,
        // which does not exist. Neither may be found.
        EXPECT_EQ(products.find(concat("M", std::to_string(count))), nullptr);
    }
}

}  // namespace
}  // namespace buydesk::test
