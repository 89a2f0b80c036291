#include "host/grid_services/spreadsheet.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <future>
#include <system_error>

#include "host/save_target.h"
#include "runtime/runtime.h"

namespace buydesk {
namespace {

namespace fs = std::filesystem;

void require(bool succeeded) {
    if (!succeeded) throw std::system_error(std::make_error_code(std::errc::io_error));
}

/// A new file beside `target`, which takes its place once it is whole and is removed otherwise. It is made
/// afresh, under a name that nothing has yet: a file or a link that was put where it would go is left alone.
class Draft {
public:
    explicit Draft(fs::path target) : target_(std::move(target)) {
        for (int tried = 0; descriptor_ < 0 && tried < 100; ++tried) {
            const std::string name = concat(".buydesk-export-", std::to_string(getpid()),
                                            tried == 0 ? "" : concat("-", std::to_string(tried)));
            path_ = target_.parent_path() / name;
            descriptor_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST) break;
        }
        require(descriptor_ >= 0);
    }
    ~Draft() {
        close(descriptor_);
        unlink(path_.c_str());
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    /// The file made here, even if its name should meanwhile lead elsewhere.
    fs::path file() const { return concat("/proc/self/fd/", std::to_string(descriptor_)); }
    void publish() const {
        require(fsync(descriptor_) == 0);
        fs::rename(path_, target_);
    }

private:
    fs::path target_;
    fs::path path_;
    int descriptor_ = -1;
};

/// A spreadsheet's numbers are binary and keep fifteen digits. Empty for one that would lose any.
std::optional<double> as_cell_number(const Decimal& number) {
    const std::string text = number.to_string();
    const std::string_view significant{std::ranges::find_if(text, [](char c) { return c > '0'; }),
                                       text.end()};
    if (std::ranges::count_if(significant, is_digit) > std::numeric_limits<double>::digits10)
        return std::nullopt;
    double nearest = 0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    return nearest;
}

/// Empty before 1900, where a spreadsheet's calendar begins.
std::optional<lxw_datetime> as_cell_time(DateTime time) {
    const auto day = time.calendar_date();
    if (day.year() < std::chrono::year{1900}) return std::nullopt;
    const auto clock = time.time_of_day();
    return lxw_datetime{static_cast<int>(day.year()),
                        static_cast<int>(unsigned{day.month()}),
                        static_cast<int>(unsigned{day.day()}),
                        static_cast<int>(clock.hours().count()),
                        static_cast<int>(clock.minutes().count()),
                        static_cast<double>(clock.seconds().count())};
}

const char* number_format(ColumnType type) {
    switch (type) {
        case ColumnType::text: return "@";
        case ColumnType::price:
        case ColumnType::amount: return "#,##0.00##########";
        case ColumnType::date: return "yyyy-mm-dd";
        case ColumnType::timestamp: return "yyyy-mm-dd hh:mm:ss";
        default: return "General";
    }
}

/// The library keeps a sheet's rows in a scratch file and copies that once more to pack it. It looks at
/// neither write, so on a full disk it would pack a sheet cut short and report success.
void require_room_to_pack(const lxw_worksheet& sheet) {
    constexpr long other_parts = 1 << 20;
    FILE* rows = sheet.optimize_tmpfile;
    require(std::fflush(rows) == 0 && std::ferror(rows) == 0);
    const long size = std::ftell(rows);
    const bool has_room = posix_fallocate(fileno(rows), size, size + other_parts) == 0;
    require(ftruncate(fileno(rows), size) == 0 && has_room);
}

/// Rows go to disk as they are written, so a million of them take no memory.
class Workbook {
public:
    Workbook(const fs::path& file, const Grid& grid) : grid_(grid) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        book_.reset(workbook_new_opt(file.c_str(), &options));
        require(book_ != nullptr);

        format_set_bold(caption_format_ = add_format());
        for (const Column& column : grid.object().columns) {
            if (!column.is_shown()) continue;
            fields_.push_back({column, grid.object().index_of(column.name), add_format()});
            format_set_num_format(fields_.back().format, number_format(column.type));
        }
    }

    void start_sheet() {
        lxw_worksheet* sheet = workbook_add_worksheet(book_.get(), nullptr);
        require(sheet != nullptr);
        sheets_.push_back(sheet);
        worksheet_freeze_panes(sheet, 1, 0);
        row_ = 0;
        for (lxw_col_t place = 0; const Field& field : fields_) {
            const std::string caption{field.column.caption};
            worksheet_set_column(sheet, place, place, field.column.width + 3, nullptr);
            require(worksheet_write_string(sheet, row_, place++, caption.c_str(), caption_format_) ==
                    LXW_NO_ERROR);
        }
    }

    void add_row(int position) {
        ++row_;
        for (lxw_col_t place = 0; const Field& field : fields_)
            require(write(place++, field, grid_.value(position, field.index)) == LXW_NO_ERROR);
    }

    /// Packs the file. That is one long call, so it runs aside while `on_wait` keeps the screen alive.
    void finish(const std::function<void()>& on_wait) {
        for (const lxw_worksheet* sheet : sheets_) require_room_to_pack(*sheet);
        auto packed = std::async(std::launch::async, workbook_close, book_.release());
        while (packed.wait_for(std::chrono::milliseconds{50}) == std::future_status::timeout) on_wait();
        require(packed.get() == LXW_NO_ERROR);
    }

private:
    struct Field {
        const Column& column;
        std::size_t index;
        lxw_format* format;
    };

    lxw_format* add_format() {
        lxw_format* format = workbook_add_format(book_.get());
        require(format != nullptr);
        return format;
    }

    lxw_error write(lxw_col_t place, const Field& field, const Value& value) {
        if (value.is_null()) return LXW_NO_ERROR;
        lxw_worksheet* sheet = sheets_.back();
        if (const auto number = value.number()) {
            if (const auto cell = as_cell_number(*number))
                return worksheet_write_number(sheet, row_, place, *cell, field.format);
        } else if (const auto time = value.time()) {
            if (auto cell = as_cell_time(field.column.type == ColumnType::date ? time->date() : *time))
                return worksheet_write_datetime(sheet, row_, place, &*cell, field.format);
        }
        return worksheet_write_string(sheet, row_, place, field.column.display_text(value).c_str(),
                                      field.format);
    }

    const Grid& grid_;
    // Only closing a workbook gives back the scratch files of its sheets.
    std::unique_ptr<lxw_workbook, decltype(&workbook_close)> book_{nullptr, workbook_close};
    std::vector<Field> fields_;
    lxw_format* caption_format_ = nullptr;
    std::vector<lxw_worksheet*> sheets_;
    lxw_row_t row_ = 0;
};

}  // namespace

void export_spreadsheet(const Grid& grid, const fs::path& file, const std::optional<fs::path>& books_file,
                        int rows_per_sheet) {
    const fs::path written = save_target(file, books_file, "导出");
    const auto total = static_cast<std::size_t>(grid.row_count());
    Progress progress{grid.window().runtime(), "正在导出……"};
    try {
        // Beside the file that was checked, to take its place: a link that leads there stays a link.
        const Draft draft{written};
        Workbook book{draft.file(), grid};
        for (int done = 0; done < grid.row_count(); ++done) {
            if (done % rows_per_sheet == 0) book.start_sheet();
            book.add_row(done + 1);
            progress.report(static_cast<std::size_t>(done), total);
        }
        book.finish([&] { progress.report(total); });
        draft.publish();
    } catch (const std::system_error&) {
        throw Refusal(concat("导出失败，无法写入 ", file.string(), "。请检查该位置是否可写、磁盘是否已满！"));
    }
}

}  // namespace buydesk
