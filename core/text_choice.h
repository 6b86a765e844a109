#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/interaction.h"

namespace orvane::core {

// What the person typed, and whether the box offered beside it was ticked.
struct TypedText {
  std::string text;
  bool ticked = false;
};

// A person who can offer, beside a line of text to type, a box to tick (a PIN and
// "keep it"). The Qt person and the scripted person of the tests are such a person
// besides their Interaction.
class TextWithChoice {
 public:
  virtual ~TextWithChoice() = default;
  // A line of text typed by the person, with a box beside it captioned `choice`,
  // which starts unticked; nullopt when the person cancels.
  virtual std::optional<TypedText> askTextWithChoice(std::string_view title, std::string_view prompt, bool secret,
                                                     std::string_view choice) = 0;
};

// Asks `person` for a text with the box when it can show one; a person that shows
// no box is asked the plain question (askText), and the box counts as not ticked.
inline std::optional<TypedText> askTextWithChoice(Interaction& person, std::string_view title,
                                                  std::string_view prompt, bool secret, std::string_view choice) {
  if (auto* withChoice = dynamic_cast<TextWithChoice*>(&person))
    return withChoice->askTextWithChoice(title, prompt, secret, choice);
  std::optional<std::string> text = person.askText(title, prompt, secret);
  if (!text) return std::nullopt;
  return TypedText{std::move(*text), false};
}

// A person whose box for a line of text can start filled (the current name of
// what is being renamed).
class TextWithDefault {
 public:
  virtual ~TextWithDefault() = default;
  // A line of text typed by the person, the box starting with `initial`;
  // nullopt when the person cancels.
  virtual std::optional<std::string> askTextFrom(std::string_view title, std::string_view prompt,
                                                 std::string_view initial) = 0;
};

// Asks `person` for a text starting from `initial` when it can fill the box; a
// person that cannot is asked the plain question (askText).
inline std::optional<std::string> askTextFrom(Interaction& person, std::string_view title, std::string_view prompt,
                                              std::string_view initial) {
  if (auto* withDefault = dynamic_cast<TextWithDefault*>(&person))
    return withDefault->askTextFrom(title, prompt, initial);
  return person.askText(title, prompt, false);
}

}  // namespace orvane::core
