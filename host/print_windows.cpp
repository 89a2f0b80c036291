/*
 * Runs the preview, printing and PDF saving for documents and graphs on one shared base. Each
 * `open` checks its parameters, makes the content and hands it to `present`, which builds the
 * controls; `print` and `save_pdf` then take the content from the preview, so neither retrieves
 * the document again. The path of the books travels from `define_print_windows` through the
 * constructors to `save_pdf`, which needs it for its check.
 */
#include "host/print_windows.h"

#include <algorithm>

#include "framework/names.h"
#include "graphs/salechart.h"
#include "host/printed_document.h"
#include "host/save_target.h"
#include "runtime/graph_grid.h"

namespace buydesk {
namespace {

// Also the smallest zoom. The opening zooms of 100 and 75 are multiples of it, so the buttons step
// evenly from 25 to 200.
constexpr int zoom_step = 25;
constexpr int largest_zoom = 200;

class PrintWindow : public Window {
protected:
    PrintWindow(Runtime& runtime, std::string_view name, std::optional<std::filesystem::path> books_file)
        : Window(runtime, name), books_file_(std::move(books_file)) {}

    // Must run before any zooming, printing or saving, as `preview_` is null until then. The title
    // is made before `subject` is moved away, and both controls are added before `zoom_to` writes
    // to them.
    void present(Printable content, std::string subject, int zoom) {
        title = concat("打印 - ", subject);
        size = {920, 700};
        subject_ = std::move(subject);
        preview_ = &add<PagePreview>("dw_print", std::move(content));
        zoom_label_ = &add<Label>("st_zoom", "");
        zoom_to(zoom);

        default_button = &add_button("cb_print", {"打印(&P)", "", "Print!"}, [this] { print(); });
        layout = {
            {.left = {default_button,
                      &add_button("cb_pdf", {"存为 PDF(&F)", "", "Save!"}, [this] { save_pdf(); }),
                      &add_button("cb_set", {"打印机(&S)", "选择打印机和纸张"},
                                  [this] { runtime().screen().set_up_printer(); })},
             .right = {zoom_label_,
                       &add_button("cb_zoom_out", {"缩小(&O)"},
                                   [this] { zoom_to(preview_->zoom() - zoom_step); }),
                       &add_button("cb_zoom_in", {"放大(&I)"},
                                   [this] { zoom_to(preview_->zoom() + zoom_step); }),
                       &add_exit_button()}},
            {.left = {preview_}, .stretch = 1},
        };
        set_focus(*preview_);
    }

private:
    void zoom_to(int zoom) {
        // At 200, zooming in asks for 225 and gets 200 again. The label reads the preview's own
        // value, so it shows the zoom in force.
        preview_->set_zoom(std::clamp(zoom, zoom_step, largest_zoom));
        zoom_label_->set_text(concat(std::to_string(preview_->zoom()), "%"));
    }

    void print() {
        runtime().screen().print(preview_->content());
        close();
    }

    // A cancelled dialog ends this silently, and a refusal by `save_target` comes before anything
    // is written. Unlike `print`, it leaves the window open.
    void save_pdf() {
        const auto file = runtime().screen().ask_save_path(concat(subject_, ".pdf"));
        if (!file) return;
        // Qt would follow a link by the letters of its name, which may lead elsewhere than the system goes.
        runtime().screen().print_to_pdf(preview_->content(), save_target(*file, books_file_, "保存"));
        runtime().tell(concat("已保存到 ", file->string()));
    }

    std::optional<std::filesystem::path> books_file_;
    std::string subject_;
    PagePreview* preview_ = nullptr;
    Label* zoom_label_ = nullptr;
};

class DocumentPrintWindow final : public PrintWindow {
public:
    DocumentPrintWindow(Runtime& runtime, std::optional<std::filesystem::path> books_file)
        : PrintWindow(runtime, win::w_print, std::move(books_file)) {}

private:
    void open(const st_parms& parms) override {
        const auto& [word, id] = parms.stringarr;
        const auto* found = std::ranges::find(document_types, word, &DocumentType::word);
        if (found == document_types.end()) throw Refusal("请在单据窗口中打印！");
        const DocumentType& type = **found;

        auto& header = add<Grid>("dw_master", type.header_object(WindowKind::view));
        auto& lines = add<Grid>("dw_product", type.line_object());
        header.retrieve({id});
        if (header.row_count() == 0) throw Refusal("单据尚未保存或已被删除，不能打印！");
        lines.retrieve({id});
        present(printed_document(type, header, lines), concat(type.noun, id), 100);
    }
};

class GraphPrintWindow final : public PrintWindow {
public:
    GraphPrintWindow(Runtime& runtime, std::optional<std::filesystem::path> books_file)
        : PrintWindow(runtime, graphs::w_print_prompt, std::move(books_file)) {}

private:
    void open(const st_parms& parms) override {
        // A null grid or one of another class gives a null pointer here, and is refused like a
        // graph without categories.
        const auto* graph = dynamic_cast<GraphGrid*>(parms.dw.get());
        if (!graph || graph->plot()->categories.empty()) throw Refusal("没有可打印的图形，请先检索！");
        present(*graph->plot(), graph->plot()->title, 75);
    }
};

}  // namespace

void define_print_windows(Runtime& runtime, const std::optional<std::filesystem::path>& books_file) {
    // The path is captured by value, so the factory does not depend on the caller's object;
    // `runtime` is captured by reference and must outlive the factory.
    runtime.define_window(win::w_print, [&runtime, books_file] {
        return std::make_shared<DocumentPrintWindow>(runtime, books_file);
    });
    runtime.define_window(graphs::w_print_prompt, [&runtime, books_file] {
        return std::make_shared<GraphPrintWindow>(runtime, books_file);
    });
}

}  // namespace buydesk
