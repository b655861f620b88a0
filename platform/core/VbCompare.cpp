/*
 * Implements VB's comparison operators on Variants. Both comparers first raise a type mismatch for
 * arrays, then give no value for Null, and only then choose between comparing texts and numbers.
 * The equality functions reduce that optional result to a plain bool, in which a Null comparison
 * is false.
 */
#include <string>

#include "platform/core/VbConv.h"

namespace platform {

namespace {

int CompareNumbers(double x, double y)
{
    if (x < y) return -1;
    if (x > y) return 1;
    if (x == y) return 0;
    return 1;  // a failing float equals nothing
}

// Binary compare: UTF-8 byte order is code-point order.
int CompareTexts(const std::string& x, const std::string& y)
{
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Runs before the Null test, so an array against Null raises an error instead of yielding Null.
void CheckComparable(const Variant& v)
{
    if (v.IsArray()) VbError::Raise(vbErrTypeMismatch);
}

}  // namespace

std::optional<int> VbCompare(const Variant& a, const Variant& b)
{
    CheckComparable(a);
    CheckComparable(b);
    if (a.IsNull() || b.IsNull()) return std::nullopt;
    // Two Empty values are equal; a single Empty falls through and acts as "" or 0, depending on
    // the other side.
    if (a.IsEmpty() && b.IsEmpty()) return 0;
    if (a.IsString() && b.IsString()) return CompareTexts(*a.Get<std::string>(), *b.Get<std::string>());
    // No conversion takes place between a text and a number: "5" against 5 gives 1, the text being
    // greater.
    if (a.IsString()) return b.IsEmpty() ? CompareTexts(*a.Get<std::string>(), {}) : 1;
    if (b.IsString()) return a.IsEmpty() ? CompareTexts({}, *b.Get<std::string>()) : -1;
    // Only Empty and numeric kinds, dates and Booleans included, get this far, so CDbl has a value
    // for each.
    return CompareNumbers(CDbl(a), CDbl(b));
}

std::optional<int> VbCompareTyped(const Variant& a, const Variant& b)
{
    CheckComparable(a);
    CheckComparable(b);
    if (a.IsNull() || b.IsNull()) return std::nullopt;
    if (b.IsEmpty()) return VbCompare(a, b);
    // The text decides: 1.5 equals "1.5" and True equals "True", where VbCompare would call them
    // unequal.
    if (b.IsString()) return CompareTexts(CStr(a), *b.Get<std::string>());
    // A text in `a` is converted: "10" against 9 compares as 10 and gives 1.
    return CompareNumbers(CDbl(a), CDbl(b));
}

bool VbEquals(const Variant& a, const Variant& b)
{
    // An optional without a value is not equal to 0, so Null gives false.
    return VbCompare(a, b) == 0;
}

bool VbNotEquals(const Variant& a, const Variant& b)
{
    // This is not the negation of VbEquals: with a Null operand both are false.
    const auto c = VbCompare(a, b);
    return c.has_value() && *c != 0;
}

bool VbEqualsTyped(const Variant& a, const Variant& b)
{
    return VbCompareTyped(a, b) == 0;
}

}  // namespace platform
