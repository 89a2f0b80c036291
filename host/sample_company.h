#pragma once

#include <filesystem>
#include <string>

namespace buydesk {

/// Fills empty books with a made-up wholesaler: master data, two years of sales up to today, and
/// entered and audited documents of every type.
void fill_with_sample_company(const std::string& location);

/// Makes the sample company in `file` unless that exists. It appears whole or not at all.
void ensure_sample_company(const std::filesystem::path& file);

}  // namespace buydesk
