#pragma once

#include <string>
#include <variant>
#include <vector>

#include "runtime/controls.h"
#include "runtime/plot.h"

namespace buydesk {

/// A document as it goes on paper: header fields above a table of lines. All texts are plain text.
struct PrintedForm {
    struct Field {
        std::string caption;
        std::string text = {};
    };
    struct Heading {
        std::string caption;
        /// Numbers stand at the right, and are the last to be broken over lines.
        bool is_number = false;
    };
    /// One text for each heading.
    using Line = std::vector<std::string>;

    std::string title = {};
    std::vector<Field> fields = {};
    std::vector<Heading> headings = {};
    std::vector<Line> lines = {};
    Line total = {};
    /// Below the total. One without a text leaves room to sign.
    std::vector<Field> signatures = {};
};

using Printable = std::variant<PrintedForm, Plot>;

/// Shows the pages of something printable.
class PagePreview : public Control {
public:
    PagePreview(Window& window, std::string_view name, Printable content)
        : Control(window, name), content_(std::move(content)) {}

    const Printable& content() const { return content_; }
    /// In percent of the paper's size.
    int zoom() const { return zoom_; }
    void set_zoom(int zoom) {
        zoom_ = zoom;
        notify();
    }

private:
    Printable content_;
    int zoom_ = 100;
};

}  // namespace buydesk
