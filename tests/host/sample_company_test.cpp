/*
 * Fills a scratch database with the sample company and checks by SQL that each document type has
 * headers in status 0 and 1, that the books show no imbalance and that sales reach the current
 * day.
 */
#include "host/sample_company.h"

#include "soak/balance.h"
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

TEST(SampleCompany, HasEnteredAndAuditedDocumentsOfEveryTypeAndSalesUpToToday) {
    const ScratchDatabase database;
    fill_with_sample_company(database.location());

    Transaction sqlca{open_database(database.location()).connection};
    for (const DocumentType* type : document_types) {
        EXPECT_THAT(
            query(sqlca, concat("SELECT DISTINCT stat_flag FROM ", type->header_table, " ORDER BY 1")),
            testing::StartsWith("0; 1"));
    }
    EXPECT_THAT(imbalances(sqlca), testing::IsEmpty());
    EXPECT_EQ(query(sqlca, "SELECT max(saledate) FROM vall_salereport"), DateTime::now().date().to_string());
}

}  // namespace
}  // namespace buydesk::test
