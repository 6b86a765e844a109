#pragma once
// The scripted person who is also shown a box beside a text to type (a PIN and
// whether to keep it): each scripted text comes with whether the person ticks the
// box, and every text question is kept.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_choice.h"
#include "tests/support/testkit.h"

namespace orvane::testkit {

class ScriptedPersonWithChoice : public ScriptedInteraction, public core::TextWithChoice {
 public:
  struct TextQuestion {
    std::string title;
    std::string prompt;
    bool secret = false;
    std::string choice;  // the caption of the box offered beside the text; empty: none
  };

  // The next text the person types; `tick`: the person also ticks the box offered
  // beside it (a question without a box ignores it).
  void answerText(std::string s, bool tick = false) {
    ticks_.push_back(tick);
    ScriptedInteraction::answerText(std::move(s));
  }
  const std::vector<TextQuestion>& textQuestions() const { return questions_; }

  std::optional<std::string> askText(std::string_view title, std::string_view prompt, bool secret) override {
    questions_.push_back({std::string(title), std::string(prompt), secret, {}});
    nextTick();
    return ScriptedInteraction::askText(title, prompt, secret);
  }
  std::optional<core::TypedText> askTextWithChoice(std::string_view title, std::string_view prompt, bool secret,
                                                   std::string_view choice) override {
    questions_.push_back({std::string(title), std::string(prompt), secret, std::string(choice)});
    const bool tick = nextTick();
    std::optional<std::string> text = ScriptedInteraction::askText(title, prompt, secret);
    if (!text) return std::nullopt;
    return core::TypedText{std::move(*text), tick};
  }

 private:
  bool nextTick() {
    if (ticks_.empty()) return false;
    const bool t = ticks_.front();
    ticks_.pop_front();
    return t;
  }
  std::deque<bool> ticks_;
  std::vector<TextQuestion> questions_;
};

}  // namespace orvane::testkit
