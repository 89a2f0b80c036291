#pragma once

#include "host/application_host.h"
#include "host/filtered_list.h"
#include "host/master_data/record_kind.h"

namespace buydesk {

/// Lists the records of one kind, and edits one at a time in a form below the list.
class RecordEditor final : public KeptWindow {
public:
    RecordEditor(Runtime& runtime, ApplicationHost& host, RecordKind kind);

private:
    void open(const st_parms& parms) override;
    void closequery() override { offer_to_save(); }
    void arrange();

    /// Null while the form is empty or its record is new.
    Value shown_key();
    /// Null empties the form.
    void show(const Value& key);
    void load_details(const Value& key);
    void load_detail(const Detail& detail, Grid& grid, const Value& key);
    void point_at(const Value& key);
    void follow_list();
    void offer_to_save();

    void add_record();
    void check(Row record);
    /// Returns the record's key.
    Value store();
    void save();
    void erase();
    void delete_stored(const Value& key);

    ApplicationHost& host_;
    const RecordKind kind_;
    Grid& dw_list_;
    Grid& dw_record_;
    /// One for each of the kind's details.
    std::vector<Grid*> details_;
    FilteredList list_;
    bool may_modify_ = false;
};

}  // namespace buydesk
