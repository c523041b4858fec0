/*
 * Both ways of entering text, SetText and Type, build a complete candidate string first, passing
 * each character through FilterTypedCharacter together with what has been accepted so far. Replace
 * then compares the candidate with the stored text, stores it and raises onValueChanged, so one
 * call gives at most one event however many characters it carries.
 */
#include "engine/ui/input_field.h"

#include <cctype>

namespace redline {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Upper(char c) {
  // The cast matters: std::toupper is undefined for a negative char, which bytes above 127 can be.
  return char(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
  return char(std::tolower(static_cast<unsigned char>(c)));
}
bool Contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

// Looks only at the text in front, so unfinished numbers such as "-" or "." are accepted and can
// be the field's text.
char FilterNumber(std::string_view current, char typed, bool decimal) {
  if (IsDigit(typed)) return typed;
  if (typed == '-' && current.empty()) return typed;  // a sign only in front
  if (decimal && typed == '.' && !Contains(current, '.')) return typed;
  return '\0';
}

// Words start upper case and continue lower case; single spaces between
// words, no leading space, at most one apostrophe.
char FilterName(std::string_view current, char typed) {
  // Typing "o'NEIL" gives "O'NEil" cut down to "O'Neil": the letter after the apostrophe keeps its
  // case, the later ones are lowered.
  const char previous = current.empty() ? '\0' : current.back();
  if (IsLetter(typed)) {
    if (current.empty() || previous == ' ') return Upper(typed);
    return previous == '\'' ? typed : Lower(typed);
  }
  const bool afterSeparator = previous == ' ' || previous == '\'';
  if (typed == '\'' && !current.empty() && !afterSeparator && !Contains(current, '\'')) return typed;
  if (typed == ' ' && !current.empty() && !afterSeparator) return typed;
  return '\0';
}

char FilterEmail(std::string_view current, char typed) {
  static constexpr std::string_view kSpecial = "!#$%&'*+-/=?^_`{|}~";
  if (IsLetter(typed) || IsDigit(typed) || Contains(kSpecial, typed)) return typed;
  if (typed == '@' && !Contains(current, '@')) return typed;
  // A dot needs a character before it that is neither a dot nor '@', so "a..b@.c" becomes "a.b@c".
  if (typed == '.' && !current.empty() && current.back() != '.' && current.back() != '@') return typed;
  return '\0';
}

}  // namespace

char FilterTypedCharacter(InputField::ContentType type, std::string_view current, char typed) {
  using Type = InputField::ContentType;
  if (typed == '\0' || typed == '\n' || typed == '\r') return '\0';  // single line
  switch (type) {
    case Type::Standard:
      return typed;
    case Type::Integer:
      return FilterNumber(current, typed, false);
    case Type::Decimal:
      return FilterNumber(current, typed, true);
    case Type::Alphanumeric:
      return IsLetter(typed) || IsDigit(typed) ? typed : '\0';
    case Type::Name:
      return FilterName(current, typed);
    case Type::Email:
      return FilterEmail(current, typed);
  }
  return '\0';
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  // Refused characters vanish without rounding: "12.5" switched from Decimal to Integer becomes
  // "125".
  SetText(std::string(text_));
}

void InputField::SetText(std::string_view text) {
  std::string next;
  for (char typed : text)
    if (char accepted = FilterTypedCharacter(contentType_, next, typed)) next.push_back(accepted);
  Replace(std::move(next));
}

void InputField::Type(std::string_view typed) {
  // Starting from the current text lets the rules see it: typing "-3" after "12" in an Integer
  // field gives "123".
  std::string next = text_;
  for (char c : typed)
    if (char accepted = FilterTypedCharacter(contentType_, next, c)) next.push_back(accepted);
  Replace(std::move(next));
}

void InputField::DeleteLast() {
  if (text_.empty()) return;
  // No filtering is needed, since each character was accepted on the strength of those before it.
  Replace(text_.substr(0, text_.size() - 1));
}

void InputField::Replace(std::string next) {
  if (next == text_) return;
  text_ = std::move(next);
  onValueChanged.Raise(text_);
}

}  // namespace redline
