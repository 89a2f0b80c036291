/*
 * Lets several random clerks loose on one set of books at the same time, then checks that the
 * books still add up. soak writes the first records, forks a process for each workstation, gathers
 * the reported lines into Outcomes and has faults_in hold these against the database. The parent
 * keeps no database open while it forks, and opens one again only after waiting for every
 * workstation.
 */
#include "soak/soak.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <iomanip>
#include <map>
#include <ranges>

#include "soak/balance.h"
#include "soak/process.h"
#include "soak/random_clerk.h"
#include "soak/trail.h"

namespace buydesk {
namespace {

/// Parts of what a clerk may be told in the ordinary course of business.
/// Any other refusal, such as a deadlock or a lock not given up, fails the run.
constexpr std::array ordinary_refusals{
    "已被其他用户修改或删除，请重新打开",
    "单据已审核",
    "才能取消审核",
    "不能修改完成标志",
    "不能为零或负数",
    "行数据重复",
    "库存数量不足",
    "库存数量为负",
    "请先删除付款单",
    "不能超过未结金额",
    "请输入付款或折让金额",
    "应付帐款不存在",
    "该付款记录已被其他用户删除",
    "请先取消审核相关的",
    "行的源单据",
};

// Refusals come here after kind_of, so a part holding a digit or an ASCII point, comma or minus
// could not match.
bool is_ordinary(std::string_view refusal) {
    return std::ranges::any_of(ordinary_refusals,
                               [&](auto part) { return refusal.find(part) != refusal.npos; });
}

/// Reports each action as its name, a tab, and its refusal if there was one. The lines are held back
/// until the end, so that a full pipe stalls nobody.
void work(const SoakPlan& plan, unsigned workstation, const Process::Report& report) {
    // Neighbouring seeds share no sequence: with 4 workstations, seed 2 gives 8 to 11 and seed 3
    // gives 12 to 15.
    RandomClerk clerk{open_database(plan.database), plan.seed * plan.workstations + workstation};
    std::vector<std::string> lines;
    // plan.actions is the total for all workstations: of 10 actions on 3, the first does 0, 3, 6,
    // 9, the second 1, 4, 7 and the third 2, 5, 8.
    for (unsigned action = workstation; action < plan.actions; action += plan.workstations) {
        const RandomClerk::Errand errand = clerk.prepare();
        lines.push_back(concat(errand.name, "\t", clerk.finish(errand).value_or("")));
    }
    std::ranges::for_each(lines, report);
}

/// With "#" for each number: refusals that differ only in a line or an amount are counted together.
std::string kind_of(std::string_view refusal) {
    std::string kind;
    for (const char c : refusal) {
        if (!is_digit(c) && c != '.' && c != ',' && c != '-') {
            // A run of such characters leaves one sign: "-1,234.50" becomes "#", and "3, 5"
            // becomes "# #".
            kind += c;
        } else if (!kind.ends_with('#')) {
            kind += '#';
        }
    }
    return kind;
}

struct Outcomes {
    struct Count {
        int committed = 0;
        int refused = 0;
    };

    std::map<std::string, Count> by_action;
    std::map<std::string, int> by_refusal;
    Count total;

    // Nothing after the tab means committed. The text before it is the action, and each line
    // counts once there and once in the total.
    void add(const std::string& line) {
        const std::size_t tab = line.find('\t');
        const std::string refusal = kind_of(line.substr(tab + 1));
        for (Count* count : {&by_action[line.substr(0, tab)], &total})
            ++(refusal.empty() ? count->committed : count->refused);
        if (!refusal.empty()) ++by_refusal[refusal];
    }
};

std::ostream& operator<<(std::ostream& out, const Outcomes& outcomes) {
    const auto row = [&out](std::string_view name, auto committed, auto refused) {
        out << std::left << std::setw(22) << name << std::right << std::setw(10) << committed << std::setw(10)
            << refused << '\n';
    };
    row("action", "committed", "refused");
    for (const auto& [name, count] : outcomes.by_action) row(name, count.committed, count.refused);
    row("all", outcomes.total.committed, outcomes.total.refused);
    out << '\n';
    // setw holds for one item only, but the right alignment last set by row still applies here.
    for (const auto& [refusal, count] : outcomes.by_refusal)
        out << std::setw(8) << count << "  " << refusal << '\n';
    return out;
}

std::vector<std::string> faults_in(const std::string& database, const Outcomes& outcomes) {
    Transaction sqlca{open_database(database).connection};
    std::vector<std::string> faults = imbalances(sqlca);
    std::ranges::move(gaps_in_trail(sqlca), std::back_inserter(faults));
    // Expects one log row for each committed action. A workstation that fails before it reports
    // leaves its commits logged but not counted, so they show up here too.
    const std::string logged = sqlca.select_one("SELECT count(*) FROM Toperlog")->text(0);
    if (logged != std::to_string(outcomes.total.committed))
        faults.push_back(concat(logged, " actions are logged"));
    for (const std::string& refusal : outcomes.by_refusal | std::views::keys) {
        if (!is_ordinary(refusal)) faults.push_back(concat("an action failed with ", refusal));
    }
    return faults;
}

}  // namespace

bool soak(const SoakPlan& plan, std::ostream& out) {
    {
        // The inner block closes this connection before the first fork.
        Transaction sqlca{open_database(plan.database).connection};
        write_soak_records(sqlca);
    }
    const auto start = std::chrono::steady_clock::now();
    // A deque builds each Process in place; a vector would need to move them, which Process
    // forbids.
    std::deque<Process> workstations;
    // The child runs work inside the constructor on its own copy of the memory, so n keeps its
    // value there while the parent counts on.
    for (unsigned n = 0; n < plan.workstations; ++n)
        workstations.emplace_back([&](const Process::Report& report) { work(plan, n, report); });

    Outcomes outcomes;
    int stopped_short = 0;
    // All workstations are running by now, so reading them in turn does not make them work in
    // turn. next_line has to reach the end before succeeded waits, or a child with a full pipe
    // could not finish.
    for (Process& workstation : workstations) {
        while (const auto line = workstation.next_line()) outcomes.add(*line);
        if (!workstation.succeeded()) ++stopped_short;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    out << outcomes << '\n'
        << plan.workstations << " workstations, " << std::fixed << std::setprecision(1) << took.count()
        << " s\n";

    std::vector<std::string> faults = faults_in(plan.database, outcomes);
    if (stopped_short != 0)
        faults.push_back(concat(std::to_string(stopped_short), " workstations stopped short"));
    for (const std::string& fault : faults) out << "FAULT: " << fault << '\n';
    if (faults.empty()) out << "The books balance.\n";
    return faults.empty();
}

}  // namespace buydesk
