// A save stores an element's value in the type the project holds it in, when that type holds the same
// value: whoever set it (a page, a rule, a function), a project keeps its types.
#include <gtest/gtest.h>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"

using platform::PropertyBag;
using platform::Variant;
using tolvane::clsDataElement;
namespace ValueTypes = tolvane::ValueTypes;

TEST(ElementStoredType, ASaveKeepsTheTypeTheProjectHeldWhenItHoldsTheSameValue)
{
    struct Case {
        const char* what;
        int32_t valueType;
        Variant loaded;  // Empty: the project does not hold the element
        Variant set;
        Variant saved;
    };
    const Case cases[] = {
        {"a byte into a stored integer", ValueTypes::CodeByte, Variant(int16_t{1}), Variant(uint8_t{0}),
         Variant(int16_t{0})},
        {"an integer into a stored byte", ValueTypes::CodeByte, Variant(uint8_t{3}), Variant(int16_t{3}),
         Variant(uint8_t{3})},
        {"a code as text into a stored byte", ValueTypes::CodeByte, Variant(uint8_t{3}), Variant("3"),
         Variant(uint8_t{3})},
        {"a double a single holds into a stored single", ValueTypes::Float, Variant(4.0f), Variant(4.5),
         Variant(4.5f)},
        {"a single into a stored double", ValueTypes::Double, Variant(1.0), Variant(0.1f),
         Variant(static_cast<double>(0.1f))},
        {"a text element takes a number as text", ValueTypes::Text, Variant("x"), Variant(int32_t{12}),
         Variant("12")},
        {"the same type stays", ValueTypes::CodeByte, Variant(uint8_t{1}), Variant(uint8_t{2}),
         Variant(uint8_t{2})},
        {"nothing stored: the value as it is", ValueTypes::CodeByte, Variant(), Variant(uint8_t{5}),
         Variant(uint8_t{5})},
        // Another number, no number, or a type that cannot hold it: the value is stored as set.
        {"a fraction into a stored integer", ValueTypes::Signed16, Variant(int16_t{1}), Variant(3.5),
         Variant(3.5)},
        {"too big for a stored byte", ValueTypes::Unsigned16, Variant(uint8_t{1}), Variant(int32_t{300}),
         Variant(int32_t{300})},
        {"a text that is no number", ValueTypes::CodeByte, Variant(uint8_t{1}), Variant("abc"),
         Variant("abc")},
        {"a number stored as text is no type to keep", ValueTypes::CodeByte, Variant("3"),
         Variant(uint8_t{3}), Variant(uint8_t{3})},
        {"bytes are stored as their text", ValueTypes::ByteString, Variant("0A"), Variant::Bytes({0x0B}),
         Variant("0B")},
        {"an empty value", ValueTypes::CodeByte, Variant(int16_t{1}), Variant(), Variant()},
        {"a single beyond its range", ValueTypes::Double, Variant(1.0f), Variant(1e300), Variant(1e300)},
        // A float type that does not give back the same number.
        {"a double a single rounds", ValueTypes::Float, Variant(4.0f), Variant(0.1234567890123),
         Variant(0.1234567890123)},
        {"a double a single rounds, 4.02", ValueTypes::Float, Variant(4.0f), Variant(4.02), Variant(4.02)},
        {"an integer a single rounds", ValueTypes::Float, Variant(4.0f), Variant(int32_t{16777217}),
         Variant(int32_t{16777217})},
        {"a double a single flushes to zero", ValueTypes::Double, Variant(1.0f), Variant(1e-50),
         Variant(1e-50)},
        {"a long a double holds", ValueTypes::Double, Variant(1.0), Variant(int32_t{16777217}),
         Variant(16777217.0)},
    };
    for (const Case& c : cases) {
        clsDataElement e;
        e.Name = "E";
        e.ValueType = c.valueType;
        e.HARTParamReadCommand = -1;
        e.HARTParamWriteCommand = -1;
        PropertyBag project;
        if (!c.loaded.IsEmpty()) {
            project.WriteProperty("E", c.loaded);
            project.WriteProperty("E.Unit", Variant(uint8_t{0}));
        }
        ASSERT_TRUE(e.ReadFromPropBag(project, nullptr)) << c.what;
        e.TransientValue = c.set;
        PropertyBag saved;
        ASSERT_TRUE(e.WriteToPropBag(saved, nullptr)) << c.what;
        const Variant stored = saved.ReadProperty("E");
        EXPECT_TRUE(stored.SameAs(c.saved)) << c.what << ": kind " << static_cast<int>(stored.Type());
        EXPECT_TRUE(e.TransientValue.SameAs(c.set)) << c.what << ": the value in memory is as set";
    }
}

// The type a project holds a value in comes from what the load read (or the first save wrote),
// whatever the data set's own logic sets afterwards: a rule that sets a status byte as a byte and a
// whole-set load whose announcements follow the address element.
TEST(ElementStoredType, AValueSetByTheDataSetsLogicKeepsTheTypeTheProjectHeld)
{
    tolvane::test::ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    const struct {
        const char* element;
        Variant held;
        Variant set;
    } cases[] = {
        {"Cmd48_Byte08", Variant(int16_t{0}), Variant(uint8_t{4})},
        {"UC006", Variant(uint8_t{2}), Variant(int16_t{2})},
    };
    PropertyBag project;
    m.context.WriteToPropBag(project);
    for (const auto& c : cases) project.WriteProperty(c.element, c.held);
    m.context.ReadFromPropBag(project);
    for (const auto& c : cases) {
        const auto e = m.Element(c.element);
        e->TransientValue = c.set;
        m.Parameters().NotifyChanged(e, "");
    }
    PropertyBag saved;
    m.context.WriteToPropBag(saved);
    for (const auto& c : cases) {
        const Variant stored = saved.ReadProperty(c.element);
        EXPECT_EQ(static_cast<int>(stored.Type()), static_cast<int>(c.held.Type())) << c.element;
        EXPECT_TRUE(platform::VbEquals(stored, c.set)) << c.element;
    }
}
