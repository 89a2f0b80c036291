#include "desktop/file_types.h"

namespace buydesk {

// What is not a file, a folder say, Qt tells without reading anything.

QIcon FileTypesByName::icon(const QFileInfo& info) const {
    if (!info.isFile()) return QFileIconProvider::icon(info);
    const QIcon themed = QIcon::fromTheme(type_of(info).iconName());
    return themed.isNull() ? QFileIconProvider::icon(File) : themed;
}

QString FileTypesByName::type(const QFileInfo& info) const {
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType type = type_of(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

QMimeType FileTypesByName::type_of(const QFileInfo& info) const {
    return types_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

}  // namespace buydesk
