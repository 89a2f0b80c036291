#pragma once

#include <functional>
#include <string>

class QLineEdit;

namespace buydesk {

/// Drops a calendar down from `field`, at the day that it shows. `chosen` gets a day as "yyyy-mm-dd".
void open_calendar(QLineEdit& field, std::function<void(std::string)> chosen);

}  // namespace buydesk
