/*
 * Gives the whole application its light look and Chinese texts. `apply_look` sets the default
 * locale, translators, style, palette, font, window icon and style sheet on an existing
 * application. `adopt_chinese_system_locale` stands apart: it works only if it runs before
 * anything else makes Qt read the system locale. The style alters a few of Fusion's answers and
 * passes other requests on, and the palette and the style sheet take their colours from the same
 * set.
 */
#include "desktop/look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

#include <map>
#include <optional>
#include <string_view>

#include "desktop/icons.h"

namespace buydesk {
namespace {

// The mark is captured by value, since the drawing takes place long after this returns. The font
// size is in units of the 16 unit square and grows with the icon.
QIcon sign(const QString& mark) {
    return drawn_icon([mark](QPainter& painter) {
        const QRectF disc{1, 1, 14, 14};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::accent);
        painter.drawEllipse(disc);
        QFont font = QApplication::font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(disc, Qt::AlignCenter, mark);
    });
}

// Changes single answers of Fusion; whatever a method does not name goes on to the base class,
// which a new case must not cut off.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        switch (hint) {
            // Paging would repeat while the button is down, and every move may ask a question.
            case SH_Slider_AbsoluteSetButtons: return Qt::LeftButton;
            // Zero means something different for each: the list opens below its box and not over
            // it, buttons have no icons, and the button order is the one of Windows.
            case SH_ComboBox_Popup:
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_DialogButtonLayout: return 0;  // Yes, No, Cancel from left to right
            default: return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The message's text sets the height of a message box, and a larger icon would be cut.
        if (metric == PM_MessageBoxIconSize) return 32;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        // The slider is painted first, so that the frame lies on top of it.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The style's own sign of focus on a slider is too faint to tell where typed keys would go.
        if (control == CC_Slider && option->state.testFlag(State_HasFocus))
            draw_focus_frame(*painter, option->rect);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        switch (which) {
            case SP_MessageBoxInformation: return sign("i");
            case SP_MessageBoxQuestion: return sign("?");
            case SP_ArrowLeft: return icon_of("VCRprior!");
            case SP_ArrowRight: return icon_of("VCRnext!");
            default: return QProxyStyle::standardIcon(which, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        constexpr int field_height = 26;
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const bool is_field = type == CT_LineEdit || type == CT_ComboBox || type == CT_SpinBox;
        // Raises the height only: 120 by 22 becomes 120 by 26, while 120 by 30 stays as it is.
        return is_field ? size.expandedTo({0, field_height}) : size;
    }
};

/// What Qt's own Chinese texts lack of those that its dialogs show: the kinds of what is not a file.
class MissingTranslations : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A null string tells Qt to ask the next translator, so every other text still comes from Qt's
    // own file. The map compares by text, not by pointer.
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static const std::map<std::string_view, const char*> kinds{
            {"Drive", "驱动器"}, {"Folder", "文件夹"}, {"Shortcut", "链接"}, {"Unknown", "未知"}};
        if (std::string_view{context} != "QAbstractFileIconProvider") return {};
        const auto found = kinds.find(source);
        return found == kinds.end() ? QString{} : found->second;
    }
    // The base class judges by its loaded file, and as none is loaded here it would call itself
    // empty.
    bool isEmpty() const override { return false; }
};

QPalette light_palette() {
    QPalette palette{colors::backdrop, colors::backdrop};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colors::ink);
        // Must follow the line above, which sets the colour for all states, the disabled one
        // included.
        palette.setColor(QPalette::Disabled, role, colors::rule.darker(125));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, colors::backdrop.lighter(101));
    palette.setColor(QPalette::PlaceholderText, colors::faint_ink);
    palette.setColor(QPalette::Highlight, colors::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The places %1 to %6 take the arguments in their order, `rule` first and `faint_ink` last, so a
// colour inserted between them renumbers those after it. Names after # are object names:
// `#table_border` matches only a widget that has been given that name.
QString style_sheet() {
    return QString{R"(
        QPushButton { background: white; border: 1px solid %1; border-radius: 4px; padding: 5px 9px;
                      min-width: 52px; min-height: 18px; outline: none; }
        QPushButton:hover, QPushButton:focus, QPushButton:default { border-color: %2; }
        QPushButton:hover, QPushButton:focus { background: %4; }
        QPushButton:pressed { background: %5; }
        QPushButton:flat { background: none; border-color: transparent; padding: 2px 6px; }
        QPushButton:flat:hover { background: %5; }
        QLineEdit[readOnly="true"] { background: %3; }
        QComboBox QAbstractItemView { selection-background-color: %5; selection-color: palette(text); }
        QComboBox QAbstractItemView::item { min-height: 24px; padding: 0 4px; }
        QMessageBox QLabel { min-height: 36px; qproperty-alignment: AlignVCenter; }
        QMessageBox QDialogButtonBox { min-width: 280px; }
        #qt_calendar_navigationbar { background: %3; }
        QCalendarWidget QToolButton { color: %6; }
        #table_border { border: 1px solid %1; }
        QTableView { border: none; gridline-color: %3; }
        QTableView > QWidget > QLineEdit { border: 2px solid %2; }
        QHeaderView { background: %3; }
        QHeaderView::section, QTableCornerButton::section {
            background: %3; color: %6; border: none; border-right: 1px solid %1; border-bottom: 1px solid %1;
            padding: 4px; }
        QHeaderView::section:vertical { padding: 0 6px; }
    )"}
        .arg(colors::rule.name(), colors::accent.name(), colors::heading.name(), colors::current_row.name(),
             colors::selected_row.name(), colors::faint_ink.name());
}

}  // namespace

void draw_focus_frame(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setPen(QPen{colors::accent, 2});
    painter.setBrush(Qt::NoBrush);
    // Half of a pen 2 wide falls outside its path. Drawn 1 further in, the frame stays wholly
    // within `area`: for 100 by 26 the path is 98 by 24.
    painter.drawRect(QRectF{area}.adjusted(1, 1, -1, -1));
    painter.restore();
}

void adopt_chinese_system_locale() {
    // Qt formats some things in the machine's locale rather than the default one, the sizes and dates of
    // files in every file dialog among them. It reads that locale from the environment once, and the
    // environment is then put back as it was, for the C library and for the programs started from here.
    const auto former = [](const char* name) {
        // Keeps a variable that is unset apart from one that is set but empty, so that `restore`
        // brings back either exactly.
        return qEnvironmentVariableIsSet(name) ? std::optional{qgetenv(name)} : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    };
    const std::optional<QByteArray> all = former("LC_ALL");
    const std::optional<QByteArray> languages = former("LANGUAGE");
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qunsetenv("LANGUAGE");  // which would come first
    // The call matters, not its result: it makes Qt read the environment while the Chinese setting
    // is in force.
    static_cast<void>(QLocale::system());
    restore("LC_ALL", all);
    restore("LANGUAGE", languages);
}

void apply_look(QApplication& application) {
    QLocale::setDefault({QLocale::Chinese, QLocale::China});
    auto* translator = new QTranslator{&application};
    // If the file is missing, the program goes on with Qt's own texts untranslated.
    if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    // Qt asks the translator installed last first, so this one comes before Qt's file and passes
    // on what it does not know.
    QApplication::installTranslator(new MissingTranslations{&application});

    // The application takes ownership of the style.
    QApplication::setStyle(new Style);
    QApplication::setPalette(light_palette());
    QApplication::setFont(QFont("WenQuanYi Micro Hei", 10));
    QApplication::setWindowIcon(icon_of("AppIcon!"));
    application.setStyleSheet(style_sheet());
}

}  // namespace buydesk
