#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/column.h"
#include "runtime/connection.h"

namespace buydesk {

/// SQL with the values of its `?` marks. No value is ever written into the text.
struct Statement {
    std::string sql = {};
    Arguments arguments = {};
};

/// A test on rows; the empty one admits all.
using Condition = Statement;

Condition both(Condition first, const Condition& second);

/// The tests of a search. Text matches literally, apart from the case of Latin letters in `contains`;
/// a date stands for its whole day.
Condition contains(const Column& column, const Value& text);
Condition equals(const Column& column, const Value& value);
Condition at_least(const Column& column, const Value& bound);
Condition at_most(const Column& column, const Value& bound);

/// `text` as a literal of a condition text.
std::string as_literal(std::string_view text);

/// Turns a window's condition text into bound SQL. It is one or more of these, joined by AND:
///
///     column='text'
///     (column='text' OR column='text' ...)                 all on one column
///     convert(varchar(8),column,112)>='yyyymmdd'           and the same with <=
///
/// Any other form, and any column outside `columns`, throws `Refusal`.
Condition parse_condition(std::string_view text, std::span<const std::string> columns);

}  // namespace buydesk
