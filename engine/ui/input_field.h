#pragma once
// A single-line text field. Typed characters pass through the filter of
// contentType; characters it refuses are dropped. Text set by code is
// filtered the same way, character by character.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace redline {

class InputField : public SelectableOf<InputField> {
 public:
  enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Name, Email };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // the platform raises it when editing ends

  ContentType contentType() const { return contentType_; }
  // Re-filters the current text under the new rules.
  void SetContentType(ContentType type);

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // Characters typed at the end of the text.
  void Type(std::string_view typed);
  // Removes the last character (backspace).
  void DeleteLast();

 private:
  void Replace(std::string next);

  ContentType contentType_ = ContentType::Standard;
  std::string text_;
};

// The character to append to `current` when `typed` is typed, or '\0' when
// the content type refuses it. Name capitalises words, so it may change case.
char FilterTypedCharacter(InputField::ContentType type, std::string_view current, char typed);

}  // namespace redline
