#pragma once

#include <filesystem>
#include <span>

#include "storage/database.h"

namespace buydesk {

/// How an engine spells the column types that have no common name.
struct TypeNames {
    std::string_view text;
    std::string_view decimal;
    std::string_view moment;
    std::string_view generated_key;
};

/// An index of the schema that books made by earlier versions may lack, as its statement names it.
struct LaterIndex {
    std::string_view name;
    std::string_view table;
    std::string_view statement;
};

/// A connection with what it takes to set up the schema.
class Engine : public Connection {
public:
    virtual TypeNames type_names() const = 0;
    /// A query for the names of all tables, views and indexes that can be used, in lower case.
    virtual std::string_view object_names_query() const = 0;
    virtual std::optional<std::string> login() const = 0;
    /// Called once the database is known to be ours or empty; nothing is changed before.
    virtual void adopt() {}
    /// Makes those of `missing` that this login may make without waiting for another workstation or holding
    /// one up, at this moment. Each index changes no data, so the books serve as they are without it, and
    /// the rest are left to a later opening.
    virtual void add_indexes(std::span<const LaterIndex> missing) = 0;
};

std::unique_ptr<Engine> open_sqlite(const std::filesystem::path& file, const OpenOptions& options);
std::unique_ptr<Engine> open_postgresql(const std::string& address, const OpenOptions& options);

/// Lets a map keyed by `std::string` be searched with a view.
struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
};

}  // namespace buydesk
