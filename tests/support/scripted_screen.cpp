/*
 * Plays the user from scripts that the test fills beforehand: each question takes the next answer
 * and each modal window the next function. An empty script throws, so nothing unexpected passes
 * unnoticed.
 */
#include "tests/support/scripted_screen.h"

#include <utility>

#include "runtime/window.h"

namespace buydesk::test {
namespace {

template <typename T>
T take_next(std::deque<T>& script, std::string_view needed_for) {
    if (script.empty()) throw std::logic_error(concat("the test did not expect ", needed_for));
    T next = std::move(script.front());
    script.pop_front();
    return next;
}

}  // namespace

Texts ScriptedScreen::take_messages() { return std::exchange(messages_, {}); }

void ScriptedScreen::show_modal(const std::shared_ptr<Window>& window) {
    // The function leaves the script before it runs, so a dialog opened inside it takes the next
    // one.
    take_next(in_dialogs, window->name())(*window);
    if (window->is_open())
        throw std::logic_error(concat(window->name(), " was left open: ", join(messages_, " ")));
}

void ScriptedScreen::tell(std::string_view message) {
    messages_.emplace_back(message);
    if (while_waiting) while_waiting();
}

Answer ScriptedScreen::ask(std::string_view question, Answers offered) {
    // The question is noted first, and while_waiting runs before an answer is taken, so it can
    // still supply one.
    tell(question);
    const Answer answer = take_next(answers, question).value_or(offered.on_enter);
    if (answer == Answer::cancel && !offered.offers_cancel) throw std::logic_error("Cancel is not offered");
    return answer;
}

}  // namespace buydesk::test
