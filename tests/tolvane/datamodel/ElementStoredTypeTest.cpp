// A value set into an element takes the type the element stores its value in, when that type holds
// the same value: whoever sets it (a page, a rule, a function), a project keeps its types.
#include <gtest/gtest.h>

#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"

using platform::Variant;
using tolvane::clsDataElement;
namespace ValueTypes = tolvane::ValueTypes;

TEST(ElementStoredType, ASetValueTakesTheStoredTypeWhenItHoldsTheSameValue)
{
    struct Case {
        const char* what;
        int32_t valueType;
        Variant persistent;
        Variant initial;
        Variant set;
        Variant expected;
    };
    const Case cases[] = {
        {"a byte into a stored integer", ValueTypes::CodeByte, Variant(int16_t{1}), Variant(int16_t{0}),
         Variant(uint8_t{0}), Variant(int16_t{0})},
        {"a code as text into a stored byte", ValueTypes::CodeByte, Variant(uint8_t{3}), Variant(uint8_t{0}),
         Variant("3"), Variant(uint8_t{3})},
        {"nothing stored yet: the initial value's type", ValueTypes::CodeByte, Variant(), Variant(int16_t{0}),
         Variant(uint8_t{5}), Variant(int16_t{5})},
        {"a double into a stored single", ValueTypes::Float, Variant(4.0f), Variant(4.0f), Variant(4.02),
         Variant(4.02f)},
        {"a text element takes a number as text", ValueTypes::Text, Variant("x"), Variant(""),
         Variant(int32_t{12}), Variant("12")},
        {"the same type stays", ValueTypes::CodeByte, Variant(uint8_t{1}), Variant(int16_t{0}),
         Variant(uint8_t{2}), Variant(uint8_t{2})},
        // Another number, no number, or a type that cannot hold it: the value stays as set.
        {"a fraction into a stored integer", ValueTypes::Signed16, Variant(int16_t{1}), Variant(int16_t{0}),
         Variant(3.5), Variant(3.5)},
        {"too big for a stored byte", ValueTypes::Unsigned16, Variant(uint8_t{1}), Variant(uint8_t{0}),
         Variant(int32_t{300}), Variant(int32_t{300})},
        {"a text that is no number", ValueTypes::CodeByte, Variant(uint8_t{1}), Variant(uint8_t{0}),
         Variant("abc"), Variant("abc")},
        {"a number stored as text is no type to keep", ValueTypes::CodeByte, Variant("3"),
         Variant(uint8_t{0}), Variant(uint8_t{3}), Variant(uint8_t{3})},
        {"bytes stay bytes", ValueTypes::ByteString, Variant("0A"), Variant::Bytes({0x0A}),
         Variant::Bytes({0x0B}), Variant::Bytes({0x0B})},
        {"no stored type", ValueTypes::CodeByte, Variant(), Variant(), Variant(uint8_t{2}),
         Variant(uint8_t{2})},
        {"an empty value", ValueTypes::CodeByte, Variant(int16_t{1}), Variant(), Variant(), Variant()},
        {"a single beyond its range", ValueTypes::Double, Variant(1.0f), Variant(1.0f), Variant(1e300),
         Variant(1e300)},
    };
    for (const Case& c : cases) {
        clsDataElement e;
        e.ValueType = c.valueType;
        e.PersistentValue = c.persistent;
        e.InitialValue = c.initial;
        e.TransientValue = c.set;
        e.KeepStoredType();
        EXPECT_TRUE(e.TransientValue.SameAs(c.expected))
            << c.what << ": kind " << static_cast<int>(e.TransientValue.Type());
    }
}

// A value announced in another type than the element stores is kept in the stored type before the
// rules and the pages see it; with the same value the project stays as it was.
TEST(ElementStoredType, AnAnnouncedValueKeepsTheStoredType)
{
    tolvane::test::ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    const auto status = m.Element("Cmd48_Byte08");
    ASSERT_TRUE(status->TransientValue.SameAs(Variant(int16_t{0})));
    status->TransientValue = Variant(uint8_t{4});
    m.Parameters().NotifyChanged(status, "");
    EXPECT_TRUE(status->TransientValue.SameAs(Variant(int16_t{4})));
}
