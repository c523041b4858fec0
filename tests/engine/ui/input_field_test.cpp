/*
 * Feeds raw text to an input field and compares what its content type lets through. The
 * parameterized cases cover single rules with a fresh field each; the later tests cover what
 * happens when the type changes under existing text and when listeners are told of a change.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <vector>

namespace redline {
namespace {

using Type = InputField::ContentType;

struct FilterCase {
  const char* name;
  Type type;
  const char* typed;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. It makes a failure show the case name.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name;
}

class InputFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(InputFilterTest, TypedCharactersPassTheContentFilter) {
  InputField field;
  field.SetContentType(GetParam().type);
  field.Type(GetParam().typed);
  EXPECT_EQ(field.text(), GetParam().expected);
}

// Whether a character is kept can depend on what was kept before it. Integer "-12-3a4.5" keeps the
// first sign and drops the second, the letter and the point, giving -12345. In a Name, a letter
// after an apostrophe stays lower case (O'neil), and a second apostrophe in the word is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFilterTest,
    ::testing::Values(FilterCase{"StandardKeepsAll", Type::Standard, "a b-1.@!", "a b-1.@!"},
                      FilterCase{"StandardDropsLineBreaks", Type::Standard, "a\nb\r", "ab"},
                      FilterCase{"IntegerDigitsAndLeadingSign", Type::Integer, "-12-3a4.5", "-12345"},
                      FilterCase{"IntegerSignOnlyFirst", Type::Integer, "1-2", "12"},
                      FilterCase{"DecimalOnePoint", Type::Decimal, "-1.2.3", "-1.23"},
                      FilterCase{"DecimalLeadingPoint", Type::Decimal, ".5", ".5"},
                      FilterCase{"AlphanumericAsciiOnly", Type::Alphanumeric, "ab_c 12!Z", "abc12Z"},
                      FilterCase{"NameCapitalisesWords", Type::Name, "  john o'neil  smith",
                                 "John O'neil Smith"},
                      FilterCase{"NameLowersInsideWords", Type::Name, "mARY", "Mary"},
                      FilterCase{"NameOneApostrophe", Type::Name, "d'ar'cy", "D'arcy"},
                      FilterCase{"NameNoDigits", Type::Name, "r2d2", "Rd"},
                      FilterCase{"EmailOneAtNoDoubleDots", Type::Email, "a..b@@c.d", "a.b@c.d"},
                      FilterCase{"EmailNoLeadingDotOrDotAfterAt", Type::Email, ".x@.y", "x@y"},
                      FilterCase{"EmailSpecials", Type::Email, "a+b_c@x y", "a+b_c@xy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputFieldTest, TextSetByCodeIsFilteredAndChangingTypeRefilters) {
  InputField field;
  field.SetText("12ab-3");
  EXPECT_EQ(field.text(), "12ab-3");
  // The stored text goes through the new filter at once. The minus is lost along with the letters
  // because digits stand before it, which leaves 123.
  field.SetContentType(Type::Integer);
  EXPECT_EQ(field.text(), "123");
}

TEST(InputFieldTest, ValueChangedOnlyWhenTheTextChanges) {
  InputField field;
  field.SetContentType(Type::Integer);
  std::vector<std::string> seen;
  field.onValueChanged += [&](const std::string& text) { seen.push_back(text); };
  field.Type("4");
  field.Type("x");  // refused: no change
  field.Type("2");
  field.DeleteLast();
  field.DeleteLast();
  field.DeleteLast();  // already empty
  EXPECT_EQ(seen, (std::vector<std::string>{"4", "42", "4", ""}));
}

}  // namespace
}  // namespace redline
