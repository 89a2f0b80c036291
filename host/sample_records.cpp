/*
 * Writes the master data from fixed statements and makes up the sales by drawing from it, all in
 * one unit of work. The statements run in the order listed: the depots come before the users
 * assigned to them, and the `UPDATE` of `Tuser` comes before the clerk is added, so it touches
 * only users already there. Most inserts name no columns, so their values must follow the column
 * order of the tables. Vendor V007 has no prices and product P6003 is not in use, so neither
 * purchases nor sales draw on them.
 */
#include "host/sample_records.h"

#include <array>
#include <random>

namespace buydesk {
namespace {

// All names are made up.
constexpr std::array master_data{
    "INSERT INTO Tdepot VALUES ('D01', '总仓'), ('D02', '城东分仓'), ('D03', '冷藏库')",
    "UPDATE Tuser SET depot_id = 'D01'",
    "INSERT INTO Tuser VALUES ('clerk', '王小敏', 'D01', 'n')",
    "INSERT INTO Tuser_depot VALUES ('clerk', 'D01')",
    R"(INSERT INTO Tuser_right VALUES
        ('clerk', 'iorder', 'input'), ('clerk', 'iorder', 'look'), ('clerk', 'import', 'input'),
        ('clerk', 'import', 'look'), ('clerk', 'vendor', 'look'), ('clerk', 'product', 'look'))",
    R"(INSERT INTO Tvendor VALUES
        ('V001', '黑龙江松岚粮油有限公司', '松岚粮油', '李建国', 'y'),
        ('V002', '杭州青溪饮品有限公司', '青溪饮品', '陈丽华', 'y'),
        ('V003', '佛山岭味调味食品厂', '岭味调味', '李建国', 'y'),
        ('V004', '内蒙古云牧乳业有限公司', '云牧乳业', '赵海燕', 'y'),
        ('V005', '苏州净澜日化有限公司', '净澜日化', '陈丽华', 'y'),
        ('V006', '宁波文砚办公用品有限公司', '文砚办公', NULL, 'y'),
        ('V007', '临沂恒瑞达商贸有限公司', '恒瑞达', NULL, 'n'))",
    R"(INSERT INTO Tproduct VALUES
        ('P1001', '长粒香大米', 'SL-10', '10kg', '五常', '袋', 68, '0', 365, 'y', '垛', 20, '粮油调味', '米面'),
        ('P1002', '高筋小麦粉', 'SL-05', '5kg', '德州', '袋', 23.5, '0', 365, 'y', '件', 4, '粮油调味', '米面'),
        ('P1003', '压榨花生油', 'SL-Y5', '5L', '烟台', '桶', 98, '1', 540, 'y', '箱', 4, '粮油调味', '食用油'),
        ('P1004', '一级大豆油', 'SL-D5', '5L', '黑河', '桶', 52.8, '0', 540, 'y', '箱', 4, '粮油调味', '食用油'),
        ('P2001', '天然山泉水', 'QX-550', '550ml×24', '杭州', '箱', 21.6, '0', 730, 'y', '板', 60, '酒水饮料', '饮用水'),
        ('P2002', '茉莉花茶饮料', 'QX-T5', '500ml×15', '杭州', '箱', 34.5, '0', 270, 'y', '板', 48, '酒水饮料', '茶饮'),
        ('P2003', '鲜榨橙汁', 'QX-J1', '1L', '赣州', '瓶', 9.35, '1', 180, 'y', '箱', 12, '酒水饮料', '果汁'),
        ('P3001', '头道生抽', 'LW-19', '1.9L', '佛山', '瓶', 14.2, '0', 540, 'y', '箱', 6, '粮油调味', '调味品'),
        ('P3002', '五年陈醋', 'LW-C8', '820ml', '太原', '瓶', 8.75, '0', 1080, 'y', '箱', 12, '粮油调味', '调味品'),
        ('P3003', '鲜味蚝油', 'LW-H7', '700g', '珠海', '瓶', 6.4, '0', 720, 'y', '箱', 12, '粮油调味', '调味品'),
        ('P4001', '全脂纯牛奶', 'YM-250', '250ml×24', '通辽', '箱', 49.9, '1', 180, 'y', '板', 40, '乳制品', '液态奶'),
        ('P4002', '原味酸奶', 'YM-S2', '200g×12', '通辽', '箱', 38, '1', 150, 'y', '板', 50, '乳制品', '酸奶'),
        ('P4003', '高钙奶粉', 'YM-F8', '800g', '赤峰', '罐', 76, '1', 720, 'y', '箱', 6, '乳制品', '奶粉'),
        ('P5001', '浓缩洗衣液', 'JL-3K', '3kg', '苏州', '瓶', 27.9, '0', NULL, 'y', '箱', 4, '日用百货', '洗涤'),
        ('P5002', '柠檬洗洁精', 'JL-15', '1.5kg', '苏州', '瓶', 9.8, '0', NULL, 'y', '箱', 10, '日用百货', '洗涤'),
        ('P5003', '原木抽纸', 'JL-Z3', '130抽×6', '保定', '提', 12.6, '0', NULL, 'y', '件', 16, '日用百货', '纸品'),
        ('P6001', 'A4复印纸', 'WY-70', '70g×500', '宁波', '包', 18.5, '0', NULL, 'y', '箱', 8, '办公用品', '办公纸'),
        ('P6002', '中性笔', 'WY-05', '0.5mm 黑', '宁波', '支', 0.85, '0', NULL, 'y', '盒', 12, '办公用品', '书写'),
        ('P6003', '传真纸', 'WY-21', '210mm', '宁波', '卷', 5.2, '0', NULL, 'n', NULL, NULL, '办公用品', '办公纸'))",
    R"(INSERT INTO Tvendorprice VALUES
        ('V001', 'P1001', 66, 'M-110'), ('V001', 'P1002', 23, 'M-205'), ('V001', 'P1003', 95.5, 'Y-501'),
        ('V001', 'P1004', 52.8, 'Y-502'), ('V002', 'P2001', 20.8, 'W550'), ('V002', 'P2002', 33, 'T500'),
        ('V002', 'P2003', 9.35, 'J1000'), ('V003', 'P3001', 13.9, NULL), ('V003', 'P3002', 8.5, NULL),
        ('V003', 'P3003', 6.4, NULL), ('V004', 'P4001', 48.5, 'N250'), ('V004', 'P4002', 36.1, 'S200'),
        ('V004', 'P4003', 72.2, 'F800'), ('V005', 'P5001', 26.5, NULL), ('V005', 'P5002', 9.31, NULL),
        ('V005', 'P5003', 12.6, NULL), ('V006', 'P6001', 17.9, NULL), ('V006', 'P6002', 0.82, NULL))",
    R"(INSERT INTO Tcustomer VALUES
        ('C001', '惠邻连锁超市'), ('C002', '锦江路便利店'), ('C003', '湖畔假日酒店'), ('C004', '育新中学食堂'),
        ('C005', '福满楼餐饮'), ('C006', '东城批发市场'), ('C007', '康宁医院后勤部'), ('C008', '星桥社区团购'),
        ('C009', '百味鲜火锅'), ('C010', '远航物流园'), ('C011', '晨曦幼儿园'), ('C012', '南苑宾馆'))",
};

/// Trade grows from year to year and peaks before the Spring Festival and in autumn.
std::vector<Arguments> two_years_of_sales(Transaction& sqlca) {
    constexpr int days = 730;
    // One entry for each month from January to December. With the extra sale a day in the later
    // year, the whole comes to roughly 4,500 sales.
    constexpr std::array<unsigned, 12> sales_a_day{8, 5, 4, 4, 5, 5, 6, 6, 7, 6, 5, 7};
    const std::vector<Record> customers = sqlca.select("SELECT customer_id FROM Tcustomer ORDER BY 1");
    // Both lists are sorted, because the random numbers pick by position: in another order the
    // same draws would give other sales. Neither may be empty, as `below` divides by their size.
    const std::vector<Record> products =
        sqlca.select("SELECT product_id, bprice FROM Tproduct WHERE useflag = 'y' ORDER BY 1");

    std::minstd_rand random;  // unseeded: every sample is the same but for its dates
    const auto below = [&random](std::size_t limit) { return random() % limit; };
    const DateTime today = DateTime::now().date();
    std::vector<Arguments> sales;
    // Counts down to 0 inclusive, so today has sales too and 731 days are covered.
    for (int ago = days; ago >= 0; --ago) {
        const DateTime day = today.plus_days(-ago);
        // A January day has 8 sales in the earlier year and 9 in the later one, where `ago` is
        // below 365.
        const unsigned count =
            sales_a_day[unsigned{day.calendar_date().month()} - 1] + (ago < days / 2 ? 1 : 0);
        for (unsigned n = 0; n < count; ++n) {
            // Taking the smaller of two draws favours customers early in the list, as a few large
            // buyers would. With 12 customers the first is drawn in about 12 percent of sales and
            // the last in under 5. The second draw may go beyond the list, but the first keeps the
            // result inside it.
            const Record& customer =
                customers[std::min(below(customers.size()), below(2 * customers.size()))];
            const Record& product = products[below(products.size())];
            // From 5 to 64 units.
            const Decimal qty = 5 + below(60);
            const Decimal cost = product.number(1).value_or(0);
            // A markup of 6 to 30 percent on the cost, kept to two decimals. For a cost of 68 and
            // the lowest markup, 68 * 106 / 100 gives 72.08, so 5 units sell for 360.40 and cost
            // 340. A product without a price counts as costing 0 and sells for 0.
            const Decimal price = divide(cost * (106 + below(25)), 100, 2);
            // The values stand in the order of the columns named in the `INSERT` of
            // `write_sample_records`.
            sales.push_back({day, customer.text(0), product.text(0), qty, qty * price, qty * cost});
        }
    }
    return sales;
}

}  // namespace

// The customers and products must be inserted before `two_years_of_sales` runs, since it reads
// them back through the same connection. An exception on the way skips the commit.
void write_sample_records(Transaction& sqlca) {
    UnitOfWork work{sqlca};
    for (const std::string_view statement : master_data) sqlca.execute(statement);
    sqlca.execute(
        {"INSERT INTO Tsale (saledate, customer_id, product_id, qty, amt, camt) VALUES (?, ?, ?, ?, ?, ?)",
         two_years_of_sales(sqlca)});
    work.commit();
}

}  // namespace buydesk
