#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace buydesk {

/// Tells a file's type and icon by its name alone, for the views of a folder in Qt's dialogs. Qt's own
/// provider reads a file whose name does not tell its type, as the books' -wal and -shm, and closing it
/// lets go of every lock that SQLite holds on that file in this process: another program could then take
/// itself for the books' last user and delete the -wal under this one. A view only looks at its files once
/// events are handled, so it is given these before its dialog is shown.
class FileTypesByName final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType type_of(const QFileInfo& info) const;

    QMimeDatabase types_;
};

}  // namespace buydesk
