#pragma once

#include <QString>
#include <QTextDocument>

#include <string_view>

namespace buydesk {

inline QString to_qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Qt takes a tooltip for markup whenever it looks like it, so a plain one has to be escaped.
inline QString plain_tooltip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

}  // namespace buydesk
