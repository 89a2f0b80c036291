/*
 * Builds the frame of a graph window: buttons, graph, preview and zoom. A derived constructor
 * hands its strip to `arrange`, which completes the layout, and the query button calls the derived
 * `query`. Preview and zoom both live in the graph's `PrintPreview`, which is fetched, changed in
 * part and set again, so that the other's values survive.
 */
#include "graphs/graph_window.h"

#include "graphs/salechart.h"

namespace buydesk::graphs {
namespace {

constexpr std::string_view start_preview = "预览(&V)";
constexpr std::string_view end_preview = "取消(&C)";
constexpr int zoom_step = 25;
constexpr int full_size = 100;

}  // namespace

// The handlers run on a click, after construction, so the virtual `query` reaches the derived
// class.
GraphWindow::GraphWindow(Runtime& runtime, WindowKeeper& keeper, const GraphKind& kind)
    : KeptWindow(runtime, kind.window, keeper),
      settings_(*this),
      dw_graph_(add<GraphGrid>("dw_graph", kind.data_object)),
      query_button_(add_button(kind.buttons.query, {"检索(&Q)"}, [this] { query(); })),
      print_button_(add_button(kind.buttons.print, {.text = "打印", .key = "Alt+P"},
                               [this, &runtime] { runtime.open(w_print_prompt, {.dw = dw_graph_.lend()}); })),
      preview_button_(
          add_button(kind.buttons.preview, {std::string{start_preview}}, [this] { toggle_preview(); })),
      printer_button_(add_button(kind.buttons.printer, {.text = "打印机", .key = "Alt+S"},
                                 [&runtime] { runtime.screen().set_up_printer(); })),
      ll_zoom_(zoom_step) {
    title = kind.title;
    tag = kind.tag;
    size = {1100, 700};
    default_button = &query_button_;
    add_exit_button(kind.buttons.exit, {.text = "退出", .key = "Alt+X"});
    dw_graph_.clicked = [this] { step_zoom(); };
    // Where a stray key changes no date or setting, and Enter draws the graph.
    set_focus(query_button_);
}

void GraphWindow::arrange(std::vector<Band> strip, Button* after_query) {
    // The buttons replace whatever stood at the right of the last band, so `strip` needs at least
    // one band.
    std::vector<Control*>& buttons = strip.back().right;
    buttons = {&query_button_,   after_query,      &print_button_,
               &preview_button_, &printer_button_, cancel_button};
    // Without an `after_query` its place holds null, which must not get into the layout.
    std::erase(buttons, nullptr);
    layout = std::move(strip);
    layout.push_back({.left = {&dw_graph_}, .stretch = 1});
}

void GraphWindow::toggle_preview() {
    PrintPreview preview = dw_graph_.preview();
    // The rulers come and go with the preview, and the button's text then names what the next
    // click does.
    preview.shown = preview.rulers = !preview.shown;
    dw_graph_.set_preview(preview);
    preview_button_.set_text(preview.shown ? end_preview : start_preview);
}

void GraphWindow::step_zoom() {
    // Goes 25, 50, 75, 100 and back to 25. As it starts at 25, the first click on the graph sets
    // 50.
    ll_zoom_ = ll_zoom_ < full_size ? ll_zoom_ + zoom_step : zoom_step;
    PrintPreview preview = dw_graph_.preview();
    preview.zoom = ll_zoom_;
    dw_graph_.set_preview(preview);
}

}  // namespace buydesk::graphs
